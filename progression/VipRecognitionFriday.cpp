/*
 * Decides when the Friday gift is due and pays it through one method, GrantFridayAward, which two
 * paths share. The first data-ready message only arms the component; later ones run the
 * big-spender check, while update() runs the scheduled check on a timer of play time. The
 * scheduled path reads the stored gift, then pays, keeps or replaces it. Both paths go by the last
 * reward time, so a gift paid by one is refused to the other on the same day. Both need a
 * reachable player record.
 */
#include "progression/VipRecognitionFriday.h"

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "base/TextFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "progression/ItemsGrantedWindow.h"
#include "storage/Account.h"
#include "storage/PackagesManager.h"

namespace {

constexpr int DAYS_SINCE_GRANT_WHEN_NONE = 15;

// The game's currency is credits whatever pictures its store draws them with.
constexpr const char* DETAILS = "Free Credits for the weekend!";

}  // namespace

// Index 1 is the second package, counting from zero. A missing package or field gives 0.
long long VipRecognitionFriday::FiveDollarCredits() {
    const std::optional<PackagesManager::Package> package = PackagesManager::GetPackageByIndex(PackagesManager::CREDITS, 1);
    return package ? package->getInt("credits", 0) : 0;
}

VipRecognitionFriday::TypeOfUser VipRecognitionFriday::CurrentType(const halvorn::storage::Player& player) {
    return FridayGift::typeOfUser(player.total_purchased);
}

std::optional<VipRecognitionFriday::ScheduledGift> VipRecognitionFriday::ReadScheduledGift() {
    if (!engine::Prefs::hasKey(SCHEDULED_PREF)) return std::nullopt;
    const std::string text = engine::Prefs::getString(SCHEDULED_PREF, "");
    // With exceptions turned off, broken text gives a discarded value, which is no object, so it
    // ends in the warning below.
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    std::optional<base::DateTime> target;
    std::optional<TypeOfUser> type;
    long long amount = 0;
    if (stored.is_object()) {
        if (const auto t = stored.find("target_date"); t != stored.end() && t->is_string())
            target = base::DateTime::parse(t->get<std::string>());
        if (const auto y = stored.find("type"); y != stored.end() && y->is_string())
            type = FridayGift::typeFromName(y->get<std::string>());
        if (const auto a = stored.find("amount"); a != stored.end() && a->is_number_integer()) amount = a->get<long long>();
    }
    // Date and type are required; a missing amount just stays 0, as the grant pays the catalogue's
    // current amount and not the stored one.
    if (!target || !type) {
        base::Log::warning("VipRecognitionFriday :: the scheduled gift cannot be read, a new one is scheduled: " +
                           text.substr(0, 200));
        return std::nullopt;
    }
    // Written as a local wall-clock time; a time written with "Z" is turned to local.
    const base::DateTime local = target->kind() == base::DateTimeKind::Utc ? target->toLocalTime() : *target;
    return ScheduledGift{local.specifyKind(base::DateTimeKind::Local), amount, *type};
}

base::DateTime VipRecognitionFriday::LastReward(const base::DateTime& utcNow) {
    // Far enough back that a player with no record is not taken as paid today.
    const base::DateTime none = utcNow.addDays(-DAYS_SINCE_GRANT_WHEN_NONE);
    if (!engine::Prefs::hasKey(LAST_REWARD_PREF)) return none;
    const std::string text = engine::Prefs::getString(LAST_REWARD_PREF, "");
    const std::optional<base::DateTime> last = base::DateTime::parse(text);
    if (!last) {
        base::Log::warning("VipRecognitionFriday :: the last Friday reward cannot be read: " + text.substr(0, 200));
        return none;
    }
    return last->toUniversalTime();
}

const engine::MessageTable& VipRecognitionFriday::messages() const {
    return engine::MessageTable::of<VipRecognitionFriday>(Component::messages(), [](auto& t) {
        t.handle("OnDataReady", &VipRecognitionFriday::OnDataReady);
    });
}

void VipRecognitionFriday::awake() { NotificationCenter::DefaultCenter().AddObserver(this, "OnDataReady"); }

halvorn::storage::Player* VipRecognitionFriday::record() const {
    if (player) return player;
    return App::created() ? App::Player() : nullptr;
}

void VipRecognitionFriday::OnDataReady() {
    if (!isInitialized) {
        isInitialized = true;
        return;
    }
    DoCheckFridayReward();
}

void VipRecognitionFriday::update() {
    if (!isInitialized) return;
    const double playTime = engine().clock().time();
    // LastCheckTime starts at -600, so the first check passes at 5 seconds of play (5 + 600 >
    // 300). A check made at 5 is followed by the next just after 305.
    if (playTime < FIRST_CHECK_PLAY_SECONDS || playTime - LastCheckTime <= updateIntervalSeconds) return;
    LastCheckTime = playTime;
    FridayGiftLogic();
}

void VipRecognitionFriday::DoCheckFridayReward() {
    halvorn::storage::Player* p = record();
    if (!p || !p->reachable()) return;
    const base::DateTime utcNow = engine().wallClock().utcNow();
    // Pays without scheduling, so the stored gift stays as it is; if that gift is for today, a
    // later timed check finds it paid and schedules another.
    if (FridayGift::whaleVisitEarnsGift(engine().wallClock().localNow(), CurrentType(*p), utcNow, LastReward(utcNow)))
        GrantFridayAward();
}

void VipRecognitionFriday::FridayGiftLogic() {
    halvorn::storage::Player* p = record();
    if (!p || !p->reachable()) return;
    const base::DateTime localNow = engine().wallClock().localNow();
    if (const std::optional<ScheduledGift> gift = ReadScheduledGift()) {
        base::Log::warning(
            base::formatPlaceholders("Now is {0}, but the gift is scheduled to be given {1}",
                                     {localNow.toRoundTripString(), gift->targetDate.toRoundTripString()}));
        // Due today and still valid: pay. Valid for another day: leave it stored. No longer valid,
        // or none readable: schedule a new one.
        const bool same = FridayGift::sameDay(gift->targetDate, localNow);
        const bool applies = FridayGift::stillApplies(gift->type, CurrentType(*p), engine().wallClock().utcNow(),
                                                      p->last_purchase, p->last_daily_credits);
        // Paid today already (a big spender's visit): the next one is scheduled.
        if (same && applies && GrantFridayAward(true)) return;
        // Reached only when the grant was refused, which stores nothing, so the next gift is
        // written here.
        if (same && applies) {
            ScheduleFutureGiftAndNotification();
            return;
        }
        if (applies) return;
    }
    ScheduleFutureGiftAndNotification();
}

std::string VipRecognitionFriday::writeNextGift() {
    const halvorn::storage::Player* p = record();
    const TypeOfUser type = p ? CurrentType(*p) : TypeOfUser::NonBuyer;
    const base::DateTime localNow = engine().wallClock().localNow();
    // Adds whole days to the present moment, so the target keeps the current time of day: with 3
    // days to go, Tuesday 14:00 gives Friday 14:00.
    const base::DateTime target = localNow.addDays(FridayGift::daysToNextGift(type, localNow.dayOfWeek()));
    // The local wall-clock time without a zone: the day it names is the day it is read as.
    const nlohmann::json gift = {{"target_date", target.specifyKind(base::DateTimeKind::Unspecified).toRoundTripString()},
                                 {"amount", FiveDollarCredits()},
                                 {"type", std::string(FridayGift::typeName(type))}};
    const std::string text = gift.dump();
    // Left unsaved here, because during a grant the flush must take it together with the credits.
    engine::Prefs::setString(SCHEDULED_PREF, text);
    return text;
}

void VipRecognitionFriday::ScheduleFutureGiftAndNotification() {
    const std::string text = writeNextGift();
    base::Log::warning("Scheduled new gift: " + text);
    engine::Prefs::save();
}

bool VipRecognitionFriday::GrantFridayAward(bool scheduleNext) {
    halvorn::storage::Player* p = record();
    if (!p) return false;
    const base::DateTime utcNow = engine().wallClock().utcNow();
    // Asked before anything is changed, so a refusal leaves credits and preferences untouched.
    if (FridayGift::grantedToday(LastReward(utcNow), utcNow, engine().wallClock().localNow())) {
        base::Log::info("VipRecognitionFriday :: today's gift was paid already");
        return false;
    }
    const long long amount = FiveDollarCredits();
    // Filled inside the callback handed to grant(), then logged after it.
    std::string next;
    // The credits, the grant's time and the next gift in one flush.
    const halvorn::storage::Account::Credited paid =
        halvorn::storage::Account(*p).grant(base::Decimal(amount), "the Friday gift", [&] {
            engine::Prefs::setString(LAST_REWARD_PREF, utcNow.toRoundTripString());
            if (scheduleNext) next = writeNextGift();
        });
    if (scheduleNext) base::Log::warning("Scheduled new gift: " + next);
    // The window shows what reached the credits.
    ItemsGrantedWithDescription::Show(TITLE, paid.added.truncate().toInt64(), 0, 0, 0, 0, false, false, DETAILS);
    return true;
}
