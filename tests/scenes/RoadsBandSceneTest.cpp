// The roads band of the portrait table against the history panel it mirrors:
// the same marks in the same cells through a long shoe (the plate trimmed by a
// column, the big road scrolled past its last column, tails, ties, pairs and
// naturals), the saved shoe replayed when the table starts again in the same
// process, and a new shoe that empties both.
#include "scenes/RoadsBandScene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/App.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "rules/RoadsJson.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"
#include "table/Baccarat.h"
#include "table/GameHistoryPanel.h"

namespace {

using nlohmann::json;

struct RoadsBandSceneTest : ::testing::Test {
    engine::ScopedPrefs prefs;
    base::LogCapture log;
    engine::Engine engine;

    // A tall phone upright, where the band shows.
    RoadsBandSceneTest() {
        // A player past the tutorial, which would hold the first deal.
        engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
        engine.screen().setSize(1080, 2400);
        registerScenes(engine);
        load();
    }

    void load() {
        engine.sceneManager().loadScene(GameScene::INDEX);
        engine.runFrames(2);
    }

    GameHistoryPanel& panel() { return *GameScene::lastBuilt().history; }
    Baccarat& table() { return *GameScene::lastBuilt().table->getComponent<Baccarat>(); }

    void expectBandIsThePanel(const std::string& when) {
        const json band = RoadsBandScene::report(engine);
        const json roads = roadsToJson(panel().history());
        ASSERT_TRUE(band.is_object()) << when;
        EXPECT_EQ(band["shown"], true) << when;
        EXPECT_EQ(band["beads"], roads["bead_plate"]) << when;
        EXPECT_EQ(band["bead_naturals"], roads["bead_naturals"]) << when;
        EXPECT_EQ(band["big_road"], roads["big_road"]) << when;
    }

    // Once the table unlocks: a Banker stake dealt and settled, back to betting.
    void playOneRound() {
        Baccarat& t = table();
        for (int i = 0; i < 60 * 15 && t.isGameLocked(); ++i) engine.frame();
        App::Player()->SetCredits(100'000);
        const int before = t.roundsSettled();
        t.betBankerClicked();
        engine.runFrames(10);
        t.dealButtonPressed();
        for (int i = 0; i < 60 * 30 && (t.roundsSettled() == before || t.bets().isBettingDisabled); ++i) engine.frame();
        ASSERT_GT(t.roundsSettled(), before);
    }
};

// One round of a shoe as a letter: B Banker, P Player, T tie; lower case with a
// natural, and every fifth round with both pairs.
void enter(GameHistoryPanel& panel, char round, int index) {
    const char upper = static_cast<char>(round & ~0x20);
    const RoadResult result = upper == 'B' ? RoadResult::BANKER : upper == 'P' ? RoadResult::PLAYER : RoadResult::DRAW;
    const bool pairs = index % 5 == 4;
    panel.gameHistoryEntry(result, round != upper, pairs, pairs);
}

}  // namespace

TEST_F(RoadsBandSceneTest, HoldsThePanelsMarksThroughALongShoe) {
    // Ties first, a dragon tail of nine, then alternating results: more than 84
    // rounds (the plate drops a column) and more than 30 columns (the big road scrolls).
    std::string shoe = "TTbBBBBBBBBpPTPb";
    for (int i = 0; i < 50; ++i) shoe += i % 7 == 3 ? "Tp" : (i % 2 ? "P" : "b");
    shoe += "BBBPPPTBPBPpB";
    ASSERT_GT(shoe.size(), 84u);
    for (std::size_t i = 0; i < shoe.size(); ++i) {
        enter(panel(), shoe[i], static_cast<int>(i));
        expectBandIsThePanel("after " + shoe.substr(0, i + 1));
        if (HasFatalFailure() || HasFailure()) return;
    }
    const json band = RoadsBandScene::report(engine);
    EXPECT_LT(band["bead_count"].get<int>(), static_cast<int>(shoe.size())) << "the plate dropped its oldest column";
    EXPECT_EQ(band["columns"], 30) << "the big road shows its full width";
}

TEST_F(RoadsBandSceneTest, ReplaysTheShoeWhenTheTableStartsAgainAndEmptiesForANewShoe) {
    playOneRound();
    for (int i = 0; i < 8; ++i) enter(panel(), "BPPTbBpB"[i], i);
    expectBandIsThePanel("before the table starts again");
    const json before = RoadsBandScene::report(engine);
    ASSERT_EQ(before["bead_count"], 9);

    // The same shoe goes on in a table made again: its saved rounds are replayed into the band.
    load();
    playOneRound();
    expectBandIsThePanel("after the table started again");
    EXPECT_EQ(RoadsBandScene::report(engine)["bead_count"], 10);

    // The shoe runs low: the round that leaves six cards or fewer brings a new shoe, and an empty band.
    while (Baccarat::totalCards() > 10) Baccarat::deck().draw();
    playOneRound();
    const json band = RoadsBandScene::report(engine);
    EXPECT_EQ(band["bead_count"], 0);
    EXPECT_EQ(band["columns"], 0);
    expectBandIsThePanel("after a new shoe");
    playOneRound();
    expectBandIsThePanel("after the new shoe's first round");
    EXPECT_EQ(RoadsBandScene::report(engine)["bead_count"], 1);
}
