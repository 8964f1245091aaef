// The card squeeze through the game's headless driver: with the switch on, the
// hand the player staked more on is dealt face down and the round waits for
// its cards (peeled by `squeeze`, dragged open, tapped, or turned by the time
// limit); the cards and the credits are those of the same round unsqueezed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Decimal.h"
#include "engine/core/Preferences.h"
#include "table/CardSqueeze.h"
#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

base::Decimal credits(const json& state) { return *base::Decimal::parse(state["credits"].get<std::string>()); }

class SqueezeHeadlessTest : public ::testing::Test {
protected:
    SqueezeHeadlessTest()
        : dir(std::filesystem::temp_directory_path() / ("baccarat-squeeze-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
    }
    ~SqueezeHeadlessTest() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<Game> start(const std::string& size = "1280x720") {
        auto game = std::make_unique<Game>(
            std::vector<std::string>{"--headless", "--data-dir", dir.string(), "--seed", "31", "--size", size});
        EXPECT_TRUE(game->started());
        game->advanceUntil([](const json& s) { return s["scene"] == "Game" && !s["ad"].is_null(); }, 12, 0.1);
        if (!game->state()["ad"].is_null()) game->send("tap AdClose");
        game->advanceUntil(bettingOpen, 15);
        return game;
    }

    // A player past the tutorial, with the squeeze switched on or off.
    void preparePlayer(bool squeeze) {
        std::filesystem::remove_all(dir);
        {
            std::unique_ptr<Game> first = start();
            EXPECT_EQ(first->send("quit")["ok"], true);
        }
        engine::Preferences prefs(dir / engine::Preferences::FILE_NAME);
        prefs.setInt("Tutorial", 1);
        prefs.setInt("squeeze_offered", 1);
        prefs.setInt("squeeze", squeeze ? 1 : 0);
        ASSERT_TRUE(prefs.save());
    }

    static bool bettingOpen(const json& s) {
        return s["deal_button"]["visible"] == true && s["locked"] == false && s["window"].is_null();
    }

    // 100 on Player, then DEAL (past any interstitial); answers the game time of the deal.
    static double deal(Game& game) {
        EXPECT_EQ(game.send("tap SpotPlayer")["object"], "SpotPlayer");
        game.send("advance 0.2");
        double at = game.send("tap DealButton")["time"];
        if (game.state()["ad"] == "interstitial") at = game.send("tap AdClose")["time"];
        return at;
    }

    static json waiting(Game& game) { return game.state()["squeeze"]["waiting"]; }

    std::filesystem::path dir;
};

TEST_F(SqueezeHeadlessTest, ASqueezedRoundDealsAndPaysAsTheSameRoundUnsqueezedWhoseTimesAreTheTables) {
    struct Played {
        json lastRound;
        base::Decimal credits;
        double settledAfter = 0;
    };
    auto play = [&](bool squeeze) {
        preparePlayer(squeeze);
        std::unique_ptr<Game> game = start();
        Played played;
        const double dealtAt = deal(*game);
        json s = game->state();
        if (squeeze) {
            s = game->advanceUntil(
                [](const json& st) { return st["squeeze"]["waiting"].size() == 2 && st["hands"]["banker"].size() == 2; },
                3, 0.1);
            EXPECT_EQ(s["squeeze"]["hand"], "player") << "the larger stake is on Player";
            EXPECT_EQ(s["hands"]["banker"].size(), 2u) << "the Banker's cards are dealt face up meanwhile";
            game->send("advance 3");
            EXPECT_TRUE(game->state()["last_round"].is_null()) << "the round waits for the squeezed cards";
            EXPECT_EQ(game->state()["squeeze"]["waiting"].size(), 2u);
            // One peeled halfway and held, then opened; the other turned by a tap.
            EXPECT_EQ(game->send("squeeze PlayerCard0 0.5")["fraction"], 0.5);
            EXPECT_EQ(waiting(*game)[0]["fraction"], 0.5);
            EXPECT_EQ(game->send("squeeze PlayerCard0 1")["ok"], true);
            EXPECT_EQ(game->send("tap PlayerCard1")["object"], "PlayerCard1");
            EXPECT_EQ(waiting(*game).size(), 0u);
            // A third Player card, if the rules draw one, waits too.
            for (int i = 0; i < 40 && game->state()["last_round"].is_null(); ++i) {
                if (game->state()["squeeze"]["waiting"].size() > 0) game->send("tap PlayerCard2");
                game->send("advance 0.25");
            }
        } else {
            EXPECT_EQ(s["squeeze"]["hand"], nullptr);
            double now = dealtAt;
            while (game->state()["last_round"].is_null() && now < dealtAt + 10)
                now = game->send("advance " + std::to_string(1.0 / 60))["time"];
            played.settledAfter = now - dealtAt;
        }
        s = game->advanceUntil([](const json& st) { return !st["last_round"].is_null(); }, 10, 0.1);
        played.lastRound = s["last_round"];
        game->advanceUntil(bettingOpen, 10);
        played.credits = credits(game->state());
        return played;
    };
    // Seen dealt by the driver: the cards of both hands, kept before the table clears them.
    const Played plain = play(false);
    const Played squeezed = play(true);
    ASSERT_FALSE(plain.lastRound.is_null());
    EXPECT_EQ(squeezed.lastRound, plain.lastRound) << "the same cards, totals and result";
    EXPECT_EQ(squeezed.credits, plain.credits) << "and the same credits";
    // Unsqueezed, a round settles when the table's timeline says: 1.5 s after the
    // decision, which comes 3.0 s (a natural) to 4.6 s (both drew) after the deal.
    EXPECT_GE(plain.settledAfter, 4.5 - 0.05);
    EXPECT_LE(plain.settledAfter, 6.1 + 0.05);
}

TEST_F(SqueezeHeadlessTest, ACardLeftAloneTurnsItselfAtTheTimeLimit) {
    preparePlayer(true);
    std::unique_ptr<Game> game = start();
    deal(*game);
    json s = game->advanceUntil([](const json& st) { return st["squeeze"]["waiting"].size() == 2; }, 3, 0.1);
    ASSERT_EQ(s["squeeze"]["waiting"].size(), 2u);
    EXPECT_LE(s["squeeze"]["waiting"][0]["seconds_left"].get<double>(), CardSqueeze::TIME_LIMIT_SECONDS);
    game->send("advance " + std::to_string(CardSqueeze::TIME_LIMIT_SECONDS - 2));
    EXPECT_EQ(waiting(*game).size(), 2u) << "not before the limit";
    s = game->advanceUntil([](const json& st) { return !st["last_round"].is_null(); }, 20, 0.25);
    EXPECT_FALSE(s["last_round"].is_null()) << "the cards turned themselves and the round settled";
    EXPECT_EQ(s["squeeze"]["waiting"].size(), 0u);
}

TEST_F(SqueezeHeadlessTest, ADragFromACardsEdgePeelsItOpenInEveryArrangement) {
    for (const std::string size : {"1280x720", "390x844", "844x390"}) {
        SCOPED_TRACE(size);
        preparePlayer(true);
        std::unique_ptr<Game> game = start(size);
        deal(*game);
        game->advanceUntil([](const json& st) { return st["squeeze"]["waiting"].size() == 2; }, 3, 0.1);
        game->send("advance 1");  // the card has glided to its place
        const json rect = game->send("find PlayerCard1")["rect"];
        ASSERT_TRUE(rect.is_object());
        const double x = rect["x"].get<double>() + rect["width"].get<double>() * 0.5;
        const double bottom = rect["y"].get<double>() + rect["height"].get<double>() - 3;
        const double height = rect["height"].get<double>();
        // A short pull falls back closed; a long one turns the card over.
        game->send("drag_at " + std::to_string(x) + " " + std::to_string(bottom) + " " + std::to_string(x) + " " +
                   std::to_string(bottom - height * 0.3));
        EXPECT_EQ(waiting(*game).size(), 2u);
        EXPECT_EQ(waiting(*game)[1]["fraction"], 0.0);
        game->send("drag_at " + std::to_string(x) + " " + std::to_string(bottom) + " " + std::to_string(x) + " " +
                   std::to_string(bottom - height * 0.8));
        const json left = waiting(*game);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]["name"], "PlayerCard0");
    }
}

TEST_F(SqueezeHeadlessTest, AKillWhileTheRoundWaitsForTheSqueezeLosesNothing) {
    preparePlayer(true);
    base::Decimal before;
    {
        std::unique_ptr<Game> game = start();
        before = credits(game->state());
        deal(*game);
        const json s = game->advanceUntil([](const json& st) { return st["squeeze"]["waiting"].size() == 2; }, 3, 0.1);
        ASSERT_EQ(s["squeeze"]["waiting"].size(), 2u);
        EXPECT_EQ(credits(s), before - 100) << "the stake was charged at the deal";
        game->send("squeeze PlayerCard0 0.5");
        game->kill();
    }
    std::unique_ptr<Game> again = start();
    EXPECT_EQ(credits(again->state()), before) << "the charged stake comes back once";
    EXPECT_EQ(again->send("quit")["ok"], true);
    std::unique_ptr<Game> third = start();
    EXPECT_EQ(credits(third->state()), before) << "and only once";
}

}  // namespace
