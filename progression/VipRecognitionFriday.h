// The Friday gift: one scheduled gift kept in the preferences, checked every
// five minutes of play and granted on its day while the player still
// qualifies, then the next one scheduled; big spenders are also looked at on
// every later scene load on Friday daytime. The gift is the credits of the
// second credit package, shown in the granted-items window with a description.
//
// What the player owns is never written in halves: the credits, the time of
// the grant and the next scheduled gift go to the preferences in one flush, so
// a stop at any moment neither loses the gift nor grants it twice. Dates are
// stored in the round-trip form, the same on every device and language.
#pragma once

#include <optional>
#include <string>

#include "base/DateTime.h"
#include "rules/FridayGift.h"
#include "engine/core/Component.h"

namespace halvorn::storage {
class Player;
}

class VipRecognitionFriday : public engine::Component {
public:
    using TypeOfUser = ::TypeOfUser;

    static constexpr const char* SCHEDULED_PREF = "player_scheduled_friday_gift";
    static constexpr const char* LAST_REWARD_PREF = "last_friday_reward";
    static constexpr const char* TITLE = "HAPPY FRIDAY!";
    static constexpr double FIRST_CHECK_PLAY_SECONDS = 5;

    struct ScheduledGift {
        base::DateTime targetDate;  // local
        long long amount = 0;
        TypeOfUser type = TypeOfUser::NonBuyer;
    };

    double updateIntervalSeconds = 300;
    double LastCheckTime = -600;
    bool isInitialized = false;
    // The record the gift reads and pays; the host's player when not set.
    halvorn::storage::Player* player = nullptr;

    // The credits of the second credit package of the catalogue.
    static long long FiveDollarCredits();
    static TypeOfUser CurrentType(const halvorn::storage::Player& player);
    // The stored gift; none when absent or unreadable (logged).
    static std::optional<ScheduledGift> ReadScheduledGift();
    // The last grant (UTC); 15 days ago when none is stored or it cannot be read.
    static base::DateTime LastReward(const base::DateTime& utcNow);

    void FridayGiftLogic();
    void DoCheckFridayReward();
    void ScheduleFutureGiftAndNotification();
    // Pays the gift and shows it; with `scheduleNext` the next gift is stored
    // in the same flush. Refused (false, nothing paid or stored) when a gift
    // was already paid today.
    bool GrantFridayAward(bool scheduleNext = false);

    const engine::MessageTable& messages() const override;
    void OnDataReady();

protected:
    void awake() override;
    void update() override;

private:
    halvorn::storage::Player* record() const;
    // Sets the next gift in the preferences (flushed by the caller) and returns its text.
    std::string writeNextGift();
};
