#include "table/GameHistoryPanel.h"

#include "table/RoadSpriteLayout.h"

const engine::MessageTable& GameHistoryPanel::messages() const {
    return engine::MessageTable::of<GameHistoryPanel>(Component::messages(), [](auto& t) {
        t.handle("historyBtnClicked", &GameHistoryPanel::historyBtnClicked);
        t.handle("onCloseButton", &GameHistoryPanel::onCloseButton);
        t.handle("resetBoard", &GameHistoryPanel::resetBoard);
        t.handle("gameHistoryResume", &GameHistoryPanel::gameHistoryResume);
    });
}

void GameHistoryPanel::awake() {
    roadParent(beadPlateParent, "BeadPlate");
    roadParent(bigRoadParent, "BigRoad");
    roadParent(BigEyeBoyParent, "BigEyeBoy");
    roadParent(smallRoadParent, "SmallRoad");
    roadParent(cockroachParent, "Cockroach");
}

engine::GameObject* GameHistoryPanel::roadParent(engine::WeakRef<engine::GameObject>& parent, const char* name) {
    if (!parent) parent = gameObject().createChild(name)->weak();
    return parent.get();
}

void GameHistoryPanel::gameHistoryEntry(resultType result, bool isNaturalWin, bool isPlayerPair,
                                        bool isBankerPair) {
    savedShoe().append(RoadRound{result, isNaturalWin, isPlayerPair, isBankerPair});
    beadPlateEntry(result, isNaturalWin);
    bigRoadEntry(result, isNaturalWin, isPlayerPair, isBankerPair);
}

void GameHistoryPanel::gameHistoryEntry(ResultCode result, bool isNaturalWin, bool isPlayerPair,
                                        bool isBankerPair) {
    gameHistoryEntry(static_cast<resultType>(static_cast<int>(result)), isNaturalWin, isPlayerPair, isBankerPair);
}

void GameHistoryPanel::gameHistoryResume() {
    savedShoe().replayInto(history_);
    refreshRoads();
}

void GameHistoryPanel::beadPlateEntry(resultType result, bool isNaturalWin) {
    history_.beadPlateEntry(result, isNaturalWin);
    beadPlateSprites_.sync(beadPlateParent.get(), RoadSpriteLayout::beads(history_.beadPlate()));
    beadplateNWSprites_.sync(beadPlateParent.get(), RoadSpriteLayout::beadNaturalMarkers(history_.beadPlate()));
}

void GameHistoryPanel::bigRoadEntry(resultType result, bool isNaturalWin, bool isPlayerPair, bool isBankerPair) {
    history_.bigRoadEntry(result, isNaturalWin, isPlayerPair, isBankerPair);
    refreshRoads();
}

void GameHistoryPanel::refreshRoads() {
    beadPlateSprites_.sync(beadPlateParent.get(), RoadSpriteLayout::beads(history_.beadPlate()));
    beadplateNWSprites_.sync(beadPlateParent.get(), RoadSpriteLayout::beadNaturalMarkers(history_.beadPlate()));
    bigRoadSprites_.sync(bigRoadParent.get(), RoadSpriteLayout::bigRoadCircles(history_.bigRoad()));
    bigRoadDrawPairNWSprites_.sync(bigRoadParent.get(),
                                   RoadSpriteLayout::bigRoadDrawPairNatural(history_.bigRoad()));
    const std::array<engine::GameObject*, GameHistory::DERIVED_ROADS> parents = {
        BigEyeBoyParent.get(), smallRoadParent.get(), cockroachParent.get()};
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i)
        derivedSprites_[i].sync(parents[i], RoadSpriteLayout::derivedRoad(history_.derivedRoad(i), i));
    refreshPredictions();
}

void GameHistoryPanel::refreshPredictions() {
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) {
        const auto& prediction = history_.prediction(i);
        predictionBanker_[i] = prediction ? RoadSpriteLayout::predictionSprite(i, prediction->bankerRed) : "";
        predictionPlayer_[i] = prediction ? RoadSpriteLayout::predictionSprite(i, prediction->playerRed()) : "";
        if (engine::GameObject* icon = predictiveSpritesBanker[i].get()) icon->setActive(prediction.has_value());
        if (engine::GameObject* icon = predictiveSpritesPlayer[i].get()) icon->setActive(prediction.has_value());
    }
}

void GameHistoryPanel::resetBoard() {
    history_.resetBoard();
    savedShoe().clear();
    beadPlateSprites_.clear();
    beadplateNWSprites_.clear();
    bigRoadSprites_.clear();
    bigRoadDrawPairNWSprites_.clear();
    for (RoadSpriteMirror& mirror : derivedSprites_) mirror.clear();
    refreshPredictions();
}

void GameHistoryPanel::historyBtnClicked() {
    if (isLocked_) return;
    isPanelOut_ = !isPanelOut_;
}

void GameHistoryPanel::onCloseButton() {
    if (isLocked_) return;
    isPanelOut_ = false;
}
