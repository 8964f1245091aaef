/*
 * Times one showing of the message and drops it when it no longer applies. request notes the
 * current credits and queues the object; once active, update compares that note with the present
 * balance, then starts one timer to open the store and another to close the message. With the
 * default times the store opens at 4.2 s and closing begins at 4.3 s. onDisable clears timers,
 * note and flags, so the next activation starts afresh.
 */
#include "progression/OutOfCreditsMessage.h"

#include "engine/core/Engine.h"

#include "engine/toolkit/Label.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "engine/tween/TweenAlpha.h"
#include "app/App.h"
#include "progression/OOCFlow.h"
#include "storage/Player.h"
#include "ui/AbstractWindowsManager.h"
#include "store/StoreClosedContextHandler.h"
#include "store/StoreController.h"

void OutOfCreditsMessage::start() {
    // A fade assigned beforehand is kept; otherwise the object's own TweenAlpha is used, if it has
    // one.
    if (!fadeOut) fadeOut = gameObject().getComponent<engine::TweenAlpha>();
    Setup("");
}

void OutOfCreditsMessage::Setup(const std::string& messageKey) {
    // The key stays with the label, so the header follows the language.
    if (engine::ui::Label* label = header.get())
        engine::ui::LocalizedLabel::on(label->gameObject())
            .setKey(messageKey.empty() ? "out_of_credits" : messageKey);
}

namespace {

std::optional<base::Decimal> playerCredits() {
    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    if (!player) return std::nullopt;
    return player->credits();
}

}  // namespace

void OutOfCreditsMessage::request() {
    creditsWhenAsked_ = playerCredits();
    // Makes pending true while the object still waits inactive in the queue; OOCFlow relies on
    // this to avoid asking the store for a second message.
    asked_ = true;
    if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance()) {
        windows->AddToQueue(&gameObject(), WINDOW_PRIORITY);
        return;
    }
    if (gameObject().activeSelf()) return;
    gameObject().setActive(true);
}

bool OutOfCreditsMessage::outdated() const {
    const std::optional<base::Decimal> now = playerCredits();
    // Without a player at either moment there is nothing to compare and the message stands. Asked
    // for at 20 credits, it is outdated at 21 but not at 20.
    return creditsWhenAsked_ && now && *now > *creditsWhenAsked_;
}

bool OutOfCreditsMessage::pending() const { return asked_ || gameObject().activeInHierarchy(); }

void OutOfCreditsMessage::update() {
    // A gift or a purchase came first: the player can play on.
    if (outdated()) {
        cancelCall(openStoreCall_);
        cancelCall(closeCall_);
        creditsWhenAsked_.reset();
        asked_ = false;
        gameObject().setActive(false);
        return;
    }
    // True once the timers are running; starting them again every frame would push the store's
    // opening back for ever.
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
    // Otherwise the timer would open the store a second time after the player had already gone
    // there.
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
    // Opened last, so that the context is already set however soon the store closes.
    if (store) store->ShowBuyWindow(Consumable::credits);
}

void OutOfCreditsMessage::closeSelf() {
    reset = false;
    if (engine::TweenAlpha* fade = fadeOut.get()) {
        fade->playBackward();
        // The object stays active while it fades and is switched off afterwards; the weak
        // reference covers its destruction in between.
        engine::WeakRef<engine::GameObject> self(&gameObject());
        engine().scheduler().after(fade->duration, [self] {
            if (engine::GameObject* object = self.get()) object->setActive(false);
        }, this);
        return;
    }
    gameObject().setActive(false);
}

// Also runs when something else hides the message, so no timer can open the store from a message
// that is gone.
void OutOfCreditsMessage::onDisable() {
    cancelCall(openStoreCall_);
    cancelCall(closeCall_);
    creditsWhenAsked_.reset();
    asked_ = false;
    reset = false;
    if (engine::TweenAlpha* fade = fadeOut.get()) fade->resetToBeginning();
    Setup("");
}
