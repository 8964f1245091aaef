// A new player's first rounds, played through the game's headless driver only:
// the loading screen, the launch ad, the tutorial, a chip dragged from the rack
// onto Banker, DEAL, settlement, REBET and a second round; the credits are
// checked against the cards the table reports.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "engine/core/Preferences.h"
#include "rules/HandRules.h"
#include "rules/PlayingCard.h"
#include "rules/Settlement.h"
#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

// Adds the cards' points and keeps the last digit, so cards scoring 7 and 8 make 15 and count as
// 5. An empty hand gives 0. The sum is worked out here so that it can be held against the totals
// the game reports.
int handTotal(const json& cards) {
    int total = 0;
    for (const json& card : cards) total += PlayingCard::scoreOf(card.get<int>());
    return total % 10;
}

// Only the first two cards decide a pair, so a third card that matches one of them changes
// nothing. The size test comes first to keep both indexes in range, and a shorter hand is simply
// no pair.
bool isPair(const json& cards) {
    return cards.size() >= 2 &&
           PlayingCard::faceValueOf(cards[0].get<int>()) == PlayingCard::faceValueOf(cards[1].get<int>());
}

// Amounts travel in the state as strings, such as "2200". The text must parse as a decimal,
// because the result is dereferenced directly.
base::Decimal decimal(const json& text) { return *base::Decimal::parse(text.get<std::string>()); }

// What the round on the table must have paid for a stake on Banker, from its cards.
base::Decimal expectedReturns(const json& state, const base::Decimal& bankerStake) {
    const json& hands = state["hands"];
    const int player = handTotal(hands["player"]);
    const int banker = handTotal(hands["banker"]);
    // The result and the pairs are worked out from the cards, not copied from the reported round,
    // so a wrong winner in the report shows up as a mismatch in the winnings.
    RoundOutcome outcome;
    outcome.result = player > banker ? ResultCode::PLAYER : banker > player ? ResultCode::BANKER : ResultCode::DRAW;
    outcome.isPlayerPair = isPair(hands["player"]);
    outcome.isBankerPair = isPair(hands["banker"]);
    // The natural flag is the one part of the outcome taken from the game's own report.
    outcome.isNaturalWin = state["last_round"]["natural"].get<bool>();
    // The empty braces value-initialise the stakes, so Banker is the only bet given an amount
    // here.
    Stakes stakes{};
    stakes[BET_CHOICE_BANKER] = bankerStake;
    // The total has to include the returned stake, since the caller takes the whole stake off
    // before adding it. From 2200 with 100 staked, a tie that hands the 100 back gives 2200 - 100
    // + 100 = 2200.
    return Settlement::settle(outcome, stakes).totalWinnings();
}

// The round just settled agrees with its cards, and the credits with its returns.
void checkSettledRound(const json& state, const base::Decimal& creditsBeforeDeal, const base::Decimal& stake) {
    const json& round = state["last_round"];
    // A failed ASSERT leaves only this helper, and the calling test goes on. It stops here because
    // the fields read below need a round that is an object, not null.
    ASSERT_TRUE(round.is_object()) << state.dump();
    const json& hands = state["hands"];
    // Each side holds two or three cards. Without the lower bound a missing hand would pass
    // through the helpers quietly, as a total of 0 and no pair.
    ASSERT_GE(hands["player"].size(), 2u);
    ASSERT_GE(hands["banker"].size(), 2u);
    ASSERT_LE(hands["player"].size(), 3u);
    ASSERT_LE(hands["banker"].size(), 3u);
    const int player = handTotal(hands["player"]);
    const int banker = handTotal(hands["banker"]);
    EXPECT_EQ(round["player_total"], player);
    EXPECT_EQ(round["banker_total"], banker);
    EXPECT_EQ(round["result"], player > banker ? "P" : banker > player ? "B" : "T");
    EXPECT_EQ(round["player_pair"], isPair(hands["player"]));
    EXPECT_EQ(round["banker_pair"], isPair(hands["banker"]));
    const base::Decimal returns = expectedReturns(state, stake);
    EXPECT_EQ(decimal(round["winnings"]), returns);
    EXPECT_EQ(decimal(state["credits"]), creditsBeforeDeal - stake + returns) << state.dump();
}

}  // namespace

TEST(GameHeadlessTest, ANewPlayersFirstRoundsThroughTheDriver) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baccarat-game-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Game game({"--headless", "--data-dir", dir.string(), "--seed", "20240301", "--utc", "2024-03-01T12:00:00Z"});
    ASSERT_TRUE(game.started());

    // The loading screen, then the game scene with its launch ad.
    game.send("advance 1");
    EXPECT_EQ(game.state()["scene"], "Loading");
    json s = game.advanceUntil([](const json& st) { return st["scene"] == "Game"; }, 10);
    ASSERT_EQ(s["scene"], "Game");
    EXPECT_EQ(s["credits"], "2200");
    EXPECT_EQ(s["level"], 1);
    EXPECT_TRUE(s["last_round"].is_null());
    s = game.advanceUntil([](const json& st) { return !st["ad"].is_null(); }, 3);
    if (!s["ad"].is_null()) {
        EXPECT_EQ(s["ad"], "app_open");
        EXPECT_EQ(game.send("tap AdClose")["object"], "AdClose");
        game.send("advance 0.2");
        EXPECT_TRUE(game.state()["ad"].is_null());
    }

    // The tutorial holds the table until its fourth NEXT.
    s = game.advanceUntil([](const json& st) { return st["tutorial"] == true; }, 10);
    ASSERT_EQ(s["tutorial"], true);
    EXPECT_EQ(s["locked"], true);
    EXPECT_EQ(game.send("drag RackChip0 SpotBanker")["ok"], true);
    game.send("advance 0.5");
    EXPECT_EQ(game.state()["stakes"]["banker"], "0") << "the locked table takes no stake";
    for (int screen = 0; screen < 4; ++screen) {
        EXPECT_EQ(game.send("tap TutorialNext")["object"], "TutorialNext") << screen;
        game.send("advance 0.4");
    }
    s = game.state();
    EXPECT_EQ(s["tutorial"], false);
    EXPECT_EQ(s["locked"], false);
    EXPECT_EQ(game.send("pref Tutorial")["value"], 1);

    // A chip from the rack onto Banker, then DEAL.
    const json drag = game.send("drag RackChip0 SpotBanker");
    EXPECT_EQ(drag["from"], "RackChip0");
    game.send("advance 0.5");
    s = game.state();
    EXPECT_EQ(s["stakes"]["banker"], "100");
    EXPECT_EQ(s["total_bet"], "100");
    EXPECT_EQ(s["deal_button"]["enabled"], true);
    EXPECT_EQ(s["deal_button"]["label"], "DEAL");
    const base::Decimal before = decimal(s["credits"]);
    EXPECT_EQ(game.send("tap DealButton")["object"], "DealButton");
    game.send("advance 0.1");
    // The shoe's shuffle takes the table past the first interval: an interstitial may come first.
    if (game.state()["ad"] == "interstitial") {
        EXPECT_EQ(game.state()["game_no"], 0) << "the deal waits for the interstitial";
        EXPECT_EQ(game.send("tap AdClose")["object"], "AdClose");
    }
    s = game.state();
    EXPECT_EQ(decimal(s["credits"]), before - 100) << "the stake leaves the credits at the deal";
    EXPECT_EQ(s["betting_disabled"], true);
    EXPECT_EQ(s["game_no"], 1);

    // Settlement: credits follow the cards on the table.
    s = game.advanceUntil([](const json& st) { return !st["last_round"].is_null(); }, 12, 0.1);
    checkSettledRound(s, before, 100);
    EXPECT_EQ(s["roads"]["bead_plate"].size(), 1u);
    EXPECT_EQ(s["experience"], "100");

    // Two seconds later the deal button offers REBET, which stakes the same again.
    s = game.advanceUntil([](const json& st) { return st["betting_disabled"] == false; }, 5);
    EXPECT_EQ(s["deal_button"]["label"], "REBET");
    EXPECT_EQ(s["deal_button"]["enabled"], true);
    EXPECT_EQ(s["stakes"]["banker"], "0");
    EXPECT_EQ(game.send("tap DealButton")["object"], "DealButton");
    game.send("advance 0.5");
    s = game.state();
    EXPECT_EQ(s["stakes"]["banker"], "100");
    EXPECT_EQ(s["deal_button"]["label"], "DEAL");
    const base::Decimal beforeSecond = decimal(s["credits"]);
    game.send("tap DealButton");
    game.send("advance 0.1");
    // Past the first interval an interstitial may come first; the deal goes on when it closes.
    if (game.state()["ad"] == "interstitial") {
        EXPECT_EQ(game.state()["game_no"], 1) << "the deal waits for the interstitial";
        EXPECT_EQ(game.send("tap AdClose")["object"], "AdClose");
    }
    s = game.advanceUntil([](const json& st) { return st["game_no"] == 2 && st["betting_disabled"] == true; }, 1);
    ASSERT_EQ(s["game_no"], 2);
    s = game.advanceUntil([](const json& st) { return st["roads"]["bead_plate"].size() == 2; }, 12, 0.1);
    checkSettledRound(s, beforeSecond, 100);

    // Quit saves: the record is there for the next start.
    EXPECT_EQ(game.send("quit")["ok"], true);
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.sqlite"));
    std::filesystem::remove_all(dir);
}

// A record holding amounts no play could reach (an older build had no ceiling)
// starts, opens the table at the ceiling and deals.
TEST(GameHeadlessTest, ARecordPastTheCeilingsStartsAndPlays) {
    struct Case {
        const char* key;
        const char* stored;
        const char* field;
        const char* shown;
    };
    const Case cases[] = {
        {"player_credits", "9999999999999999999999990000", "credits", "999999999999999999"},
        {"player_experience", "9223372036854775808", "experience", "999999999999999999"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("baccarat-ceiling-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        {
            engine::Preferences record(dir / engine::Preferences::FILE_NAME);
            record.setInt("player_client_created", 1);
            record.setInt("player_level", 1);
            record.setString("player_credits", "5000");
            record.setInt("Tutorial", 1);
            record.setString(c.key, c.stored);
            ASSERT_TRUE(record.save());
        }
        Game game({"--headless", "--data-dir", dir.string(), "--seed", "7", "--utc", "2024-03-01T12:00:00Z"});
        ASSERT_TRUE(game.started());
        // The launch advertisement closed: the shoe is shuffled where it is seen.
        game.advanceUntil([](const json& st) { return st["scene"] == "Game" && !st["ad"].is_null(); }, 20);
        if (!game.state()["ad"].is_null()) game.send("tap AdClose");
        json s = game.advanceUntil([](const json& st) { return st["scene"] == "Game" && st["locked"] == false; }, 20);
        ASSERT_EQ(s["locked"], false) << c.key;
        EXPECT_EQ(s[c.field], c.shown) << c.key;
        if (!s["ad"].is_null()) game.send("tap AdClose");
        game.send("advance 0.3");
        EXPECT_EQ(game.send("tap SpotBanker")["object"], "SpotBanker") << c.key;
        game.send("advance 0.5");
        EXPECT_EQ(game.send("tap DealButton")["object"], "DealButton") << c.key;
        s = game.advanceUntil([](const json& st) { return st["roads"]["bead_plate"].size() == 1; }, 12, 0.1);
        EXPECT_EQ(s["roads"]["bead_plate"].size(), 1u) << c.key << ": the round never settled";
        EXPECT_EQ(game.send("quit")["ok"], true);
        EXPECT_EQ(game.exitCode(), 0);
        std::filesystem::remove_all(dir);
    }
}

TEST(GameHeadlessTest, BadArgumentsExitWithTwoAndSayWhy) {
    // A start before 0001-01-16 or after 9999-12-30 would never leave the loading screen.
    for (const char* args : {"--seed abc", "--size 100", "--utc yesterday", "--frobnicate", "--data-dir",
                             "--utc 0001-01-14T00:00:00Z", "--utc 0001-01-15T23:59:59Z", "--utc 9999-12-31T00:00:00Z"}) {
        // The arguments stay unquoted so that the shell splits "--seed abc" into an option and its
        // value. Standard error is merged into the pipe to catch the usage text, and the empty
        // input keeps a game that did start from waiting for commands.
        const std::string command = std::string("'") + BACCARAT_GAME_PATH + "' --headless " + args + " 2>&1 </dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        // Reads to the end of the output before pclose, so the child cannot block on a full pipe
        // or lose its reader while writing.
        for (int c; (c = std::fgetc(pipe)) != EOF;) out += static_cast<char>(c);
        const int status = ::pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
        EXPECT_NE(out.find("usage: baccarat"), std::string::npos) << args;
    }
}

TEST(GameHeadlessTest, WithoutADisplayTheWindowedGameNamesTheHeadlessMode) {
    // Unsetting the variables for the child alone gives the same result on a desktop as on a
    // machine with no screen. SDL_VIDEODRIVER goes too, since it could select a driver that needs
    // no display.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") +
                                BACCARAT_GAME_PATH + "' 2>&1 </dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    for (int c; (c = std::fgetc(pipe)) != EOF;) out += static_cast<char>(c);
    EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 1);
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}
