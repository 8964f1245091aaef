/*
 * On a back press, sends OnClick to the first close button that can take it, so one press closes
 * at most one layer. The search goes through the first frontmostCount names, then the active
 * popups from last child to first, then the remaining names, and stops at the first tap.
 */
#include "scenes/BackKey.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/toolkit/UIInput.h"

namespace {

engine::GameObject* findNamed(engine::GameObject& object, const std::string& name) {
    // Depth first, starting with the object itself; inactive objects are found too, and tapped()
    // turns those down.
    if (object.name() == name) return &object;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (engine::GameObject* found = findNamed(*object.child(i), name)) return found;
    return nullptr;
}

bool tapped(engine::GameObject* button) {
    if (!button || !button->activeInHierarchy() || !engine::ui::UIInput::acceptsInput(*button)) return false;
    button->sendMessage("OnClick");
    return true;
}

}  // namespace

std::string BackKey::escape() {
    engine::Engine& e = engine();
    auto tapNamed = [&](const std::string& name) -> std::string {
        engine::GameObject* button = e.findByName(name);
        return tapped(button) ? name : std::string();
    };
    // The first close buttons are those of the layers that cover everything.
    for (std::size_t i = 0; i < std::min(frontmostCount, closeButtons.size()); ++i)
        if (std::string name = tapNamed(closeButtons[i]); !name.empty()) return name;
    if (engine::GameObject* directory = popups.get()) {
        // Testing before the decrement lets the unsigned index stop after 0, and an empty
        // directory gets no pass.
        for (std::size_t p = directory->childCount(); p-- > 0;) {
            engine::GameObject* popup = directory->child(p);
            if (!popup->activeInHierarchy()) continue;
            for (const char* suffix : {"Close", "Collect"}) {
                engine::GameObject* button = findNamed(*popup, popup->name() + suffix);
                if (tapped(button)) return button->name();
            }
        }
    }
    // A frontmostCount beyond the list leaves nothing here, since the first loop has then tried
    // all the names.
    for (std::size_t i = frontmostCount; i < closeButtons.size(); ++i)
        if (std::string name = tapNamed(closeButtons[i]); !name.empty()) return name;
    return {};
}

void BackKey::update() {
    if (engine().input().backThisFrame()) escape();
}
