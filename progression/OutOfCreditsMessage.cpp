#include "progression/OutOfCreditsMessage.h"

#include "engine/core/Engine.h"

#include "engine/toolkit/Label.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "engine/tween/TweenAlpha.h"
#include "progression/OOCFlow.h"
#include "store/StoreClosedContextHandler.h"
#include "store/StoreController.h"

void OutOfCreditsMessage::start() {
    if (!fadeOut) fadeOut = gameObject().getComponent<engine::TweenAlpha>();
    Setup("");
}

void OutOfCreditsMessage::Setup(const std::string& messageKey) {
    // The key stays with the label, so the header follows the language.
    if (engine::ui::Label* label = header.get())
        engine::ui::LocalizedLabel::on(label->gameObject())
            .setKey(messageKey.empty() ? "out_of_credits" : messageKey);
}

void OutOfCreditsMessage::update() {
    if (reset) return;
    cancelCall(openStoreCall_);
    cancelCall(closeCall_);
    reset = true;
    openedThisShowing_ = false;
    if (showStore) openStoreCall_ = callLater(timeToShowWindow, [this] { openStore(); });
    closeCall_ = callLater(timeToDisableSelf, [this] { closeSelf(); });
}

void OutOfCreditsMessage::openStoreNow() {
    if (!showStore || openedThisShowing_) return;
    cancelCall(openStoreCall_);
    openStore();
}

void OutOfCreditsMessage::openStore() {
    openedThisShowing_ = true;
    StoreController* store = StoreController::Instance();
    if (isInStore) {
        if (store) store->ResumeAfterOutOfCredits();
        return;
    }
    // With a flow in the scene, the flow decides what follows the store.
    if (StoreClosedContextHandler* context = StoreClosedContextHandler::Instance())
        context->Context = OOCFlow::Instance() ? StoreOpenedContext::NONE : StoreOpenedContext::OUT_OF_CREDITS;
    if (store) store->ShowBuyWindow(Consumable::credits);
}

void OutOfCreditsMessage::closeSelf() {
    reset = false;
    if (engine::TweenAlpha* fade = fadeOut.get()) {
        fade->playBackward();
        engine::WeakRef<engine::GameObject> self(&gameObject());
        engine().scheduler().after(fade->duration, [self] {
            if (engine::GameObject* object = self.get()) object->setActive(false);
        }, this);
        return;
    }
    gameObject().setActive(false);
}

void OutOfCreditsMessage::onDisable() {
    cancelCall(openStoreCall_);
    cancelCall(closeCall_);
    reset = false;
    if (engine::TweenAlpha* fade = fadeOut.get()) fade->resetToBeginning();
    Setup("");
}
