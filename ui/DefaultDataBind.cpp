/*
 * Puts the text UIDataBinding gives for Type into the label found on enable, and repeats this on
 * counted frames if asked to.
 */
#include "ui/DefaultDataBind.h"

#include "app/App.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"

void DefaultDataBind::onEnable() {
    label = gameObject().getComponent<engine::ui::Label>();
    if (App::Storage()) refresh();
}

void DefaultDataBind::update() {
    if (!constantRefresh || !App::Storage()) return;
    ++currentFrame;
    // Zero is ruled out before the remainder, which would otherwise divide by it. With 15, the
    // fifteenth counted frame refreshes and the count restarts.
    if (frameSkipper == -1 || (frameSkipper != 0 && currentFrame % frameSkipper == 0)) {
        refresh();
        currentFrame = 0;
    }
}

void DefaultDataBind::refresh() {
    if (engine::ui::Label* l = label.get()) l->setText(UIDataBinding::BindData(Type));
}
