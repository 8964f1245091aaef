// Features that open with play, happy hours and the Friday gift, played
// through the game's headless driver only: the record is set between runs the
// way an earlier session would have left it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/DateTime.h"
#include "base/Decimal.h"
#include "engine/core/Preferences.h"
#include "rules/LevelTable.h"
#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

class FeaturesHeadlessTest : public ::testing::Test {
protected:
    FeaturesHeadlessTest()
        : dir(std::filesystem::temp_directory_path() / ("baccarat-features-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        // The game's local time is the zone's: the happy hours and the gift are local.
        ::setenv("TZ", "UTC", 1);
    }
    ~FeaturesHeadlessTest() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<Game> launch(const std::string& utc) {
        auto game = std::make_unique<Game>(
            std::vector<std::string>{"--headless", "--data-dir", dir.string(), "--seed", "5", "--utc", utc});
        EXPECT_TRUE(game->started());
        game->passLaunchScreens();
        game->advanceUntil(bettingOpen, 10);
        return game;
    }

    static bool bettingOpen(const json& s) {
        return s["deal_button"]["visible"] == true && s["locked"] == false && s["window"].is_null();
    }

    // What an earlier session left in the record.
    void setPrefs(const std::function<void(engine::Preferences&)>& edit) {
        engine::Preferences prefs(dir / engine::Preferences::FILE_NAME);
        edit(prefs);
        ASSERT_TRUE(prefs.save());
    }

    // Stakes 100 on Player and plays the round to the next betting phase.
    json playRound(Game& game) {
        EXPECT_EQ(game.send("tap SpotPlayer")["object"], "SpotPlayer") << game.state().dump();
        game.send("advance 0.2");
        EXPECT_EQ(game.send("tap DealButton")["object"], "DealButton");
        game.send("advance 0.5");
        // An advertisement may come before the deal, which follows once it closes.
        if (!game.state()["ad"].is_null()) game.send("tap AdClose");
        game.send("advance 1");
        return game.advanceUntil(bettingOpen, 15);
    }

    // Closes the popups in front, in their order, and names them; stops, leaving it
    // open, at the first one named `stopAt`.
    std::vector<std::string> closePopups(Game& game, const std::string& stopAt = "") {
        std::vector<std::string> seen;
        for (int i = 0; i < 8; ++i) {
            game.send("advance 0.7");
            const json window = game.state()["window"];
            if (window.is_null()) break;
            const std::string name = window;
            if (seen.empty() || seen.back() != name) seen.push_back(name);
            if (name == stopAt) break;
            const std::string close = name == "LevelUpPopup"   ? "LevelUpPopupCollect"
                                      : name == "FeaturePopUp" ? "FeaturePopupClose"
                                      : name == "Level5Gift"   ? "Level5GiftCollect"
                                                               : name + "Close";
            game.send("tap " + close);
            game.send("advance 1.5");
        }
        return seen;
    }

    static bool open(const json& state, const std::string& feature) {
        for (const json& f : state["features"])
            if (f["name"] == feature) return f["open"];
        return false;
    }

    // The first happy hour of the shipped schedule with this tag, as a time half an hour into it.
    static std::string insideShipped(const std::string& tag) {
        std::ifstream file(std::string(BACCARAT_SOURCE_DATA_DIR) + "/specials.json");
        const json document = json::parse(file);
        for (const auto& [key, entry] : document["specials"].items())
            if (entry["tag"] == tag) {
                const base::DateTime at(base::DateTime::UNIX_EPOCH_TICKS +
                                            (entry["start_time"].get<long long>() + 1800) * 10'000'000LL,
                                        base::DateTimeKind::Utc);
                return at.toRoundTripString();
            }
        return "";
    }

    std::filesystem::path dir;
};

TEST_F(FeaturesHeadlessTest, ANewPlayerSeesWhatOpensNextAndEachFeatureAnnouncesItselfOnce) {
    {
        std::unique_ptr<Game> game = launch("2027-03-03T10:00:00Z");
        const json s = game->state();
        EXPECT_EQ(s["timeline"], json::parse(R"([{"name":"WATCH VIDEOS","level":3},{"name":"HAPPY HOUR","level":4},
                                                  {"name":"BET ALL","level":5},{"name":"LEADERBOARDS","level":8}])"));
        EXPECT_FALSE(open(s, "WATCH VIDEOS"));
        EXPECT_EQ(game->send("find EventsButton")["active"], false);
        EXPECT_EQ(game->send("find UIRoot/Table/Controls/BetAllButton/Lock")["active"], true);
        EXPECT_EQ(game->send("find TimelineItem0")["labels"], json::parse(R"(["3","WATCH VIDEOS"])"));
        EXPECT_EQ(game->send("quit")["ok"], true);
    }
    // One round short of each entry's level: the round that reaches it announces it. A
    // feature with a window shows its button then, and its announcement opens the window.
    struct Step {
        int level;
        const char* feature;
        std::vector<std::string> popups;  // in order, for a feature without a window
        std::string button;               // the feature's own button, hidden until it opens
        std::string window;
        std::string close;  // the window's close button
    };
    for (const Step& step : {Step{2, "WATCH VIDEOS", {"LevelUpPopup", "Level5Message", "FeaturePopUp"}, "", "", ""},
                             Step{3, "HAPPY HOUR", {}, "EventsButton", "EventsWindow", "EventsClose"},
                             Step{4, "BET ALL", {"LevelUpPopup", "Level5Gift"}, "", "", ""},
                             Step{7, "LEADERBOARDS", {}, "LeaderboardsButton", "Leaderboards", "LeaderboardsClose"},
                             Step{11, "CLUBS", {}, "ClubsButton", "Clubs", "ClubsClose"}}) {
        SCOPED_TRACE(step.feature);
        setPrefs([&](engine::Preferences& p) {
            p.setInt("player_level", step.level);
            p.setString("player_experience", std::to_string(LevelTable::xpNeededForLevel(step.level) - 1));
        });
        std::unique_ptr<Game> game = launch("2027-03-03T10:00:00Z");
        EXPECT_FALSE(open(game->state(), step.feature));
        if (!step.button.empty()) {
            EXPECT_EQ(game->send("find " + step.button)["active"], false);
        }
        playRound(*game);
        json s = game->state();
        EXPECT_EQ(s["level"], step.level + 1);
        EXPECT_TRUE(open(s, step.feature));
        EXPECT_NE(s["timeline"][0]["name"], step.feature) << "the strip moved on";
        if (!step.button.empty()) {
            EXPECT_EQ(game->send("find " + step.button)["active"], true);
            EXPECT_EQ(closePopups(*game, "FeaturePopUp").back(), "FeaturePopUp");
            EXPECT_EQ(game->send("tap FeaturePopupGo")["object"], "FeaturePopupGo");
            game->send("advance 0.5");
            EXPECT_EQ(game->state()["window"], step.window);
            game->send("tap " + step.close);
        } else {
            EXPECT_EQ(closePopups(*game), step.popups);
        }
        if (std::string(step.feature) == "BET ALL") {
            EXPECT_EQ(game->send("find UIRoot/Table/Controls/BetAllButton/Lock")["active"], false);
        }
        // The next round at the same level announces nothing.
        playRound(*game);
        EXPECT_EQ(game->state()["queue"], json::array());
        EXPECT_EQ(game->send("quit")["ok"], true);
    }
}

TEST_F(FeaturesHeadlessTest, AShippedDoubleExperienceHourDoublesARoundAndIsNamedInTheTopBar) {
    const std::string inside = insideShipped("2x_XP");
    ASSERT_FALSE(inside.empty()) << "the shipped schedule has a 2x_XP hour";
    {
        std::unique_ptr<Game> game = launch(inside);
        json s = game->state();
        EXPECT_EQ(s["happy_hour"], "2x XP!");
        EXPECT_EQ(game->send("find HappyHourBadge")["active"], true);
        EXPECT_EQ(game->send("find HappyHourLabel")["labels"], json::array({"2x XP!"}));
        s = playRound(*game);
        EXPECT_EQ(s["experience"], "200") << "100 staked, doubled";
        // Five hours later the hour is over: nothing doubles and the badge goes.
        game->send("clock advance 18000");
        game->send("advance 1");
        s = game->state();
        EXPECT_TRUE(s["happy_hour"].is_null());
        EXPECT_EQ(game->send("find HappyHourBadge")["active"], false);
        closePopups(*game);
        s = playRound(*game);
        EXPECT_EQ(s["experience"], "300");
        EXPECT_EQ(game->send("quit")["ok"], true);
    }
    std::unique_ptr<Game> game = launch(insideShipped("2x_Bonus_Collect"));
    EXPECT_EQ(game->state()["happy_hour"], "2x Bonus Collect!");
    const json s = playRound(*game);
    EXPECT_EQ(s["experience"], "400") << "a bonus hour does not double experience";
}

TEST_F(FeaturesHeadlessTest, AShippedDoubleBonusHourDoublesThePeriodicBonusShownAndPaid) {
    std::unique_ptr<Game> game = launch(insideShipped("2x_Bonus_Collect"));
    json s = game->state();
    ASSERT_EQ(s["happy_hour"], "2x Bonus Collect!");
    EXPECT_EQ(s["bonus"]["amount"], 1000) << "a new player's 500, doubled";
    const base::Decimal before = *base::Decimal::parse(s["credits"].get<std::string>());
    EXPECT_EQ(game->send("tap BonusButton")["object"], "BonusButton");
    game->send("advance 0.2");
    EXPECT_EQ(game->send("tap BonusCollect")["object"], "BonusCollect");
    game->send("advance 3");
    EXPECT_EQ(*base::Decimal::parse(game->state()["credits"].get<std::string>()), before + 1000);
}

TEST_F(FeaturesHeadlessTest, ANonBuyerReceivesTheFridayGiftOnceEvenWhenTheGameStopsRightAfter) {
    {
        // A Friday: the first gift of a non-buyer is scheduled two Fridays ahead.
        std::unique_ptr<Game> game = launch("2027-01-15T10:00:00Z");
        game->send("advance 6");
        const json stored = json::parse(game->send("pref player_scheduled_friday_gift")["value"].get<std::string>());
        EXPECT_EQ(stored["type"], "NonBuyer");
        EXPECT_EQ(stored["amount"], 3000);
        EXPECT_EQ(stored["target_date"].get<std::string>().substr(0, 10), "2027-01-29");
        EXPECT_EQ(game->send("quit")["ok"], true);
    }
    // The player last collected the bonus 20 days before that Friday.
    setPrefs([](engine::Preferences& p) { p.setString("player_last_daily_credits", "2027-01-09T10:00:00.0000000Z"); });
    {
        std::unique_ptr<Game> game = launch("2027-01-29T10:00:00Z");
        const json s = game->advanceUntil([](const json& s) { return !s["granted"].is_null(); }, 10);
        EXPECT_EQ(s["window"], "GrantedItems");
        EXPECT_EQ(s["granted"], json::parse(R"({"title":"HAPPY FRIDAY!","details":"Free Credits for the weekend!",
                                                  "credits":3000})"));
        EXPECT_EQ(s["credits"], "5200");
        EXPECT_EQ(game->send("pref player_credits")["value"], "5200") << "saved before it is shown";
        game->kill();
    }
    std::unique_ptr<Game> game = launch("2027-01-29T10:00:30Z");
    game->send("advance 6");
    const json s = game->state();
    EXPECT_EQ(s["credits"], "5200") << "never paid twice";
    EXPECT_TRUE(s["granted"].is_null());
    const json stored = json::parse(game->send("pref player_scheduled_friday_gift")["value"].get<std::string>());
    EXPECT_EQ(stored["target_date"].get<std::string>().substr(0, 10), "2027-02-12");
}

// A phone, held upright or on its side, has room for the name of what opens next only;
// turned back to the desktop's shape, the strip lists the next four again.
TEST_F(FeaturesHeadlessTest, OnAPhoneTheStripShowsWhatOpensNextAndTurnedBackTheNextFour) {
    std::unique_ptr<Game> game = launch("2027-03-03T10:00:00Z");
    const json four = json::parse(R"([{"name":"WATCH VIDEOS","level":3},{"name":"HAPPY HOUR","level":4},
                                       {"name":"BET ALL","level":5},{"name":"LEADERBOARDS","level":8}])");
    ASSERT_EQ(game->state()["timeline"], four);
    for (const char* phone : {"390x844", "844x390"}) {
        SCOPED_TRACE(phone);
        game->send(std::string("resize ") + phone);
        game->send("advance 0.5");
        EXPECT_EQ(game->state()["timeline"], json::parse(R"([{"name":"WATCH VIDEOS","level":3}])"));
        EXPECT_EQ(game->send("find TimelineItem0")["labels"], json::parse(R"(["3","WATCH VIDEOS"])"));
        EXPECT_EQ(game->send("find TimelineItem1")["active"], false);
        game->send("resize 1280x720");
        game->send("advance 0.5");
        EXPECT_EQ(game->state()["timeline"], four);
    }
    EXPECT_EQ(game->send("quit")["ok"], true);
}

}  // namespace

// Past the last feature the strip shows the milestones every ten levels, each
// captioned with the credits its level pays, before and after a restart.
TEST_F(FeaturesHeadlessTest, MilestonesSayTheCreditsTheyPay) {
    EXPECT_EQ(launch("2027-03-03T10:00:00Z")->send("quit")["ok"], true);
    setPrefs([](engine::Preferences& p) {
        p.setInt("player_level", 16);
        p.setString("player_experience", std::to_string(LevelTable::xpNeededForLevel(16) - 1));
    });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first start" : "after a restart");
        std::unique_ptr<Game> game = launch("2027-03-03T10:00:00Z");
        const struct {
            int level;
            const char* caption;
        } milestones[] = {{20, "+650"}, {30, "+900"}, {40, "+1,000"}, {50, "+1,000"}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(game->state()["timeline"][i]["level"], milestones[i].level);
            EXPECT_EQ(game->send("find TimelineItem" + std::to_string(i))["labels"],
                      json::array({std::to_string(milestones[i].level), milestones[i].caption}));
        }
        EXPECT_EQ(game->send("quit")["ok"], true);
    }
}
