/*
 * Rounds written as letter sequences are played into a history panel, and the scene objects it
 * builds are compared with the layout computed from its own history. Destroyed marks stay in the
 * scene until a frame runs, so the checks tell marked children from live ones. The rounds are also
 * kept in a static saved shoe that outlives a panel, which is how a new one can replay them.
 * Further tests cover counters, prediction icons, the sliding panel and the result codes it
 * accepts.
 */
#include "table/GameHistoryPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "rules/RoadSequence.h"
#include "rules/RoadsJson.h"

namespace {

class GameHistoryPanelTest : public testing::Test {
protected:
    // The saved shoe is static, so rounds from one test would otherwise turn up in the next one's
    // replay and size checks.
    void SetUp() override { GameHistoryPanel::savedShoe().clear(); }
    void TearDown() override { GameHistoryPanel::savedShoe().clear(); }

    // The engine owns the panel, so the reference is good only until its object is destroyed.
    GameHistoryPanel& makePanel(const char* name = "GameHistoryPanel") {
        return engine.createObject(name)->addComponent<GameHistoryPanel>();
    }
    static void play(GameHistoryPanel& panel, std::string_view sequence) {
        for (const RoadRound& round : roadtest::rounds(sequence))
            panel.gameHistoryEntry(round.result, round.isNaturalWin, round.isPlayerPair, round.isBankerPair);
    }

    // Declared before the engine, so it is still capturing while the engine and its panels are
    // torn down.
    base::LogCapture quiet;  // the roads log every scroll and tail reset
    engine::Engine engine;
};

// Every mark has exactly one live child under its road's parent, named after its
// sprite and sitting at its cell; after the frame's destruction nothing else is left.
void expectMirrors(GameHistoryPanel& panel, const std::string& where) {
    const GameHistory& history = panel.history();
    // The mirror is the panel's own, held by reference; the layout is computed afresh from the
    // history on each call. The comparison shows that the scene agrees with the layout, not that
    // the layout itself is right.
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
        // Must stop here on a mismatch, as the loop below uses one index for both lists. A failed
        // ASSERT only leaves this function, so a caller that must stop too has to check for it.
        ASSERT_EQ(entries.size(), roads[r].layout.size()) << where << " road " << r;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The entry refers to its object weakly: null means the object is gone although its
            // entry remains, and a marked one would vanish at the next frame.
            const engine::GameObject* object = entries[i].object.get();
            ASSERT_NE(object, nullptr) << where << " road " << r;
            ASSERT_FALSE(object->isMarkedForDestroy()) << where << " road " << r;
            EXPECT_EQ(object->name(), roads[r].layout[i].sprite) << where << " road " << r;
            const engine::ui::Sprite* sprite = entries[i].sprite.get();
            ASSERT_NE(sprite, nullptr) << where << " road " << r;
            // Compares addresses: the sprite remembered in the entry must be the component on this
            // very object, not one left over from another mark.
            ASSERT_EQ(object->getComponent<engine::ui::Sprite>(), sprite) << where << " road " << r;
            EXPECT_EQ(sprite->atlasName(), "ui") << where;
            EXPECT_EQ(sprite->spriteName(), roads[r].layout[i].sprite) << where << " road " << r;
            // One scale serves as both width and height, so marks are square.
            EXPECT_EQ(sprite->width(), roads[r].layout[i].scale) << where << " road " << r;
            EXPECT_EQ(sprite->height(), roads[r].layout[i].scale) << where << " road " << r;
            EXPECT_EQ(sprite->depth(), roads[r].layout[i].depth) << where << " road " << r;
            const RoadColour& colour = roads[r].layout[i].colour;
            EXPECT_EQ(sprite->color(), (engine::Color{colour.r, colour.g, colour.b, colour.a})) << where;
            const engine::Vec3 at = object->transform().localPosition();
            // Compared exactly, without tolerance, because the position should be carried over
            // from the layout unchanged.
            EXPECT_EQ(at.x, roads[r].layout[i].position.x) << where << " road " << r;
            EXPECT_EQ(at.y, roads[r].layout[i].position.y) << where << " road " << r;
        }
    }
    // Counts only children not marked for destruction, since a removed mark stays attached to its
    // parent until the frame ends.
    const auto children = [](const engine::WeakRef<engine::GameObject>& parent) {
        std::size_t live = 0;
        for (std::size_t i = 0; i < parent->childCount(); ++i) live += !parent->child(i)->isMarkedForDestroy();
        return live;
    };
    // Two mirrors share this parent, so their sizes are added. The entry checks above can't see an
    // object the panel has lost track of; here it would show up as one child too many.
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
    // After a mixed opening, the sequence alternates forty results, which opens a new big road
    // column each time, then runs forty Bankers in a row for a long tail, and ends with 120
    // results that mix ties into short runs.
    const std::string shoe = "TTBpnBBPPbTBBBBBBBBB" + roadtest::repeat("BP", 20) + roadtest::repeat("B", 40) +
                             roadtest::repeat("PPBT", 30);
    int round = 0;
    for (const RoadRound& r : roadtest::rounds(shoe)) {
        panel.gameHistoryEntry(r.result, r.isNaturalWin, r.isPlayerPair, r.isBankerPair);
        ++round;
        // Stops at the first round that goes wrong; otherwise a single bad mark would be reported
        // again for the rounds after it.
        ASSERT_NO_FATAL_FAILURE(expectMirrors(panel, "round " + std::to_string(round)));
        // A frame runs only every seventh round, so the comparison is made both with removed marks
        // still waiting for destruction and just after they have gone.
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
    // The snapshot is a value of its own, needed because the first panel and its history are
    // destroyed before the comparison.
    const nlohmann::json shown = roadsToJson(first.history());
    const std::size_t saved = GameHistoryPanel::savedShoe().size();
    engine::GameObject::destroy(&first.gameObject());
    // Destruction takes effect with the frame, so the second panel is made when the first is
    // really gone and only the static shoe links them.
    engine.frame();

    GameHistoryPanel& again = makePanel("again");
    // Resuming runs the saved rounds through the new panel. If it saved them as it went, the shoe
    // would grow with each resume, hence the size check.
    again.gameHistoryResume();
    EXPECT_EQ(roadsToJson(again.history()), shown);
    EXPECT_EQ(GameHistoryPanel::savedShoe().size(), saved);  // nothing saved twice
    expectMirrors(again, "replayed");
}

TEST_F(GameHistoryPanelTest, CountersIconsAndTheirResetFollowTheShoe) {
    GameHistoryPanel& panel = makePanel();
    engine::GameObject* hud = engine.createObject("hud");
    const auto label = [&](const char* name) {
        return engine::WeakRef<engine::ui::Label>(&hud->createChild(name)->addComponent<engine::ui::Label>());
    };
    // Labels and icons are attached before the first frame, because that is when the panel starts
    // and brings them to their empty state.
    panel.bankerWinsLabel = label("banker");
    panel.playerWinsLabel = label("player");
    panel.drawsLabel = label("draws");
    panel.naturalWinsLabel = label("naturals");
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) {
        for (auto* icons : {&panel.predictiveSpritesBanker, &panel.predictiveSpritesPlayer}) {
            engine::GameObject* icon = hud->createChild("icon");
            (*icons)[i] = engine::WeakRef<engine::ui::Sprite>(&icon->addComponent<engine::ui::Sprite>());
        }
    }
    engine.frame();  // the panel starts: no results yet, so every icon hides
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i)
        EXPECT_FALSE(panel.predictiveSpritesBanker[i]->gameObject().activeSelf());
    EXPECT_EQ(panel.bankerWinsLabel->text(), "0");

    // Five B, four P and one T make ten rounds. The n marks a natural on a round and isn't a round
    // itself, so naturals reach 1 while the wins stay at 5 and 4.
    play(panel, "BBPPBBBPPn T");
    EXPECT_EQ(panel.bankerWinsLabel->text(), "5");
    EXPECT_EQ(panel.playerWinsLabel->text(), "4");
    EXPECT_EQ(panel.drawsLabel->text(), "1");
    EXPECT_EQ(panel.naturalWinsLabel->text(), "1");
    // Big eye boy: Banker blue; small road and cockroach: Banker red (see the road tests).
    const char* banker[] = {"blue_circle", "red_dot", "red_slash"};
    // For each derived road the Player's prediction has the opposite colour to the Banker's, in
    // the same shape.
    const char* player[] = {"red_circle", "blue_dot", "blue_slash"};
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) {
        EXPECT_TRUE(panel.predictiveSpritesBanker[i]->gameObject().activeSelf()) << i;
        EXPECT_TRUE(panel.predictiveSpritesPlayer[i]->gameObject().activeSelf()) << i;
        EXPECT_EQ(panel.predictiveSpritesBanker[i]->spriteName(), banker[i]);
        EXPECT_EQ(panel.predictiveSpritesPlayer[i]->spriteName(), player[i]);
        EXPECT_EQ(panel.predictiveSpritesPlayer[i]->atlasName(), "ui");
    }

    // Counters, labels, icons and the saved shoe are cleared within the call, while the mark
    // objects leave their parents only after the next frame.
    panel.resetBoard();
    EXPECT_EQ(panel.bWins() + panel.pWins() + panel.draws() + panel.nWins(), 0);
    EXPECT_EQ(panel.bankerWinsLabel->text(), "0");
    EXPECT_EQ(panel.naturalWinsLabel->text(), "0");
    EXPECT_EQ(GameHistoryPanel::savedShoe().size(), 0u);
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) {
        EXPECT_FALSE(panel.predictiveSpritesBanker[i]->gameObject().activeSelf());
        EXPECT_FALSE(panel.predictiveSpritesPlayer[i]->gameObject().activeSelf());
    }
    engine.frame();
    EXPECT_EQ(panel.beadPlateParent->childCount(), 0u);
    EXPECT_EQ(panel.bigRoadParent->childCount(), 0u);
    EXPECT_EQ(panel.BigEyeBoyParent->childCount(), 0u);
    expectMirrors(panel, "after reset");
}

TEST_F(GameHistoryPanelTest, ButtonsSlideThePanelOnlyWhileUnlocked) {
    GameHistoryPanel& panel = makePanel();
    auto& slide = panel.gameObject().addComponent<engine::TweenPosition>();
    slide.from = {0, -400, 0};
    slide.to = {0, 0, 0};
    slide.duration = 0.3;
    auto& grow = panel.gameObject().addComponent<engine::TweenScale>();
    grow.from = {0.5f, 0.5f, 1};
    grow.to = {1, 1, 1};
    grow.duration = 0.3;
    // Both tweens are held through their common base, so the panel can play position and scale
    // forward or back together.
    panel.twnPos = engine::WeakRef<engine::Tween>(&slide);
    panel.twnScale = engine::WeakRef<engine::Tween>(&grow);

    panel.setLocked(true);
    // The result is true even though the panel stays put: the message found its method, and the
    // lock is applied inside it.
    EXPECT_TRUE(panel.sendMessage("historyBtnClicked"));
    EXPECT_FALSE(panel.isPanelOut());
    EXPECT_FALSE(slide.isPlaying());
    panel.setLocked(false);
    panel.sendMessage("historyBtnClicked");
    EXPECT_TRUE(panel.isPanelOut());
    EXPECT_TRUE(slide.isPlaying() && slide.isForward());
    EXPECT_TRUE(grow.isPlaying() && grow.isForward());
    // Outlasts the 0.3 second tweens, so the panel is at its end position and not on the way.
    engine.advance(0.5);
    EXPECT_EQ(panel.transform().localPosition(), (engine::Vec3{0, 0, 0}));
    // The lock also holds an open panel open: neither the close button nor the history button
    // starts a tween.
    panel.setLocked(true);
    panel.onCloseButton();
    panel.historyBtnClicked();
    EXPECT_TRUE(panel.isPanelOut());
    EXPECT_TRUE(panel.getLocked());
    EXPECT_FALSE(slide.isPlaying());
    panel.setLocked(false);
    panel.historyBtnClicked();
    EXPECT_FALSE(panel.isPanelOut());
    EXPECT_FALSE(slide.isForward());
    engine.advance(0.5);
    EXPECT_EQ(panel.transform().localPosition(), (engine::Vec3{0, -400, 0}));
    panel.historyBtnClicked();
    engine.advance(0.5);
    panel.onCloseButton();
    EXPECT_FALSE(slide.isForward());
    EXPECT_FALSE(grow.isForward());
    // The close button only closes, while the history button toggles. A second press, here with
    // the panel still sliding back, must not bring it out again.
    panel.onCloseButton();
    EXPECT_FALSE(panel.isPanelOut());
    engine.advance(0.5);
    EXPECT_EQ(panel.transform().localScale(), (engine::Vec3{0.5f, 0.5f, 1}));
}

// The values passed are ResultCode, while the shoe holds RoadResult, so this pins the mapping
// between the two. The natural is put on the draw, which shows that naturals are counted whatever
// the result.
TEST_F(GameHistoryPanelTest, RoundFlowResultCodesLandAsTheirResults) {
    GameHistoryPanel& panel = makePanel();
    panel.gameHistoryEntry(ResultCode::PLAYER, false, false, false);
    panel.gameHistoryEntry(ResultCode::DRAW, true, false, false);
    panel.gameHistoryEntry(ResultCode::BANKER, false, false, true);
    EXPECT_EQ(panel.pWins(), 1);
    EXPECT_EQ(panel.draws(), 1);
    EXPECT_EQ(panel.bWins(), 1);
    EXPECT_EQ(panel.nWins(), 1);
    EXPECT_EQ(GameHistoryPanel::savedShoe().savedResult,
              (std::vector{RoadResult::PLAYER, RoadResult::DRAW, RoadResult::BANKER}));
    // The saved shoe keeps parallel lists with one entry per round, so rounds without a pair must
    // store false to keep the indices in step.
    EXPECT_EQ(GameHistoryPanel::savedShoe().savedIsBankerPair, (std::vector{false, false, true}));
}

}  // namespace
