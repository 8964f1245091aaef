// The play and odds commands run as a program: exit status, JSON keys, the
// published odds, and play agreeing with the exact odds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/Credits.h"
#include "rules/RoundSimulator.h"
#include "tests/apps/SimRun.h"

namespace {

const std::vector<std::string> SPOTS = {"player", "banker", "tie", "player_pair", "banker_pair", "natural"};

}  // namespace

TEST(SimulatorCommandsTest, BadArgumentsSayWhatIsWrongAndExitWithTwo) {
    struct Case {
        std::string args;
        std::string message;  // a part of the message on standard error
    };
    const Case cases[] = {
        {"", "usage"},
        {"deal", "unknown command"},
        {"play", "--rounds is required"},
        {"play --rounds", "--rounds needs a value"},
        {"play --rounds 0", "--rounds must be"},
        {"play --rounds 12x", "--rounds must be"},
        {"play --rounds 10 --threads 0", "--threads must be"},
        {"play --rounds 10 --threads 100000", "--threads must be"},
        {"play --rounds 10 --seed -4", "--seed must be"},
        {"play --rounds 10 --stake dealer=100", "--stake takes SPOT=CREDITS"},
        {"play --rounds 10 --stake banker", "--stake takes SPOT=CREDITS"},
        {"play --rounds 10 --stake banker=-5", "credit amount of 0 or more"},
        {"play --rounds 10 --stake banker=lots", "credit amount of 0 or more"},
        {"play --rounds 10 --stake tie=1 --stake tie=2", "given twice"},
        {"play --rounds 10 --rounds 20", "--rounds is given twice"},
        {"play --rounds 10 --seed 1 --seed 1", "--seed is given twice"},
        {"play --rounds 10 --threads 2 --threads 4", "--threads is given twice"},
        {"play --rounds 18446744073709551615", "--rounds must be a whole number from 1 to 1,000,000,000"},
        {"play --rounds 1000000001", "--rounds must be a whole number from 1 to 1,000,000,000"},
        // Stakes whose returns over the rounds would leave the decimal's range.
        {"play --rounds 100000 --stake tie=7922816251426433759354395033", "at most 999,999,999,999,999,999"},
        {"play --rounds 100000 --stake player=1000000000000000000000000", "at most 999,999,999,999,999,999"},
        {"play --rounds 10 --stake tie=1e40", "at most 999,999,999,999,999,999"},
        {"play --rounds 10 --fast", "unknown argument"},
        {"odds --decks", "--decks needs a value"},
        {"odds --decks 0", "--decks must be"},
        {"odds --decks 25", "--decks must be"},
        {"odds --decks eight", "--decks must be"},
        {"odds 8", "unknown argument"},
        {"odds --cards A=5", "from 6 to 1248, not 5"},
        {"odds --cards A=10,2=-1", "the count of 2 must be"},
        {"odds --cards A=10,2=many", "the count of 2 must be"},
        {"odds --cards A=10,Z=4", "unknown rank 'Z'"},
        {"odds --cards A=10,A=4", "given twice"},
        {"odds --cards A10", "RANK=COUNT"},
        {"odds --decks 8 --cards A=10", "one of --decks and --cards"},
        {"play --rounds 10 --cards A=5", "--cards: the cards must number from 6 to 1248, not 5"},
        {"play --rounds 10 --cards A=10,Z=1", "--cards: unknown rank 'Z'"},
        {"play --rounds 10 --cards A=10 --cards A=10", "--cards is given twice"},
        {"odds --knobs /nonexistent/knobs.json", "--knobs: cannot read /nonexistent/knobs.json"},
        {"play --rounds 10 --knobs /nonexistent/knobs.json", "--knobs: cannot read"},
        {"odds --knobs a.json --knobs b.json", "--knobs is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CommandRun run = runSim(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(SimulatorCommandsTest, HelpPrintsTheUsageAndSucceeds) {
    for (const char* args : {"--help", "-h", "help"}) {
        const CommandRun run = runSim(args);
        EXPECT_EQ(run.status, 0) << args;
        EXPECT_EQ(run.out.rfind("usage: baccarat-sim play", 0), 0u) << args << ": " << run.out;
    }
}

TEST(SimulatorCommandsTest, TheLargestStakesPlayAndReturnExactly) {
    const CommandRun run = runSim("play --rounds 200000 --seed 5 --threads 2 --stake tie=999999999999999999 "
                                  "--stake player=999999999999999999 --stake natural=999999999999999999");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json play = nlohmann::json::parse(run.out);
    EXPECT_EQ(play["rounds"], 200000);
    EXPECT_GT(play["return"]["tie"].get<double>(), 0.5);
}

// The most rounds the simulator plays, all with one outcome, at the largest
// stake on every spot: the credits returned stay inside the decimal's range.
TEST(SimulatorCommandsTest, TheReturnsOfTheMostRoundsAtTheLargestStakesFit) {
    Stakes stakes{};
    stakes.fill(base::MAX_CREDITS);
    for (std::size_t outcome = 0; outcome < RoundOutcome::COUNT; ++outcome) {
        RoundTally tally;
        tally.counts[outcome] = 1'000'000'000;
        tally.rounds = 1'000'000'000;
        EXPECT_NO_THROW((void)tally.returned(stakes)) << outcome;
    }
}

TEST(SimulatorCommandsTest, OddsGiveThePublishedCountsForEightDecks) {
    const CommandRun run = runSim("odds --decks 8");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json odds = nlohmann::json::parse(run.out);
    EXPECT_EQ(odds["decks"], 8);
    EXPECT_EQ(odds["combinations"]["banker"].get<std::int64_t>(), 2'292'252'566'437'888);
    EXPECT_EQ(odds["combinations"]["player"].get<std::int64_t>(), 2'230'518'282'592'256);
    EXPECT_EQ(odds["combinations"]["tie"].get<std::int64_t>(), 475'627'426'473'216);
    EXPECT_EQ(odds["total"].get<std::int64_t>(), 4'998'398'275'503'360);
    for (const std::string& spot : SPOTS) {
        EXPECT_TRUE(odds["probability"][spot].is_number()) << spot;
        EXPECT_TRUE(odds["return"][spot].is_number()) << spot;
    }
    // The natural side bet at the shipped 1.75 to 1 returns 0.9434 a credit.
    EXPECT_EQ(odds["natural_pays"].get<double>(), 1.75);
    EXPECT_NEAR(odds["return"]["natural"].get<double>(), 0.9434, 5e-5);
    // Without --decks the game's shoe of eight is meant.
    EXPECT_EQ(nlohmann::json::parse(runSim("odds").out), odds);
    // Eight decks written out card by card are the same shoe.
    EXPECT_EQ(nlohmann::json::parse(runSim("odds --cards A=32,2=32,3=32,4=32,5=32,6=32,7=32,8=32,9=32,10=32,J=32,"
                                           "Q=32,K=32")
                                        .out),
              odds);
}

// The natural side bet's ratio comes from the knobs document: another document's
// ratio changes its return, a ratio that is not one is said and the default applies.
TEST(SimulatorCommandsTest, TheNaturalRatioComesFromTheKnobs) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baccarat-sim-knobs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* document;
        double pays;
        double natural;  // the exact return of eight decks
        const char* warning;
    };
    const Case cases[] = {
        {R"({"version": 2, "natural_side_bet": {"pays": 9}})", 9, 3.4305, ""},
        {R"({"version": 2, "natural_side_bet": {"pays": "1"}})", 1, 0.6861, ""},
        {R"({"version": 2})", 1.75, 0.9434, ""},
        {R"({"version": 2, "natural_side_bet": {"pays": -1}})", 1.75, 0.9434, "natural_side_bet.pays must be"},
        {R"({"version": 2, "natural_side_bet": {"pays": "lots"}})", 1.75, 0.9434, "natural_side_bet.pays must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const std::filesystem::path file = dir / "knobs.json";
        std::ofstream(file) << c.document;
        const CommandRun odds = runSim("odds --knobs " + file.string());
        ASSERT_EQ(odds.status, 0) << odds.err;
        const nlohmann::json figures = nlohmann::json::parse(odds.out);
        EXPECT_EQ(figures["natural_pays"].get<double>(), c.pays);
        EXPECT_NEAR(figures["return"]["natural"].get<double>(), c.natural, 5e-5);
        EXPECT_NE(odds.err.find(c.warning), std::string::npos) << odds.err;
        const CommandRun play = runSim("play --rounds 1000 --seed 2 --knobs " + file.string());
        ASSERT_EQ(play.status, 0) << play.err;
        EXPECT_EQ(nlohmann::json::parse(play.out)["natural_pays"].get<double>(), c.pays);
    }
    std::filesystem::remove_all(dir);
}

TEST(SimulatorCommandsTest, PlayReportsEveryKeyAndHonoursTheStakes) {
    const CommandRun run = runSim("play --rounds 20000 --seed 3 --threads 2 --stake banker=150 --stake tie=100");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json play = nlohmann::json::parse(run.out);
    EXPECT_EQ(play["rounds"], 20000);
    EXPECT_EQ(play["threads"], 2);
    EXPECT_GE(play["shoes"].get<std::int64_t>(), 2);  // one shoe per thread at least
    EXPECT_GT(play["seconds"].get<double>(), 0.0);
    EXPECT_GT(play["rounds_per_second"].get<double>(), 0.0);
    for (const std::string& spot : SPOTS) EXPECT_TRUE(play["frequency"][spot].is_number()) << spot;
    // Only the staked spots have a return.
    EXPECT_TRUE(play["return"]["player"].is_null());
    EXPECT_TRUE(play["return"]["natural"].is_null());
    EXPECT_TRUE(play["return"]["banker"].is_number());
    EXPECT_TRUE(play["return"]["tie"].is_number());
    // The same seed and threads play the same shoes.
    EXPECT_EQ(nlohmann::json::parse(runSim("play --rounds 20000 --seed 3 --threads 2 --stake banker=150 --stake tie=100")
                                        .out)["frequency"],
              play["frequency"]);
}

namespace {

// Each spot's frequency and return over the played rounds within five standard
// errors of the exact odds.
void expectPlayedRoundsAgreeWithOdds(const nlohmann::json& odds, const CommandRun& run) {
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json play = nlohmann::json::parse(run.out);
    const double rounds = play["rounds"].get<double>();
    ASSERT_EQ(rounds, 1e7);

    // Five standard errors of the mean of one round; each spot's return per
    // round is its payout when it wins, 1 when it is pushed, else 0.
    const auto p = [&](const char* key) { return odds["probability"][key].get<double>(); };
    for (const std::string& spot : SPOTS) {
        SCOPED_TRACE(spot);
        const double probability = odds["probability"][spot].get<double>();
        EXPECT_NEAR(play["frequency"][spot].get<double>(), probability,
                    5 * std::sqrt(probability * (1 - probability) / rounds));
    }
    struct Payout {
        std::string spot;
        double win;
        double winProbability;
        double pushProbability;
    };
    const Payout payouts[] = {
        {"player", 2.0, p("player"), p("tie")},        {"banker", 1.95, p("banker"), p("tie")},
        {"tie", 9.0, p("tie"), 0.0},                   {"player_pair", 11.0, p("player_pair"), 0.0},
        {"banker_pair", 11.0, p("banker_pair"), 0.0},
        {"natural", 1 + odds["natural_pays"].get<double>(), p("natural"), 0.0},
    };
    EXPECT_EQ(play["natural_pays"], odds["natural_pays"]);
    for (const Payout& payout : payouts) {
        SCOPED_TRACE(payout.spot);
        const double mean = odds["return"][payout.spot].get<double>();
        EXPECT_NEAR(mean, payout.win * payout.winProbability + payout.pushProbability, 1e-12);
        const double square = payout.win * payout.win * payout.winProbability + payout.pushProbability;
        EXPECT_NEAR(play["return"][payout.spot].get<double>(), mean, 5 * std::sqrt((square - mean * mean) / rounds));
    }
}

}  // namespace

TEST(SimulatorCommandsTest, TenMillionPlayedRoundsAgreeWithTheExactOdds) {
    // The game's shoe dealt to its end and reshuffled; and a shoe half used,
    // heavy in eights and nines, each round dealt from all of its cards.
    struct Shoe {
        std::string odds;  // the arguments of each command
        std::string play;
    };
    const std::string halfUsed = "--cards A=12,2=10,3=9,4=14,5=11,6=16,7=15,8=28,9=30,10=13,J=17,Q=20,K=13";
    const Shoe shoes[] = {{"--decks 8", ""}, {halfUsed, halfUsed}};
    for (const Shoe& shoe : shoes) {
        SCOPED_TRACE(shoe.odds);
        expectPlayedRoundsAgreeWithOdds(nlohmann::json::parse(runSim("odds " + shoe.odds).out),
                                        runSim("play --rounds 10000000 --seed 11 --threads 8 " + shoe.play));
    }
}
