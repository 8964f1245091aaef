// The Friday gift against its stored schedule: who receives it and when, what
// is scheduled next, what is saved together, and stored texts it cannot read.
#include "progression/VipRecognitionFriday.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/Log.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Label.h"
#include "progression/ItemsGrantedWindow.h"
#include "storage/Player.h"
#include "ui/ConnectionlessPopupManager.h"

namespace {

using base::DateTime;
using base::DateTimeKind;

const DateTime FRIDAY_10(2027, 1, 15, 10, 0, 0, DateTimeKind::Utc);  // local time is UTC here

// Builds the JSON text of a stored gift, always of 3000 credits, so a grant shows as 2200 + 3000 =
// 5200 in the tests below. The kind is set to Unspecified before formatting, so FRIDAY_10 is not
// written out as a UTC time.
std::string gift(const DateTime& target, const char* type) {
    return nlohmann::json{{"target_date", target.specifyKind(DateTimeKind::Unspecified).toRoundTripString()},
                          {"amount", 3000},
                          {"type", type}}
        .dump();
}

// Runs one VipRecognitionFriday in a real Engine, with a popup window, a player and a preferences
// file on disk. The clock stands at FRIDAY_10 until a test moves it.
class VipRecognitionFridayTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time apart. The folder
    // is wiped first because an earlier run with the same id may have left a schedule there, which
    // would change the results.
    VipRecognitionFridayTest() : folder(std::filesystem::temp_directory_path() / ("friday-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        engine::DataPaths::setPersistentDataPath(folder.string());
        engine::Prefs::open(folder / engine::Preferences::FILE_NAME);
        engine.wallClock().setLocalOffset(base::TimeSpan::zero());
        setNow(FRIDAY_10);
        engine::GameObject* directory = engine.createObject("Popups");
        directory->addComponent<ConnectionlessPopupManager>();
        engine::GameObject* window = directory->createChild("Granted");
        granted = &window->addComponent<ItemsGrantedWithDescription>();
        granted->TitleLabel = &window->createChild("Title")->addComponent<engine::ui::Label>();
        granted->DetailsLabel = &window->createChild("Details")->addComponent<engine::ui::Label>();
        granted->CreditsLabel = &window->createChild("Credits")->createChild("Amount")->addComponent<engine::ui::Label>();
        // Starts closed, so finding it active after a grant shows that the grant opened it.
        window->setActive(false);
        player.SetCredits(2200);
        player.last_purchase = FRIDAY_10.addDays(-30);
        player.last_daily_credits = FRIDAY_10.addDays(-20);
        friday = &engine.createObject("Friday")->addComponent<VipRecognitionFriday>();
        friday->player = &player;
    }
    ~VipRecognitionFridayTest() override {
        // Prefs is reached through static calls and outlives the fixture, so it is closed before
        // its folder is removed and before the next test opens another.
        engine::Prefs::close();
        std::filesystem::remove_all(folder);
    }

    void setNow(const DateTime& utc) { engine.wallClock().set(utc); }

    // Reads the schedule back from the preferences and not from the component, so it sees what was
    // stored. Empty when ReadScheduledGift returns nothing.
    std::optional<DateTime> scheduledTarget() {
        const auto stored = VipRecognitionFriday::ReadScheduledGift();
        return stored ? std::optional<DateTime>(stored->targetDate) : std::nullopt;
    }

    std::filesystem::path folder;
    engine::Engine engine;
    halvorn::storage::Player player;
    ItemsGrantedWithDescription* granted = nullptr;
    VipRecognitionFriday* friday = nullptr;
};

// Runs FridayGiftLogic once per row. The expected dates count the Fridays after today: on Friday
// 15 January a non-buyer's second Friday ahead is the 29th, FRIDAY_10 + 14, while on Wednesday the
// 13th it is the 22nd, FRIDAY_10 + 7. A whale on that Wednesday gets the very next Friday, the
// 15th.
TEST_F(VipRecognitionFridayTest, TheGiftLogicGrantsOrSchedulesAsThePlayerQualifies) {
    struct Case {
        const char* what;
        DateTime now;
        float spent;
        DateTime lastBonus;
        std::optional<std::string> stored;
        // When true, the row also expects a last-reward entry, the credits stored as text and the
        // window open with its texts.
        bool granted;
        DateTime nextTarget;  // the stored gift afterwards
        bool unreadable = false;
    };
    const DateTime wednesday = FRIDAY_10.addDays(-2);
    const std::vector<Case> cases = {
        {"a non-buyer who collected 20 days ago, on the scheduled Friday", FRIDAY_10, 0, FRIDAY_10.addDays(-20),
         gift(FRIDAY_10, "NonBuyer"), true, FRIDAY_10.addDays(14)},
        {"one who collected yesterday: a new gift instead", FRIDAY_10, 0, FRIDAY_10.addDays(-1),
         gift(FRIDAY_10, "NonBuyer"), false, FRIDAY_10.addDays(14)},
        {"a buyer who became a whale: scheduled for this Friday", wednesday, 120, FRIDAY_10.addDays(-20),
         gift(FRIDAY_10.addDays(7), "Buyer"), false, FRIDAY_10},
        {"a gift still ahead stays as it is", wednesday, 0, FRIDAY_10.addDays(-20), gift(FRIDAY_10, "NonBuyer"),
         false, FRIDAY_10},
        {"a gift whose day passed while it applies stays", FRIDAY_10.addDays(1), 0, FRIDAY_10.addDays(-20),
         gift(FRIDAY_10, "NonBuyer"), false, FRIDAY_10},
        {"nothing scheduled: the first gift, two Fridays ahead for a non-buyer", wednesday, 0,
         FRIDAY_10.addDays(-20), std::nullopt, false, FRIDAY_10.addDays(7)},
        {"a stored gift that is not JSON starts a new schedule", FRIDAY_10, 0, FRIDAY_10.addDays(-20),
         std::string("{not json"), false, FRIDAY_10.addDays(14), true},
        {"a date in a culture's own form cannot be read either", FRIDAY_10, 0, FRIDAY_10.addDays(-20),
         std::string(R"({"target_date":"1/15/2027 10:00:00 AM","amount":3000,"type":"NonBuyer"})"), false,
         FRIDAY_10.addDays(14), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one store, so it is emptied here. Otherwise the last-reward entry of the
        // first row would fail the hasKey check in the rows that grant nothing.
        engine::Prefs::deleteAll();
        engine::Prefs::save();
        setNow(c.now);
        player.SetCredits(2200);
        player.total_purchased = c.spent;
        player.last_daily_credits = c.lastBonus;
        if (c.stored) engine::Prefs::setString(VipRecognitionFriday::SCHEDULED_PREF, *c.stored);
        // Saving the seeded gift leaves no change pending, so the hasUnsavedChanges check below
        // speaks only of what FridayGiftLogic wrote.
        engine::Prefs::save();
        base::LogCapture log;
        friday->FridayGiftLogic();
        EXPECT_EQ(player.credits(), c.granted ? 5200 : 2200);
        EXPECT_EQ(engine::Prefs::hasKey(VipRecognitionFriday::LAST_REWARD_PREF), c.granted);
        EXPECT_EQ(scheduledTarget(), c.nextTarget);
        EXPECT_FALSE(engine::Prefs::store().hasUnsavedChanges()) << "everything saved";
        if (c.granted) {
            EXPECT_EQ(engine::Prefs::getString("player_credits"), "5200");
            EXPECT_EQ(granted->TitleLabel->text(), "HAPPY FRIDAY!");
            EXPECT_EQ(granted->DetailsLabel->text(), "Free Credits for the weekend!");
            EXPECT_EQ(granted->CreditsAmount, 3000);
            EXPECT_TRUE(granted->gameObject().activeSelf());
        }
        EXPECT_EQ(log.containsSubstring("the scheduled gift cannot be read"), c.unreadable);
    }
}

// Reopens the file between the grant and the checks, as a restart would. Credits, grant time and
// next gift must arrive together: credits without the next gift could be granted twice, and the
// reverse would lose them.
TEST_F(VipRecognitionFridayTest, TheGrantAndTheNextGiftAreSavedInOneFlush) {
    engine::Prefs::setString(VipRecognitionFriday::SCHEDULED_PREF, gift(FRIDAY_10, "NonBuyer"));
    engine::Prefs::save();
    friday->FridayGiftLogic();
    // What a later start reads: the credits, the grant and the next gift.
    engine::Prefs::close();
    engine::Prefs::open(folder / engine::Preferences::FILE_NAME);
    EXPECT_EQ(engine::Prefs::getString("player_credits"), "5200");
    EXPECT_TRUE(base::DateTime::parse(engine::Prefs::getString(VipRecognitionFriday::LAST_REWARD_PREF)));
    ASSERT_TRUE(scheduledTarget());
    EXPECT_EQ(*scheduledTarget(), FRIDAY_10.addDays(14));
    // Run again the same day (as after a stop right after the grant): nothing more.
    player.SetCredits(5200);
    friday->FridayGiftLogic();
    friday->DoCheckFridayReward();
    EXPECT_EQ(player.credits(), 5200);
}

// No gift is stored here, so the 3000 credits come from the visit itself. The third call finds the
// grant that the second one recorded.
TEST_F(VipRecognitionFridayTest, AWhaleOnFridayMorningIsGiftedAtTheSecondDataReady) {
    player.total_purchased = 100;
    friday->OnDataReady();
    EXPECT_EQ(player.credits(), 2200) << "the first only marks the component ready";
    friday->OnDataReady();
    EXPECT_EQ(player.credits(), 5200);
    friday->OnDataReady();
    EXPECT_EQ(player.credits(), 5200) << "not again within five days";
}

// The stored schedule is the sign that a check ran, since a check with nothing scheduled writes a
// first gift. The first check falls between 4.9 and 5.1 seconds, so the next is due near 305: the
// 299 seconds lead to 304.1, still short, and 2 more to 306.1.
TEST_F(VipRecognitionFridayTest, ThePeriodicCheckRunsAfterFiveSecondsOfPlayAndThenEveryFiveMinutes) {
    friday->OnDataReady();
    engine.advance(4.9);
    EXPECT_FALSE(engine::Prefs::hasKey(VipRecognitionFriday::SCHEDULED_PREF));
    engine.advance(0.2);
    ASSERT_TRUE(engine::Prefs::hasKey(VipRecognitionFriday::SCHEDULED_PREF));
    // Removed so that its return marks the second check.
    engine::Prefs::deleteKey(VipRecognitionFriday::SCHEDULED_PREF);
    engine.advance(299);
    EXPECT_FALSE(engine::Prefs::hasKey(VipRecognitionFriday::SCHEDULED_PREF));
    engine.advance(2);
    EXPECT_TRUE(engine::Prefs::hasKey(VipRecognitionFriday::SCHEDULED_PREF));
}

// A big spender's Friday visit and the scheduled gift fall on the same day:
// one gift that Friday, whichever comes first, and the window shows it.
TEST_F(VipRecognitionFridayTest, OneGiftAFridayWhenTheVisitAndTheScheduleMeet) {
    struct Order {
        const char* what;
        bool visitFirst;
    };
    for (const Order order : {Order{"the visit, then the schedule", true}, Order{"the schedule, then the visit", false}}) {
        SCOPED_TRACE(order.what);
        // Wipes the grant and the schedule left by the first order, which would otherwise hold
        // back the gift in the second.
        engine::Prefs::deleteAll();
        player.SetCredits(2200);
        player.total_purchased = 99.99f;
        engine::Prefs::setString(VipRecognitionFriday::SCHEDULED_PREF, gift(FRIDAY_10, "Whale"));
        // A week is longer than the five days within which a visit grants nothing, so this entry
        // does not stop today's gift.
        engine::Prefs::setString(VipRecognitionFriday::LAST_REWARD_PREF, FRIDAY_10.addDays(-7).toRoundTripString());
        engine::Prefs::save();
        // Sets by hand the ready state that a first OnDataReady would bring, as this test calls
        // DoCheckFridayReward directly.
        friday->isInitialized = true;
        if (order.visitFirst) {
            friday->DoCheckFridayReward();
            friday->FridayGiftLogic();
        } else {
            friday->FridayGiftLogic();
            friday->DoCheckFridayReward();
        }
        EXPECT_EQ(player.credits(), 5200);
        EXPECT_EQ(engine::Prefs::getString("player_credits"), "5200");
        EXPECT_EQ(granted->CreditsAmount, 3000);
        ASSERT_TRUE(scheduledTarget());
        EXPECT_EQ(*scheduledTarget(), FRIDAY_10.addDays(7)) << "the next Friday's gift";
        // Later the same Friday, and the next periodic checks: nothing more.
        setNow(FRIDAY_10.addSeconds(3 * 3600));
        friday->FridayGiftLogic();
        friday->DoCheckFridayReward();
        EXPECT_EQ(player.credits(), 5200);
        // The clock was moved to 13:00, so it goes back to 10:00 for the second order.
        setNow(FRIDAY_10);
    }
}

}  // namespace
