/*
 * Passes game state on to the table's labels, panels and effects, skipping widgets that are unset
 * or gone. Credits take one of two paths: the counter ticks up at once, or coins fly first and
 * their landing posts "UpdatePlayerStats" again, which then ticks it. Experience runs through
 * expAnimation, advanced in update. Timed hides keep their timer ids so that a later show can
 * cancel them.
 */
#include "table/ResourceManager.h"

#include <string>

#include "app/App.h"
#include "app/Notification.h"
#include "app/NotificationCenter.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/Slider.h"
#include "engine/tween/TweenAlpha.h"
#include "rules/PresentationText.h"
#include "ui/AbstractWindowsManager.h"
#include "table/GeneralCoinStackManager.h"
#include "ui/TickUpLabel.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<ResourceManager>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<ResourceManager>(); }

}  // namespace

// Looks the manager up again whenever the cached reference is empty or its object is gone, and can
// return null. The flag sits on the manager itself, so repeated calls do not subscribe the same
// one twice.
ResourceManager* ResourceManager::Instance() {
    ResourceManager* manager = instanceRef().get();
    if (!manager) {
        manager = engine::Engine::current().findObjectOfType<ResourceManager>(true);
        instanceRef() = manager;
    }
    if (manager && !manager->observingGuiDisplay_) {
        manager->observingGuiDisplay_ = true;
        NotificationCenter::DefaultCenter().AddObserver(manager, "UpdateGuiDisplay");
    }
    return manager;
}

// Extends the base component's table with the names this class answers to. "OnLocalize" redraws
// the experience bar and its text, so the text does not wait for the next animation step.
const engine::MessageTable& ResourceManager::messages() const {
    return engine::MessageTable::of<ResourceManager>(Component::messages(), [](auto& t) {
        t.handle("UpdatePlayerStats", &ResourceManager::onUpdatePlayerStats);
        t.handle("UpdateGuiDisplay", &ResourceManager::UpdateGuiDisplay);
        t.handle("OnLocalize", &ResourceManager::showExpFrame);
    });
}

// "UpdateGuiDisplay" is subscribed in Instance instead, so a manager nobody has asked for does not
// hear that notification.
void ResourceManager::awake() { NotificationCenter::DefaultCenter().AddObserver(this, "UpdatePlayerStats"); }

halvorn::storage::Player* ResourceManager::currentPlayer() const { return player ? player : App::Player(); }

void ResourceManager::UpdatePlayerStats() {
    UpdateGuiDisplay();
    if (const auto* p = currentPlayer()) SetExpLevel(p->level);
}

// When coins take off, only the level is updated here; the credits wait for the first landing.
void ResourceManager::onUpdatePlayerStats(const Notification& notification) {
    if (!flyCollectedCoins(notification)) {
        UpdatePlayerStats();
        return;
    }
    if (const auto* p = currentPlayer()) SetExpLevel(p->level);
    // Should the coins never land (a scene put away mid-flight), the counter still counts.
    engine::WeakRef<ResourceManager> self = this;
    engine().scheduler().after(COIN_COUNT_FALLBACK_SECONDS, [self] {
        if (ResourceManager* manager = self.get()) manager->UpdateGuiDisplay();
    }, this);
}

// Returns true only if coins are really on their way, since the caller then holds the counter
// back. countedOnce_ keeps the first display from treating the player's whole balance as a
// collect.
bool ResourceManager::flyCollectedCoins(const Notification& notification) {
    GeneralCoinStackManager* coins = collectCoins.get();
    TickUpLabel* counter = chipAmount.get();
    const auto* p = currentPlayer();
    if (!coins || !counter || !p || !countedOnce_ || !coins->gameObject().activeInHierarchy()) return false;
    // Coins that have landed, or a flight under way: the counter counts now.
    if (dynamic_cast<GeneralCoinStackManager*>(notification.sender()) || coins->isPlaying()) return false;
    // Measured from the counter's target, not from the digits on screen, so a tick still running
    // is not taken for new credits: a target of 1200 and credits of 1500 give 300.
    const base::Decimal rise = p->credits() - counter->targetValue;
    if (rise <= 0) return false;
    coins->transform().setLocalPosition({0, 0, 0});
    coins->transform().setLocalScale(engine::Vec3::one());
    coins->PlayStackAnimation(rise.toDouble());
    // If the build made no coins, for instance because no stack is left, this is false and the
    // counter moves at once.
    return coins->isPlaying();
}

void ResourceManager::UpdateGuiDisplay() {
    const auto* p = currentPlayer();
    if (!p) return;
    if (auto* counter = chipAmount.get()) {
        counter->TickTo(p->credits(), CREDIT_PATTERN, TickUpLabel::TickOptions::TickUpOnly);
        // Set only once a player and a counter were both there, so the target compared in
        // flyCollectedCoins is a real balance.
        countedOnce_ = true;
    }
}

void ResourceManager::SetExpLevel(std::int32_t lvl) {
    if (auto* label = expLevel.get()) label->setText(std::to_string(lvl));
    currentLevel = lvl;
}

// The first frame is drawn right away, so the bar shows its starting values before update next
// runs.
void ResourceManager::SetExpBar(double oldExp, double oldTargetExp, double newExp, double newTargetExp, bool levelUp) {
    expAnimation.start(oldExp, oldTargetExp, newExp, newTargetExp, levelUp, progressMaxDelta);
    showExpFrame();
}

void ResourceManager::showExpFrame() {
    if (auto* bar = expBar.get()) bar->setValue(expAnimation.barValue());
    if (auto* label = expProgress.get()) label->setText(expAnimation.labelText());
}

void ResourceManager::update() {
    if (!expAnimation.running()) return;
    expAnimation.advance(engine().clock().deltaTime());
    showExpFrame();
}

// A window that is unset is ignored silently, while a missing window manager leaves a warning in
// the log.
void ResourceManager::queue(engine::GameObject* window, int priority) {
    if (!window) return;
    if (AbstractWindowsManager* manager = AbstractWindowsManager::Instance())
        manager->AddToQueue(window, priority);
    else
        base::Log::warning("ResourceManager :: no window manager for " + window->name());
}

void ResourceManager::ShowLevelUp() { queue(levelUp.get(), LEVEL_UP_PRIORITY); }
void ResourceManager::ShowBetTip() { queue(betTip.get(), TIP_PRIORITY); }
void ResourceManager::ShowDoubleBetTip() { queue(doubleBetTip.get(), TIP_PRIORITY); }

void ResourceManager::DisableTip() {
    if (auto* tip = betTip.get()) tip->setActive(false);
    if (auto* tip = doubleBetTip.get()) tip->setActive(false);
}

void ResourceManager::SetBetMainLabel(const base::Decimal& amount) {
    if (auto* label = betMainLabel.get()) label->setText(PresentationText::amountText(amount, engine::ui::Localization::numbers()));
}

// True means greyed out: the cover object goes on, the label's effect turns fully transparent and
// its text dims to 0.9. Only the alpha of the effect colour changes, so its hue survives switching
// back.
void ResourceManager::SetDoubleBetGreyOut(bool isActive) {
    if (auto* cover = doubleBetButton.get()) cover->setActive(isActive);
    if (auto* label = doubleBetLabel.get()) {
        engine::Color effect = label->effectColor();
        effect.a = isActive ? 0.0f : 1.0f;
        label->setEffectColor(effect);
        label->setAlpha(isActive ? 0.9f : 1.0f);
    }
}

void ResourceManager::SetSideBetMainLabel(const base::Decimal& amount) {
    if (auto* label = sideBetLabel.get())
        label->setText(
            PresentationText::sideBetText(amount, engine::ui::Localization::text(PresentationText::NONE_KEY), engine::ui::Localization::numbers()));
}

void ResourceManager::ShowSideBetPanel(bool isActive) {
    engine::GameObject* panel = sideBetPanel.get();
    if (!panel) return;
    // A hide still pending from an earlier close would otherwise switch off a panel that has just
    // been reopened.
    engine().scheduler().cancel(sideBetHide_);
    sideBetHide_ = {};
    if (isActive) {
        panel->setActive(true);
        for (auto& tween : sideBetTweens)
            if (auto* t = tween.get()) t->playForward();
        return;
    }
    if (!panel->activeSelf()) return;
    // The panel stays active while its tweens run backward. The wait follows the first tween
    // alone: a duration of 0.3 s gives 0.5 s, so a longer tween further down the list could be cut
    // off.
    double wait = SIDE_BET_HIDE_EXTRA_SECONDS;
    if (!sideBetTweens.empty())
        if (auto* first = sideBetTweens.front().get()) wait += first->duration;
    for (auto& tween : sideBetTweens)
        if (auto* t = tween.get()) t->playBackward();
    engine::WeakRef<engine::GameObject> target = panel;
    sideBetHide_ = engine().scheduler().after(
        wait, [target] {
            if (auto* p = target.get()) p->setActive(false);
        },
        this);
}

// Each object flips its own state, so objects that start out different stay different.
void ResourceManager::ToggleSideBetPopUpPanel() {
    for (auto* object : {sideBetScrollBar.get(), sideBetFrameBG.get(), sideBetPanel.get()})
        if (object) object->setActive(!object->activeSelf());
}

// Does nothing for false; it never shows the objects.
void ResourceManager::HideSideBetPopUpPanel(bool isStatus) {
    if (!isStatus) return;
    for (auto* object : {sideBetScrollBar.get(), sideBetFrameBG.get(), sideBetPanel.get()})
        if (object) object->setActive(false);
}

// An index outside the spots is ignored. The object is activated before the tween is rewound and
// played, so a repeated trigger starts from the beginning.
void ResourceManager::triggerHighlight(int index) {
    if (index < 0 || index >= BET_CHOICES_NUMBER) return;
    if (auto* tween = winningHighlights[static_cast<std::size_t>(index)].get()) {
        tween->gameObject().setActive(true);
        tween->resetToBeginning();
        tween->playForward();
    }
}

void ResourceManager::disableAllHighlights() {
    for (auto& highlight : winningHighlights)
        if (auto* tween = highlight.get()) tween->gameObject().setActive(false);
}

void ResourceManager::triggerBetWinnings(int index, const base::Decimal& amount) {
    if (index < 0 || index >= BET_CHOICES_NUMBER) return;
    engine::GameObject* effect = winningEffects[static_cast<std::size_t>(index)].get();
    if (!effect) return;
    // Switching off and on again restarts whatever the effect does when enabled, even if it is
    // still showing from the last win.
    effect->setActive(false);
    effect->setActive(true);
    if (auto* label = effect->getComponentInChildren<engine::ui::Label>(true))
        label->setText(PresentationText::winAmountText(amount, engine::ui::Localization::numbers()));
    auto& hide = winHides_[static_cast<std::size_t>(index)];
    // Each spot has its own timer. A second win 1.5 s after the first would otherwise vanish at 2
    // s, on the first win's timer, instead of at 3.5 s.
    engine().scheduler().cancel(hide);
    engine::WeakRef<engine::GameObject> target = effect;
    hide = engine().scheduler().after(
        WIN_AMOUNT_SECONDS, [target] {
            if (auto* e = target.get()) e->setActive(false);
        },
        this);
}
