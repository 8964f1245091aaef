// The natural side bet's ratio, a tuning value, as the player meets it: the
// felt's caption, the odds window and what a natural pays all follow the knobs
// document the game ships (or one tuned differently).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "base/Decimal.h"
#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Plays the natural side bet under several pay ratios and checks that the felt, the odds window
// and the credits follow each one. A Tuning holds the ratio as the document writes it, the
// captions expected from it and the same ratio as a Decimal for the arithmetic. For a changed
// ratio the fixture builds a tuned copy of the data folder and names it in BACCARAT_DATA_DIR,
// which has to happen before the test body creates its Game.
struct Tuning {
    const char* name;
    const char* pays;  // the knob as written, or null for the shipped document
    const char* caption;
    const char* oddsCaption;
    // Winnings per unit staked, without the stake itself; Decimal(175, 2) is 1.75.
    base::Decimal toOne;
};

class NaturalBetHeadlessTest : public ::testing::TestWithParam<Tuning> {
protected:
    NaturalBetHeadlessTest() : dir(fs::temp_directory_path() / ("baccarat-natural-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (GetParam().pays == nullptr) return;
        // The shipped documents with one knob changed, beside the built fonts.
        const fs::path data = dir / "data";
        fs::copy(BACCARAT_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
        // This throws if the copied folder already has an entry named fonts.
        fs::create_directory_symlink(fs::path(BACCARAT_BUILD_DATA_DIR) / "fonts", data / "fonts");
        std::ifstream in(data / "knobs.json");
        json knobs = json::parse(in);
        // Parsing the text keeps its JSON type, so 9 goes in as a number and "2.5" as a string.
        knobs["natural_side_bet"]["pays"] = json::parse(GetParam().pays);
        // The old document is already parsed, so emptying the file loses nothing; the temporary
        // stream closes at the end of the statement, leaving the file complete for the game.
        std::ofstream(data / "knobs.json") << knobs.dump(2);
        ::setenv("BACCARAT_DATA_DIR", data.c_str(), 1);
    }
    ~NaturalBetHeadlessTest() override {
        ::unsetenv("BACCARAT_DATA_DIR");
        // Removes the fonts link itself, not the folder it points to.
        fs::remove_all(dir);
    }

    fs::path dir;
};

TEST_P(NaturalBetHeadlessTest, TheFeltTheOddsAndTheSettlementReadTheKnob) {
    const Tuning& tuning = GetParam();
    Game game({"--headless", "--data-dir", (dir / "record").string(), "--seed", "21", "--utc",
               "2024-03-01T12:00:00Z"});
    ASSERT_TRUE(game.started());
    game.passLaunchScreens();

    EXPECT_EQ(game.send("find NaturalPays")["labels"], json::array({tuning.caption}));
    EXPECT_EQ(game.send("find Row5Pays")["labels"], json::array({tuning.oddsCaption}));

    // Rounds with a natural side stake until one comes with a natural.
    bool paid = false;
    for (int round = 0; round < 12 && !paid; ++round) {
        json s = game.advanceUntil(
            [](const json& st) { return st["betting_disabled"] == false && st["window"].is_null() && st["ad"].is_null(); },
            12);
        ASSERT_EQ(game.send("tap SideBetButton")["object"], "SideBetButton") << s.dump();
        game.send("advance 0.5");
        ASSERT_EQ(game.send("tap SideBetFlyout4")["object"], "SideBetFlyout4");
        game.send("advance 0.3");
        s = game.state();
        const base::Decimal stake = *base::Decimal::parse(s["stakes"]["natural"].get<std::string>());
        ASSERT_GT(stake, base::Decimal()) << s["stakes"].dump();
        // Read before the deal, when the credits still include the stake; the balance check below
        // therefore subtracts it.
        const base::Decimal before = *base::Decimal::parse(s["credits"].get<std::string>());
        ASSERT_EQ(game.send("tap DealButton")["object"], "DealButton");
        game.send("advance 0.2");
        if (!game.state()["ad"].is_null()) game.send("tap AdClose");
        // The state here dates from before the deal, so with 3 beads on the plate the round is
        // settled at 4.
        const std::size_t settled = s["roads"]["bead_plate"].size() + 1;
        s = game.advanceUntil([&](const json& st) { return st["roads"]["bead_plate"].size() == settled; }, 12, 0.1);
        ASSERT_EQ(s["roads"]["bead_plate"].size(), settled);
        const base::Decimal winnings = *base::Decimal::parse(s["last_round"]["winnings"].get<std::string>());
        if (s["last_round"]["natural"] == true) {
            // A win returns the stake too, and the fraction is cut from the sum: a stake of 5 at
            // 1.75 gives 5 + 8.75 = 13.75, paid as 13.
            EXPECT_EQ(winnings, (stake + stake * tuning.toOne).truncate()) << "stake " << stake.toString();
            paid = true;
        } else {
            EXPECT_EQ(winnings, base::Decimal()) << "a lost natural stake pays nothing";
        }
        // With 1000 credits, a stake of 100 and a natural at 1.75, this expects 1000 - 100 + 275 =
        // 1175.
        EXPECT_EQ(*base::Decimal::parse(game.state()["credits"].get<std::string>()), before - stake + winnings);
        // A level-up or a gift may follow; close it for the next round.
        for (const char* close : {"LevelUpPopupCollect", "FeaturePopupClose", "GrantedCollect"}) {
            // The answers to these taps are not checked, as a popup may well not be there.
            game.send("advance 3");
            game.send(std::string("tap ") + close);
        }
    }
    // Without this, twelve lost stakes would pass with the ratio's payout untested.
    EXPECT_TRUE(paid) << "no natural in twelve rounds";
}

INSTANTIATE_TEST_SUITE_P(
    Knobs, NaturalBetHeadlessTest,
    ::testing::Values(Tuning{"Shipped", nullptr, "PAYS 1.75 TO 1", "1.75 to 1", base::Decimal(175, 2)},
                      Tuning{"NineToOne", "9", "PAYS 9 TO 1", "9 to 1", base::Decimal(9)},
                      Tuning{"TwoAndAHalfAsText", "\"2.5\"", "PAYS 2.5 TO 1", "2.5 to 1", base::Decimal(25, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
