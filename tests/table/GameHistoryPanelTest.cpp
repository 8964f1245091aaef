#include "table/GameHistoryPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "table/RoadSequence.h"
#include "table/RoadsJson.h"

namespace {

class GameHistoryPanelTest : public testing::Test {
protected:
    void SetUp() override { SavedShoe::shared().clear(); }
    void TearDown() override { SavedShoe::shared().clear(); }

    GameHistoryPanel& makePanel(const char* name = "GameHistoryPanel") {
        return engine.createObject(name)->addComponent<GameHistoryPanel>();
    }
    static void play(GameHistoryPanel& panel, std::string_view sequence) {
        for (const RoadRound& round : roadtest::rounds(sequence))
            panel.gameHistoryEntry(round.result, round.isNaturalWin, round.isPlayerPair, round.isBankerPair);
    }

    base::LogCapture quiet;  // the roads log every scroll and tail reset
    engine::Engine engine;
};

// Every mark has exactly one live child under its road's parent, named after its
// sprite and sitting at its cell; after the frame's destruction nothing else is left.
void expectMirrors(GameHistoryPanel& panel, const std::string& where) {
    const GameHistory& history = panel.history();
    struct Road {
        const RoadSpriteMirror& mirror;
        std::vector<RoadSprite> layout;
    };
    const std::vector<Road> roads = {
        {panel.beadPlateSprites(), RoadSpriteLayout::beads(history.beadPlate())},
        {panel.beadplateNWSprites(), RoadSpriteLayout::beadNaturalMarkers(history.beadPlate())},
        {panel.bigRoadSprites(), RoadSpriteLayout::bigRoadCircles(history.bigRoad())},
        {panel.bigRoadDrawPairNWSprites(), RoadSpriteLayout::bigRoadDrawPairNatural(history.bigRoad())},
        {panel.BEBSprites(), RoadSpriteLayout::derivedRoad(history.bigEyeBoy(), GameHistory::BIG_EYE_BOY)},
        {panel.smallRoadSprites(), RoadSpriteLayout::derivedRoad(history.smallRoad(), GameHistory::SMALL_ROAD)},
        {panel.cockroachSprites(), RoadSpriteLayout::derivedRoad(history.cockroach(), GameHistory::COCKROACH)},
    };
    for (std::size_t r = 0; r < roads.size(); ++r) {
        const auto& entries = roads[r].mirror.entries();
        ASSERT_EQ(entries.size(), roads[r].layout.size()) << where << " road " << r;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const engine::GameObject* object = entries[i].object.get();
            ASSERT_NE(object, nullptr) << where << " road " << r;
            ASSERT_FALSE(object->isMarkedForDestroy()) << where << " road " << r;
            EXPECT_EQ(object->name(), roads[r].layout[i].sprite) << where << " road " << r;
            const engine::Vec3 at = object->transform().localPosition();
            EXPECT_EQ(at.x, roads[r].layout[i].position.x) << where << " road " << r;
            EXPECT_EQ(at.y, roads[r].layout[i].position.y) << where << " road " << r;
        }
    }
    const auto children = [](const engine::WeakRef<engine::GameObject>& parent) {
        std::size_t live = 0;
        for (std::size_t i = 0; i < parent->childCount(); ++i) live += !parent->child(i)->isMarkedForDestroy();
        return live;
    };
    EXPECT_EQ(children(panel.beadPlateParent), panel.beadPlateSprites().size() + panel.beadplateNWSprites().size())
        << where;
    EXPECT_EQ(children(panel.bigRoadParent),
              panel.bigRoadSprites().size() + panel.bigRoadDrawPairNWSprites().size())
        << where;
    EXPECT_EQ(children(panel.BigEyeBoyParent), panel.BEBSprites().size()) << where;
    EXPECT_EQ(children(panel.smallRoadParent), panel.smallRoadSprites().size()) << where;
    EXPECT_EQ(children(panel.cockroachParent), panel.cockroachSprites().size()) << where;
}

TEST_F(GameHistoryPanelTest, SpritesFollowTheMarksThroughTrimsScrollsAndTails) {
    GameHistoryPanel& panel = makePanel();
    const std::string shoe = "TTBpnBBPPbTBBBBBBBBB" + roadtest::repeat("BP", 20) + roadtest::repeat("B", 40) +
                             roadtest::repeat("PPBT", 30);
    int round = 0;
    for (const RoadRound& r : roadtest::rounds(shoe)) {
        panel.gameHistoryEntry(r.result, r.isNaturalWin, r.isPlayerPair, r.isBankerPair);
        ++round;
        ASSERT_NO_FATAL_FAILURE(expectMirrors(panel, "round " + std::to_string(round)));
        if (round % 7 == 0) engine.frame();
    }
    engine.frame();
    // Destroyed children are gone now, not only marked.
    EXPECT_EQ(panel.beadPlateParent->childCount(),
              panel.beadPlateSprites().size() + panel.beadplateNWSprites().size());
    EXPECT_EQ(panel.bigRoadParent->childCount(),
              panel.bigRoadSprites().size() + panel.bigRoadDrawPairNWSprites().size());
}

TEST_F(GameHistoryPanelTest, APanelMadeAgainReplaysTheSavedShoe) {
    GameHistoryPanel& first = makePanel("first");
    play(first, "TBBPPnBBBPpPBb" + roadtest::repeat("BPPB", 25));
    const nlohmann::json shown = roadsToJson(first.history());
    const std::size_t saved = SavedShoe::shared().size();
    engine::GameObject::destroy(&first.gameObject());
    engine.frame();

    GameHistoryPanel& again = makePanel("again");
    again.gameHistoryResume();
    EXPECT_EQ(roadsToJson(again.history()), shown);
    EXPECT_EQ(SavedShoe::shared().size(), saved);  // nothing saved twice
    expectMirrors(again, "replayed");
}

TEST_F(GameHistoryPanelTest, ResetClearsRoadsCountersIconsAndTheSavedShoe) {
    GameHistoryPanel& panel = makePanel();
    engine::GameObject* icons = engine.createObject("icons");
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) {
        panel.predictiveSpritesBanker[i] = icons->createChild("banker" + std::to_string(i))->weak();
        panel.predictiveSpritesPlayer[i] = icons->createChild("player" + std::to_string(i))->weak();
        panel.predictiveSpritesBanker[i]->setActive(false);
        panel.predictiveSpritesPlayer[i]->setActive(false);
    }
    play(panel, "BBPPBBBPPn");
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) EXPECT_TRUE(panel.predictiveSpritesBanker[i]->activeSelf());
    EXPECT_EQ(panel.predictionBankerSprite(0), "blue_circle");
    EXPECT_EQ(panel.predictionPlayerSprite(0), "red_circle");
    EXPECT_EQ(panel.predictionBankerSprite(1), "red_dot");
    EXPECT_EQ(panel.predictionPlayerSprite(2), "blue_slash");

    panel.resetBoard();
    EXPECT_EQ(panel.bWins() + panel.pWins() + panel.draws() + panel.nWins(), 0);
    EXPECT_EQ(SavedShoe::shared().size(), 0u);
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) {
        EXPECT_FALSE(panel.predictiveSpritesBanker[i]->activeSelf());
        EXPECT_FALSE(panel.predictiveSpritesPlayer[i]->activeSelf());
        EXPECT_EQ(panel.predictionBankerSprite(i), "");
    }
    engine.frame();
    EXPECT_EQ(panel.beadPlateParent->childCount(), 0u);
    EXPECT_EQ(panel.bigRoadParent->childCount(), 0u);
    EXPECT_EQ(panel.BigEyeBoyParent->childCount(), 0u);
    expectMirrors(panel, "after reset");
}

TEST_F(GameHistoryPanelTest, ButtonsOpenAndCloseOnlyWhileUnlocked) {
    GameHistoryPanel& panel = makePanel();
    panel.setLocked(true);
    EXPECT_TRUE(panel.sendMessage("historyBtnClicked"));
    EXPECT_FALSE(panel.isPanelOut());
    panel.setLocked(false);
    panel.sendMessage("historyBtnClicked");
    EXPECT_TRUE(panel.isPanelOut());
    panel.setLocked(true);
    panel.onCloseButton();
    panel.historyBtnClicked();
    EXPECT_TRUE(panel.isPanelOut());
    EXPECT_TRUE(panel.getLocked());
    panel.setLocked(false);
    panel.historyBtnClicked();
    EXPECT_FALSE(panel.isPanelOut());
    panel.historyBtnClicked();
    panel.onCloseButton();
    panel.onCloseButton();
    EXPECT_FALSE(panel.isPanelOut());
}

TEST_F(GameHistoryPanelTest, RoundFlowResultCodesLandAsTheirResults) {
    GameHistoryPanel& panel = makePanel();
    panel.gameHistoryEntry(ResultCode::PLAYER, false, false, false);
    panel.gameHistoryEntry(ResultCode::DRAW, true, false, false);
    panel.gameHistoryEntry(ResultCode::BANKER, false, false, true);
    EXPECT_EQ(panel.pWins(), 1);
    EXPECT_EQ(panel.draws(), 1);
    EXPECT_EQ(panel.bWins(), 1);
    EXPECT_EQ(panel.nWins(), 1);
    EXPECT_EQ(SavedShoe::shared().savedResult,
              (std::vector{RoadResult::PLAYER, RoadResult::DRAW, RoadResult::BANKER}));
    EXPECT_EQ(SavedShoe::shared().savedIsBankerPair, (std::vector{false, false, true}));
}

}  // namespace
