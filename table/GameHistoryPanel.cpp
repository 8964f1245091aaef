/*
 * Feeds settled rounds into the road rules and redraws the panel from what they hold. A round is
 * saved to the process-wide shoe, entered in the bead plate and then in the big road, whose
 * refresh redraws all five roads, the counters and the predictions. Sprites are synced from the
 * layout of the whole road, so replaying a saved shoe needs one refresh at the end. Listeners are
 * told after the sprites are up to date.
 */
#include "table/GameHistoryPanel.h"

#include <string>

#include "table/RoadSpriteLayout.h"

namespace {

// An icon with a sprite name shows it; with none it is hidden.
void showIcon(engine::ui::Sprite* icon, std::string_view spriteName, const std::string& atlas) {
    if (icon == nullptr) return;
    if (!spriteName.empty()) {
        icon->setAtlasName(atlas);
        icon->setSpriteName(std::string(spriteName));
    }
    // A hidden icon keeps its last sprite name, so the prediction arrays, not the icon, tell what
    // is shown.
    icon->gameObject().setActive(!spriteName.empty());
}

}  // namespace

const engine::MessageTable& GameHistoryPanel::messages() const {
    return engine::MessageTable::of<GameHistoryPanel>(Component::messages(), [](auto& t) {
        t.handle("historyBtnClicked", &GameHistoryPanel::historyBtnClicked);
    });
}

// Draws no roads: saved rounds appear only once gameHistoryResume is called.
void GameHistoryPanel::start() {
    ensureParents();
    refreshCounters();
    refreshPredictions();
}

void GameHistoryPanel::ensureParents() {
    roadParent(beadPlateParent, "BeadPlate");
    roadParent(bigRoadParent, "BigRoad");
    roadParent(BigEyeBoyParent, "BigEyeBoy");
    roadParent(smallRoadParent, "SmallRoad");
    roadParent(cockroachParent, "Cockroach");
}

// A parent that is already set is kept, so repeated calls make no second child and every refresh
// can call ensureParents first.
engine::GameObject* GameHistoryPanel::roadParent(engine::WeakRef<engine::GameObject>& parent, const char* name) {
    if (!parent) parent = gameObject().createChild(name)->weak();
    return parent.get();
}

// Saving comes first, so the shoe already holds the round when listeners run. They run twice for
// each round: once after the bead plate, when the big road does not have the round yet, and again
// after the full refresh.
void GameHistoryPanel::gameHistoryEntry(resultType result, bool isNaturalWin, bool isPlayerPair,
                                        bool isBankerPair) {
    savedShoe().append(RoadRound{result, isNaturalWin, isPlayerPair, isBankerPair});
    beadPlateEntry(result, isNaturalWin);
    bigRoadEntry(result, isNaturalWin, isPlayerPair, isBankerPair);
}

void GameHistoryPanel::gameHistoryEntry(ResultCode result, bool isNaturalWin, bool isPlayerPair,
                                        bool isBankerPair) {
    // The conversion goes by number, so ResultCode and RoadResult must keep equal values for equal
    // results.
    gameHistoryEntry(static_cast<resultType>(static_cast<int>(result)), isNaturalWin, isPlayerPair, isBankerPair);
}

// Replays into the rules directly instead of through gameHistoryEntry, which would save every
// round a second time and notify for each one.
void GameHistoryPanel::gameHistoryResume() {
    savedShoe().replayInto(history_);
    refreshRoads();
}

// Updates only the bead plate and the counters. The predictions wait for the big road entry, which
// refreshes them.
void GameHistoryPanel::beadPlateEntry(resultType result, bool isNaturalWin) {
    ensureParents();
    history_.beadPlateEntry(result, isNaturalWin);
    beadPlateSprites_.sync(beadPlateParent.get(), RoadSpriteLayout::beads(history_.beadPlate()), mainAtlas);
    beadplateNWSprites_.sync(beadPlateParent.get(), RoadSpriteLayout::beadNaturalMarkers(history_.beadPlate()),
                             mainAtlas);
    refreshCounters();
    notifyRoadsChanged();
}

void GameHistoryPanel::bigRoadEntry(resultType result, bool isNaturalWin, bool isPlayerPair, bool isBankerPair) {
    history_.bigRoadEntry(result, isNaturalWin, isPlayerPair, isBankerPair);
    refreshRoads();
}

void GameHistoryPanel::refreshRoads() {
    ensureParents();
    beadPlateSprites_.sync(beadPlateParent.get(), RoadSpriteLayout::beads(history_.beadPlate()), mainAtlas);
    beadplateNWSprites_.sync(beadPlateParent.get(), RoadSpriteLayout::beadNaturalMarkers(history_.beadPlate()),
                             mainAtlas);
    bigRoadSprites_.sync(bigRoadParent.get(), RoadSpriteLayout::bigRoadCircles(history_.bigRoad()), mainAtlas);
    bigRoadDrawPairNWSprites_.sync(bigRoadParent.get(),
                                   RoadSpriteLayout::bigRoadDrawPairNatural(history_.bigRoad()), mainAtlas);
    // The order must match the derived road indices, 0 big eye boy, 1 small road and 2 cockroach,
    // because the loop pairs parent, mirror and layout by index.
    const std::array<engine::GameObject*, GameHistory::DERIVED_ROADS> parents = {
        BigEyeBoyParent.get(), smallRoadParent.get(), cockroachParent.get()};
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i)
        derivedSprites_[i].sync(parents[i], RoadSpriteLayout::derivedRoad(history_.derivedRoad(i), i), mainAtlas);
    refreshCounters();
    refreshPredictions();
    notifyRoadsChanged();
}

// Ids start at 1 and are not reused by this panel, so a stale id cannot remove a later handler.
// Removing an unknown id does nothing.
int GameHistoryPanel::addRoadsChanged(std::function<void()> handler) {
    roadsChanged_.emplace_back(nextRoadsChangedId_, std::move(handler));
    return nextRoadsChangedId_++;
}

void GameHistoryPanel::removeRoadsChanged(int id) {
    std::erase_if(roadsChanged_, [id](const auto& entry) { return entry.first == id; });
}

// The loop walks a copy, so a handler removed by another one during the pass is still called once
// more in that pass. What it captured must still be alive then.
void GameHistoryPanel::notifyRoadsChanged() {
    const auto handlers = roadsChanged_;  // a handler may unsubscribe
    for (const auto& [id, handler] : handlers) handler();
}

void GameHistoryPanel::refreshCounters() {
    const GameHistory::Counters& counters = history_.counters();
    if (engine::ui::Label* label = bankerWinsLabel.get()) label->setText(std::to_string(counters.bWins));
    if (engine::ui::Label* label = playerWinsLabel.get()) label->setText(std::to_string(counters.pWins));
    if (engine::ui::Label* label = drawsLabel.get()) label->setText(std::to_string(counters.draws));
    if (engine::ui::Label* label = naturalWinsLabel.get()) label->setText(std::to_string(counters.nWins));
}

void GameHistoryPanel::refreshPredictions() {
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) {
        const auto& prediction = history_.prediction(i);
        // An empty prediction gives an empty name, which hides the icon. The arrays hold views, so
        // the names from predictionSprite must outlive this call.
        predictionBanker_[i] = prediction ? RoadSpriteLayout::predictionSprite(i, prediction->bankerRed) : "";
        predictionPlayer_[i] = prediction ? RoadSpriteLayout::predictionSprite(i, prediction->playerRed()) : "";
        showIcon(predictiveSpritesBanker[i].get(), predictionBanker_[i], mainAtlas);
        showIcon(predictiveSpritesPlayer[i].get(), predictionPlayer_[i], mainAtlas);
    }
}

// The rules are emptied before the refreshes, which read the counters and predictions back from
// them. Clearing the saved shoe affects every panel of the process and keeps a later resume from
// bringing the old rounds back.
void GameHistoryPanel::resetBoard() {
    history_.resetBoard();
    savedShoe().clear();
    beadPlateSprites_.clear();
    beadplateNWSprites_.clear();
    bigRoadSprites_.clear();
    bigRoadDrawPairNWSprites_.clear();
    for (RoadSpriteMirror& mirror : derivedSprites_) mirror.clear();
    refreshCounters();
    refreshPredictions();
    notifyRoadsChanged();
}

void GameHistoryPanel::historyBtnClicked() {
    if (isLocked_) return;
    // The state flips at the press, not when the slide ends, so a second press during the slide
    // turns the panel around.
    const bool opening = !isPanelOut_;
    if (engine::Tween* tween = twnPos.get()) tween->play(opening);
    if (engine::Tween* tween = twnScale.get()) tween->play(opening);
    isPanelOut_ = opening;
}

// Unlike the history button this only closes. Pressed while the panel is already in, it leaves the
// state as it was.
void GameHistoryPanel::onCloseButton() {
    if (isLocked_) return;
    if (engine::Tween* tween = twnPos.get()) tween->playBackward();
    if (engine::Tween* tween = twnScale.get()) tween->playBackward();
    isPanelOut_ = false;
}
