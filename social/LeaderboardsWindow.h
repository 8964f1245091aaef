// The leaderboards window: a tab per board (hourly, daily, weekly, all-time),
// the top of the chosen board with the player placed among the opponents, the
// player's own row and rank, and the time left in the period.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
class Sprite;
}  // namespace engine::ui

class LeaderboardsWindow : public engine::Component {
public:
    struct Row {
        engine::WeakRef<engine::ui::Sprite> plate;
        engine::WeakRef<engine::ui::Label> rank;
        engine::WeakRef<engine::ui::Sprite> avatar;
        engine::WeakRef<engine::ui::Label> name;
        engine::WeakRef<engine::ui::Label> score;
    };

    std::vector<Row> rows;  // the top of the board, best first
    Row playerRow;
    engine::WeakRef<engine::ui::Label> timeLeftLabel;
    engine::WeakRef<engine::ui::Label> emptyLabel;  // shown on a board without opponents
    std::vector<engine::WeakRef<engine::ui::Sprite>> tabFaces;  // by board, in BOARD_NAMES order
    std::string board = "hourly";

    void selectBoard(const std::string& name);
    void refresh();
    // "12:34" under an hour, "5h 07m" under a day, "3d 04h" beyond.
    static std::string timeLeftText(long long seconds);
    // The player's display name.
    static std::string playerName();

protected:
    void onEnable() override { refresh(); }
    void update() override;

private:
    int frame_ = 0;
};
