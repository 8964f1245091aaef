// Every stake the table refuses says why, through the headless driver: a short
// tip names the reason and the stakes stay as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

// Gives each test a new player, seated past the launch screens with the table unlocked and no
// window open. The directory's name depends only on the process id, so tests run in one process
// share it; wiping it before the start and again at the end keeps one test's saved data out of the
// next.
class RefusalTipsHeadlessTest : public ::testing::Test {
protected:
    RefusalTipsHeadlessTest()
        : dir(std::filesystem::temp_directory_path() / ("baccarat-tips-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        game = std::make_unique<Game>(std::vector<std::string>{"--headless", "--data-dir", dir.string(), "--seed", "4",
                                                               "--utc", "2024-03-05T12:00:00Z"});
        game->passLaunchScreens();
        game->advanceUntil([](const json& s) { return s["locked"] == false && s["window"].is_null(); }, 5);
    }
    ~RefusalTipsHeadlessTest() override {
        // The game has to end before its data directory is removed; left to the member's own
        // destruction, it would end only after this body.
        game.reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<Game> game;
};

TEST_F(RefusalTipsHeadlessTest, BankerWhilePlayerHoldsAStakeAndTheReverse) {
    for (const auto& [first, second] : {std::pair{"SpotPlayer", "SpotBanker"}, std::pair{"SpotBanker", "SpotPlayer"}}) {
        SCOPED_TRACE(second);
        // The second pass starts with the first one's stake still on SpotPlayer, which would get
        // its opening tap on SpotBanker refused.
        game->send("tap ClearButton");
        game->send("advance 3");
        EXPECT_TRUE(game->state()["tip"].is_null());
        EXPECT_EQ(game->send(std::string("tap ") + first)["object"], first);
        // Taken after the accepted tap, so that equality below means the refused one added and
        // removed nothing.
        const json before = game->state()["stakes"];
        EXPECT_EQ(game->send(std::string("tap ") + second)["object"], second);
        const json s = game->state();
        EXPECT_EQ(s["tip"], "PLAYER and BANKER can't both be bet in one round");
        EXPECT_EQ(s["stakes"], before);
        game->send("advance 3");
        EXPECT_TRUE(game->state()["tip"].is_null()) << "the tip goes by itself";
    }
}

TEST_F(RefusalTipsHeadlessTest, ATapWhileTheRoundIsDealt) {
    EXPECT_EQ(game->send("tap SpotPlayer")["object"], "SpotPlayer");
    EXPECT_EQ(game->send("tap DealButton")["object"], "DealButton");
    game->send("advance 0.2");
    // An ad may come up once DEAL is tapped; it is closed first so that the tap on SpotTie meets
    // the table.
    if (!game->state()["ad"].is_null()) game->send("tap AdClose");
    game->send("advance 0.5");
    const json before = game->state()["stakes"];
    game->send("tap SpotTie");
    const json s = game->state();
    EXPECT_EQ(s["tip"], "Bets open again when this round ends");
    EXPECT_EQ(s["stakes"], before);
}

TEST_F(RefusalTipsHeadlessTest, AStakeLargerThanTheCreditsLeft) {
    // 2,200 credits at 500 a tap: the fifth tap asks for more than is left.
    EXPECT_EQ(game->send("tap RackChip1")["object"], "RackChip1");
    // Four taps stake 2,000 and leave 200, so a fifth 500 cannot be covered.
    for (int tap = 0; tap < 4; ++tap) game->send("tap SpotBanker");
    ASSERT_EQ(game->state()["stakes"]["banker"], "2000");
    EXPECT_TRUE(game->state()["tip"].is_null());
    game->send("tap SpotBanker");
    const json s = game->state();
    EXPECT_EQ(s["tip"], "Not enough credits for that stake");
    EXPECT_EQ(s["stakes"]["banker"], "2000");
}

}  // namespace
