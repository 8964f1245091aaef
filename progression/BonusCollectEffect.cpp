/*
 * Runs the periodic bonus button: it shows the wait or the reward, pays the bonus and animates the
 * result. The first update initializes it and later ones pass through a frame counter to
 * updateDisplay, which does nothing until data is ready and otherwise sets currentState. Taps
 * refresh that state first and then branch on it, to the store while waiting or to the panel and
 * payment when ready. A collection goes through collectCredits, a second refresh and
 * countDownAmount, with rewardAmount carrying the shown sum between them. Delayed callbacks hold
 * weak references, since the objects may be gone when they run.
 */
#include "progression/BonusCollectEffect.h"

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"
#include "progression/HappyHourLogic.h"
#include "rules/Economy.h"
#include "rules/PeriodicBonus.h"
#include "social/ClubManager.h"
#include "storage/Account.h"
#include "storage/Player.h"
#include "store/StoreController.h"
#include "ui/AbstractWindowsManager.h"
#include "ui/SimpleParticles.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<BonusCollectEffect>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<BonusCollectEffect>(); }

// A label that is unset or already destroyed is skipped, so callers need no check of their own.
void setText(const engine::WeakRef<engine::ui::Label>& label, const std::string& text) {
    if (engine::ui::Label* l = label.get()) l->setText(text);
}

}  // namespace

BonusCollectEffect* BonusCollectEffect::Instance() { return halvorn::storage::GameSession::runningInstanceOf<BonusCollectEffect>(); }

const engine::MessageTable& BonusCollectEffect::messages() const {
    return engine::MessageTable::of<BonusCollectEffect>(Component::messages(), [](auto& t) {
        t.handle("OnDataReady", &BonusCollectEffect::OnDataReady);
        t.handle("BONUS_COLLECT_WINDOW_UPDATE", &BonusCollectEffect::BONUS_COLLECT_WINDOW_UPDATE);
        // The count to the Mega Bonus is written in the language shown.
        t.handle("OnLocalize", &BonusCollectEffect::refreshPips);
    });
}

void BonusCollectEffect::awake() { instanceRef() = this; }

void BonusCollectEffect::onDestroy() {
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    center.RemoveObserver(this, "OnDataReady");
    center.RemoveObserver(this, "BONUS_COLLECT_WINDOW_UPDATE");
    // The slot is cleared only if it still holds this object; a newer button that registered in
    // awake before this one was destroyed stays registered.
    if (instanceRef().get() == this) instanceRef().reset();
}

void BonusCollectEffect::onEnable() {
    // countDownAmount switches the collider off and its last sample switches it on, so enabling
    // the component also restores the tap.
    if (engine::ui::BoxCollider* collider = buttonCollider.get()) collider->setEnabled(true);
}

base::DateTime BonusCollectEffect::now() const { return engine().wallClock().utcNow(); }

bool BonusCollectEffect::isReady() const {
    return PeriodicBonus::isReady(BonusCollectEffect::waitStart(lastCollected, now()), now(), Economy::periodicIntervalSeconds);
}

// Despite reading like a query, this can write the player's record. With the clock at 10:00 and a
// collection stored as 12:00, the record is moved to 10:00, saved and returned. A caller still
// holding 12:00 at 10:05 then finds the record no longer ahead, saves nothing and gets 10:00 too,
// so the wait isn't restarted on each call. Without a player there is no record to move, and the
// wait counts from now.
base::DateTime BonusCollectEffect::waitStart(const base::DateTime& lastCollected, const base::DateTime& utcNow) {
    if (lastCollected <= utcNow) return lastCollected;
    halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    if (!player) return utcNow;
    if (player->last_daily_credits > utcNow) {
        base::Log::warning("BonusCollectEffect :: the last collection " + player->last_daily_credits.toRoundTripString() +
                           " is ahead of the clock; the wait starts now");
        halvorn::storage::Account(*player).save([&] { player->last_daily_credits = utcNow; });
    }
    // A copy taken before the record was moved follows the record.
    return player->last_daily_credits;
}

std::string BonusCollectEffect::remainingText() const {
    return PeriodicBonus::remainingText(BonusCollectEffect::waitStart(lastCollected, now()), now(), Economy::periodicIntervalSeconds);
}

void BonusCollectEffect::initialize() {
    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    if (player) lastCollected = player->last_daily_credits;
    currentState = STATE_TIMER;
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    center.AddObserver(this, "BONUS_COLLECT_WINDOW_UPDATE");
    center.AddObserver(this, "OnDataReady");
    // The host posts "OnDataReady" when it starts and after each scene load; a
    // button made after that post would wait for one that never comes, so a
    // record the host already holds counts as ready data.
    if (player) isDataReady = true;
    initialized = true;
    updateDisplay();
}

void BonusCollectEffect::OnDataReady() {
    if (const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr)
        lastCollected = player->last_daily_credits;
    isDataReady = true;
    updateDisplay();
}

void BonusCollectEffect::BONUS_COLLECT_WINDOW_UPDATE() { step(); }

void BonusCollectEffect::update() {
    if (!initialized) {
        initialize();
        return;
    }
    step();
}

void BonusCollectEffect::step() {
    // The BONUS_COLLECT_WINDOW_UPDATE message counts as a step just like a frame. currentFrame
    // starts at 1 and frameSkipper at 30, so the first refresh comes on the 29th step and later
    // ones on every 30th.
    if (++currentFrame < frameSkipper) return;
    currentFrame = 0;
    updateDisplay();
}

bool BonusCollectEffect::doubleBonusHour() {
    return HappyHourLogic::CheckActive(HappyHourLogic::X2_BONUS_COLLET);
}

// Sets currentState from the clock, which the tap handlers rely on. Only the ready branch writes
// rewardAmount, so after a payment the waiting branch leaves the collected sum in place for
// countDownAmount.
void BonusCollectEffect::updateDisplay() {
    if (!isDataReady) return;
    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    const int collected = player ? player->bonuses_collected : 0;
    if (isReady()) {
        currentState = STATE_COLLECT;
        setText(bonusLabel, engine::ui::Localization::text("BONUS"));
        const std::string collect = engine::ui::Localization::text("collect");
        setText(collectButtonLabelTop, collect);
        setText(collectButtonLabelBottom, collect);
        rewardAmount = PeriodicBonus::amount(collected, Economy::periodicCreditBonus, doubleBonusHour());
        setText(amountLabel, engine::ui::Localization::numbers().integer(rewardAmount));
        SetPips(PeriodicBonus::pips(collected, true));
        if (engine::ui::BoxCollider* collider = buttonCollider.get()) collider->setEnabled(true);
        return;
    }
    currentState = STATE_TIMER;
    setText(bonusLabel, engine::ui::Localization::text("collect_in"));
    const std::string left = remainingText();
    setText(collectButtonLabelTop, left);
    setText(collectButtonLabelBottom, left);
    // While the shown amount counts down it writes the label itself.
    if (!countingDown_) setText(amountLabel, engine::ui::Localization::text("BONUS_COLLECTED"));
    gameObject().setActive(true);
    SetPips(PeriodicBonus::pips(collected, false));
}

void BonusCollectEffect::SetPips(int amount) {
    // Kept so that a language change can rewrite the text through refreshPips without working out
    // the count again.
    lastPips_ = amount;
    // Amount 3 lights indexes 0 to 2 and turns the others off; with five pips the text below then
    // says 2 are left. Pips whose object is gone are passed over.
    for (std::size_t i = 0; i < pips.size(); ++i)
        if (engine::GameObject* pip = pips[i].get()) pip->setActive(static_cast<int>(i) < amount);
    if (amount == PeriodicBonus::PIPS)
        setText(megaBonusUntil, engine::ui::Localization::text("ready_Mega_Bonus"));
    else
        setText(megaBonusUntil, engine::ui::Localization::format(
                                    "until_Mega_Bonus", {std::to_string(PeriodicBonus::PIPS - amount)}));
}

// Judges by currentState, not by the clock, so callers must run updateDisplay just before. True
// means the tap has been dealt with and the caller should stop.
bool BonusCollectEffect::offerCreditsWhileWaiting() {
    // No bonus yet: the panel gives way to the store's credits, so the tap is never a dead end.
    if (currentState != STATE_TIMER) return false;
    if (engine::GameObject* panel = collectBonusPanel.get()) panel->setActive(false);
    if (StoreController* store = StoreController::Instance()) store->ShowBuyWindow(Consumable::credits);
    return true;
}

void BonusCollectEffect::activateCollider() {
    if (!isDataReady) return;
    // The display may be up to frameSkipper steps old, so the state is brought up to date before
    // it decides between store and panel.
    updateDisplay();
    if (offerCreditsWhileWaiting()) return;
    if (engine::ui::BoxCollider* collider = buttonCollider.get()) collider->setEnabled(true);
    if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance(); windows && collectBonusPanel)
        windows->AddToQueue(collectBonusPanel.get());
}

void BonusCollectEffect::collectBonus() {
    if (!isDataReady) return;
    // The wait is measured now, not at the last refresh: a tap one frame after
    // the interval must not pay early, nor one just past it be refused.
    updateDisplay();
    if (offerCreditsWhileWaiting()) return;
    currentState = STATE_TIMER;
    // The order matters: the refresh above fixed rewardAmount while the bonus was ready, the
    // payment then starts the new wait, and the next refresh shows that wait before the animation
    // takes over the amount label.
    collectCredits();
    updateDisplay();
    countDownAmount();
    ClubManager::contribute(ClubManager::ClubPointsEarned_CollectBonus, ContributionCondition::BONUS_COLLECT, true);
}

void BonusCollectEffect::collectCredits() {
    halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    if (!player) {
        base::Log::error("BonusCollectEffect :: no player to pay the bonus to");
        return;
    }
    // Worked out from the stored count before the save raises it: with 4 bonuses collected, the
    // amount is the one for 4 and the record then holds 5.
    const int amount = PeriodicBonus::amount(player->bonuses_collected, Economy::periodicCreditBonus, doubleBonusHour());
    // Read once, so the record and lastCollected hold the same moment.
    const base::DateTime at = now();
    // Credits, time and count are saved together: a stop at any moment either
    // pays and starts the wait, or does neither.
    halvorn::storage::Account(*player).grant(amount, "the periodic bonus", [&] {
        player->last_daily_credits = at;
        player->bonuses_collected += 1;
    });
    lastCollected = at;
    // The credit counters listen for this one (the table's brings the bonus in as coins).
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    center.PostNotification(this, "UpdatePlayerStats");
    engine::WeakRef<BonusCollectEffect> self(this);
    engine().scheduler().after(PANEL_CLOSE_DELAY_SECONDS, [self] {
        if (BonusCollectEffect* effect = self.get()) effect->closePanel();
    }, this);
}

void BonusCollectEffect::closePanel() {
    engine::GameObject* panel = collectBonusPanel.get();
    // A panel already closed during the delay is left alone, and its tween is not played.
    if (!panel || !panel->activeSelf()) return;
    engine::Tween* tween = closeWindowTween.get();
    if (tween) {
        tween->setEnabled(true);
        tween->playForward();
    }
    engine::WeakRef<engine::GameObject> panelRef(panel);
    engine::WeakRef<engine::Tween> tweenRef(tween);
    // The panel is hidden once the closing tween has had its time. Only then is the tween rewound
    // and disabled, so the rewound state is not seen and the next closing starts from the
    // beginning.
    engine().scheduler().after(PANEL_CLOSE_TWEEN_SECONDS, [panelRef, tweenRef] {
        if (engine::GameObject* p = panelRef.get()) p->setActive(false);
        if (engine::Tween* t = tweenRef.get()) {
            t->resetToBeginning();
            t->setEnabled(false);
        }
    }, this);
}

void BonusCollectEffect::countDownAmount() {
    // No tap gets through while the amount runs down; the last branch of onUpdate turns the
    // collider on again.
    if (engine::ui::BoxCollider* collider = buttonCollider.get()) collider->setEnabled(false);
    previousAmount = rewardAmount;
    // Keeps the periodic updateDisplay from overwriting the running number with the collected
    // text.
    countingDown_ = true;
    auto& tween = engine::TweenValue::begin(gameObject(), duration, 0.f);
    tween.from = static_cast<float>(rewardAmount);
    tween.to = 0;
    tween.ease = engine::Ease::QuartOut;
    engine::WeakRef<BonusCollectEffect> self(this);
    tween.onUpdate = [self](float value, bool finished) {
        BonusCollectEffect* effect = self.get();
        if (!effect) return;
        // The fraction is cut off, so 499.6 shows as 499. A value below 1 becomes 0 and ends the
        // count-down even if the tween has not finished.
        const int shown = static_cast<int>(value);
        if (shown > 0 && !finished) {
            setText(effect->amountLabel, engine::ui::Localization::numbers().integer(shown));
            // One particle for each change of the shown whole number, not for each sample: two
            // samples that both show 499 emit once.
            if (shown != effect->previousAmount) {
                if (SimpleParticles* p = effect->particles.get()) p->emit(1);
                effect->previousAmount = shown;
            }
            return;
        }
        effect->countingDown_ = false;
        setText(effect->amountLabel, engine::ui::Localization::text("BONUS_COLLECTED"));
        // Back to a button the player can tap: while waiting it opens the store.
        if (engine::ui::BoxCollider* collider = effect->buttonCollider.get()) collider->setEnabled(true);
    };
}
