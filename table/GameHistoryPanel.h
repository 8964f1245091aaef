// The history panel over the table: the five roads of the current shoe, the win
// counters and the prediction icons, mirrored from the road rules in
// GameHistory into one child object per mark. It keeps the shoe's results for
// the life of the process, so a panel made again replays them, and it slides in
// and out unless the table has locked it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"
#include "engine/tween/Tween.h"
#include "rules/GameHistory.h"
#include "rules/HandRules.h"
#include "rules/RoadResult.h"
#include "table/RoadSpriteMirror.h"
#include "rules/SavedShoe.h"
#include "storage/GameSession.h"

class GameHistoryPanel : public engine::Component {
public:
    using resultType = RoadResult;

    // Scene wiring. A road parent left unset is made under the panel when it
    // is first needed; icons, labels and tweens left unset are skipped.
    std::string mainAtlas = "ui";  // the atlas of every mark and icon
    engine::WeakRef<engine::Tween> twnPos;    // slides the panel out (forward) and back
    engine::WeakRef<engine::Tween> twnScale;  // scales it with the slide
    engine::WeakRef<engine::ui::Label> bankerWinsLabel;
    engine::WeakRef<engine::ui::Label> playerWinsLabel;
    engine::WeakRef<engine::ui::Label> drawsLabel;
    engine::WeakRef<engine::ui::Label> naturalWinsLabel;
    engine::WeakRef<engine::GameObject> beadPlateParent;
    engine::WeakRef<engine::GameObject> bigRoadParent;
    engine::WeakRef<engine::GameObject> BigEyeBoyParent;
    engine::WeakRef<engine::GameObject> smallRoadParent;
    engine::WeakRef<engine::GameObject> cockroachParent;
    // Index 0 big eye boy, 1 small road, 2 cockroach.
    std::array<engine::WeakRef<engine::ui::Sprite>, GameHistory::DERIVED_ROADS> predictiveSpritesBanker;
    std::array<engine::WeakRef<engine::ui::Sprite>, GameHistory::DERIVED_ROADS> predictiveSpritesPlayer;

    const engine::MessageTable& messages() const override;

    // A settled round: saved for the shoe, then shown in every road.
    void gameHistoryEntry(resultType result, bool isNaturalWin, bool isPlayerPair, bool isBankerPair);
    void gameHistoryEntry(ResultCode result, bool isNaturalWin, bool isPlayerPair, bool isBankerPair);
    // Shows every saved round of the shoe again (a panel made again in the same process).
    void gameHistoryResume();
    // Clears the roads, counters, predictions and saved rounds for a new shoe.
    void resetBoard();

    void beadPlateEntry(resultType result, bool isNaturalWin);
    void bigRoadEntry(resultType result, bool isNaturalWin, bool isPlayerPair, bool isBankerPair);

    // Open and close buttons; both do nothing while the panel is locked.
    void historyBtnClicked();
    void onCloseButton();
    void setLocked(bool isLocked) { isLocked_ = isLocked; }
    bool getLocked() const { return isLocked_; }
    bool isPanelOut() const { return isPanelOut_; }

    const GameHistory& history() const { return history_; }
    // Called after every change of the roads (a round added, a shoe replayed or
    // cleared), for views that show part of them elsewhere; the id removes it.
    int addRoadsChanged(std::function<void()> handler);
    void removeRoadsChanged(int id);
    std::int32_t bWins() const { return history_.counters().bWins; }
    std::int32_t pWins() const { return history_.counters().pWins; }
    std::int32_t draws() const { return history_.counters().draws; }
    std::int32_t nWins() const { return history_.counters().nWins; }

    // The shoe's saved rounds, shared by every panel of the process.
    static SavedShoe& savedShoe() { return halvorn::storage::GameSession::current().savedShoe(); }

    // One entry (and child object) per mark.
    const RoadSpriteMirror& beadPlateSprites() const { return beadPlateSprites_; }
    const RoadSpriteMirror& beadplateNWSprites() const { return beadplateNWSprites_; }
    const RoadSpriteMirror& bigRoadSprites() const { return bigRoadSprites_; }
    const RoadSpriteMirror& bigRoadDrawPairNWSprites() const { return bigRoadDrawPairNWSprites_; }
    const RoadSpriteMirror& BEBSprites() const { return derivedSprites_[GameHistory::BIG_EYE_BOY]; }
    const RoadSpriteMirror& smallRoadSprites() const { return derivedSprites_[GameHistory::SMALL_ROAD]; }
    const RoadSpriteMirror& cockroachSprites() const { return derivedSprites_[GameHistory::COCKROACH]; }
    const RoadSpriteMirror& derivedSprites(int index) const { return derivedSprites_[index]; }

    // The sprite each prediction icon shows ("" while hidden).
    std::string_view predictionBankerSprite(int index) const { return predictionBanker_[index]; }
    std::string_view predictionPlayerSprite(int index) const { return predictionPlayer_[index]; }

protected:
    void start() override;

private:
    void ensureParents();
    void refreshRoads();
    void refreshCounters();
    void refreshPredictions();
    void notifyRoadsChanged();
    engine::GameObject* roadParent(engine::WeakRef<engine::GameObject>& parent, const char* name);

    GameHistory history_;
    bool isPanelOut_ = false;
    bool isLocked_ = false;

    RoadSpriteMirror beadPlateSprites_;
    RoadSpriteMirror beadplateNWSprites_;
    RoadSpriteMirror bigRoadSprites_;
    RoadSpriteMirror bigRoadDrawPairNWSprites_;
    std::array<RoadSpriteMirror, GameHistory::DERIVED_ROADS> derivedSprites_;
    std::array<std::string_view, GameHistory::DERIVED_ROADS> predictionBanker_{};
    std::array<std::string_view, GameHistory::DERIVED_ROADS> predictionPlayer_{};
    std::vector<std::pair<int, std::function<void()>>> roadsChanged_;
    int nextRoadsChangedId_ = 1;
};
