// Runs the leaderboards in the game scene: starts them on "OnDataReady",
// reports each settled round's winnings, updates them once a minute of the
// wall clock, and queues the win announcement for every paid finish waiting.
#pragma once

#include <functional>
#include <optional>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "ui/ScreenOrder.h"

namespace engine::ui {
class Label;
}
class LeaderboardWinPopup;

class LeaderboardRunner : public engine::Component {
public:
    static constexpr int WIN_POPUP_PRIORITY = ScreenOrder::LEADERBOARD_WIN_PRIORITY;

    // What the table has settled so far: the count of rounds and the last round's
    // winnings; none while there is no table. The scene connects it to its table.
    struct SettledRounds {
        int rounds = 0;
        base::Decimal lastWinnings;
    };
    std::function<std::optional<SettledRounds>()> settledRounds;
    engine::WeakRef<LeaderboardWinPopup> winPopup;

    void OnDataReady();
    void OnLeaderboardWin();
    const engine::MessageTable& messages() const override;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void announcePending();

    int roundsSeen_ = -1;
    int frame_ = 0;
};

// Announces one paid leaderboard finish: the board, the rank and the prize
// already added to the credits (a restart shows it again until it is closed).
class LeaderboardWinPopup : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> messageLabel;
    engine::WeakRef<engine::ui::Label> prizeLabel;

    // Fills the window from the first pending finish; false when there is none.
    bool showFirstPending();
    // The close button: forgets the finish shown.
    void Collect();

private:
    bool showing_ = false;
};
