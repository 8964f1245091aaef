/*
 * Redraws the leaderboards window from the current state of the leaderboard logic. Enabling the
 * window, choosing a board and every 30th update all end in refresh, which works everything out
 * anew and keeps nothing between calls but the chosen board. It finds the index at which the
 * player belongs among the sorted opponents, then walks the visible rows and shifts the opponents
 * after that index down by one. Where there is no board data, the score falls back to zero and the
 * list to the player alone.
 */
#include "social/LeaderboardsWindow.h"

#include <cstdio>

#include "app/App.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/SpriteAtlas.h"
#include "social/LeaderboardLogic.h"
#include "social/OpponentNames.h"
#include "storage/Player.h"
#include "storage/PlayerProperties.h"

namespace {

constexpr engine::Color CREAM = {0.97f, 0.94f, 0.86f, 1};
constexpr engine::Color GOLD = {1.0f, 0.84f, 0.36f, 1};
constexpr engine::Color PLATE = {0.05f, 0.16f, 0.11f, 0.9f};
constexpr engine::Color PLATE_PLAYER = {0.55f, 0.38f, 0.08f, 0.95f};

// The order of this list gives avatar numbers their meaning, both for opponents and for the
// player's profile_avatar_id. "bigstar" is left out before numbering, so the names after it move
// up by one. The list is empty when the atlas is not found.
std::vector<std::string> avatarNames() {
    std::vector<std::string> names;
    if (const auto* atlas = engine::ui::SpriteAtlas::find("avatars"))
        for (const std::string& n : atlas->spriteNames())
            if (n != "bigstar") names.push_back(n);
    return names;
}

// Writes both the player's and the opponents' colours, because a row can change from one to the
// other between two refreshes. A widget that is not connected is skipped and the rest of the row
// is still filled.
void fill(LeaderboardsWindow::Row& row, const std::string& rank, const std::string& avatar, const std::string& name,
          const std::string& score, bool isPlayer) {
    if (auto* s = row.plate.get()) {
        // Brings back a plate that refresh hid while the list was shorter.
        s->gameObject().setActive(true);
        s->setColor(isPlayer ? PLATE_PLAYER : PLATE);
    }
    if (auto* l = row.rank.get()) l->setText(rank);
    if (auto* s = row.avatar.get()) s->setSpriteName(avatar);
    if (auto* l = row.name.get()) {
        l->setText(name);
        l->setColor(isPlayer ? GOLD : CREAM);
    }
    if (auto* l = row.score.get()) l->setText(score);
}

}  // namespace

std::string LeaderboardsWindow::playerName() {
    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    const auto* properties = player ? player->Properties() : nullptr;
    // With no app, player or properties the name stays empty and ends up as "YOU" below.
    const std::string name = properties ? properties->profile_name() : std::string();
    // A name the player did not choose is the game's, in the player's language.
    if (name.empty() || name == "default") return engine::ui::Localization::text("YOU");
    if (name == halvorn::storage::PlayerProperties::DEFAULT_PROFILE_NAME)
        return engine::ui::Localization::text("PLAYER_NAME");
    return name;
}

std::string LeaderboardsWindow::timeLeftText(long long seconds) {
    return engine::ui::Localization::numbers().countdown(base::TimeSpan::fromSeconds(static_cast<double>(seconds)));
}

// Redraws at once, as the next timed refresh may be up to 30 frames away.
void LeaderboardsWindow::selectBoard(const std::string& name) {
    board = name;
    refresh();
}

void LeaderboardsWindow::update() {
    // The time left and the opponents' minute gains show within half a second.
    if (++frame_ % 30 == 0) refresh();
}

void LeaderboardsWindow::refresh() {
    // One index reads both lists, so there must not be more tab faces than BOARD_NAMES has
    // entries.
    for (std::size_t i = 0; i < tabFaces.size(); ++i)
        if (auto* face = tabFaces[i].get())
            face->setSpriteName(LeaderboardLogic::BOARD_NAMES[i] == board ? "button_gold" : "button_blue");

    const LeaderboardData* data = LeaderboardLogic::initialized() ? LeaderboardLogic::GetLeaderboard(board) : nullptr;
    // A board that comes back under another name counts as no data, so its scores cannot appear
    // under the chosen tab.
    if (data && data->name != board) data = nullptr;
    const std::vector<std::string> avatars = avatarNames();
    const auto avatarOf = [&](std::int64_t seed) {
        return avatars.empty() ? std::string() : avatars[static_cast<std::size_t>(OpponentNames::avatarIndex(seed, static_cast<int>(avatars.size())))];
    };
    std::string playerAvatar;
    const int avatarId = App::created() && App::Player() && App::Player()->Properties()
                             ? App::Player()->Properties()->profile_avatar_id
                             : -1;
    // An avatar number outside the list, or the -1 used when there is no player, leaves the sprite
    // name empty.
    if (avatarId >= 0 && avatarId < static_cast<int>(avatars.size())) playerAvatar = avatars[static_cast<std::size_t>(avatarId)];

    const base::Decimal score = data ? data->userCredits : base::Decimal(0);
    const int rank = data ? LeaderboardLogic::rankOf(*data) : LeaderboardLogic::UNRANKED;
    std::vector<const LeaderboardPlayer*> order = data ? LeaderboardLogic::standings(*data)
                                                       : std::vector<const LeaderboardPlayer*>{};
    // The player's place in the list: ahead of every opponent it ties or beats.
    std::size_t playerAt = order.size();
    // Relies on the standings running from best to worst. With opponents at 900, 500, 500 and 100
    // and a score of 500, the search stops at index 1, ahead of both ties. If no opponent is tied
    // or beaten, playerAt keeps the list's size and the player comes last.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (base::Decimal(order[i]->credits) <= score) {
            playerAt = i;
            break;
        }
    const std::string rankText = rank > LeaderboardLogic::MAX_POSITIONS ? "--" : std::to_string(rank);
    const std::string scoreText = engine::ui::Localization::numbers().integer(score);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Row& row = rows[r];
        // The list holds the opponents and the player, so index order.size() is still in use: with
        // 20 opponents, rows 0 to 20 are filled and row 21 is the first one hidden.
        if (r > order.size()) {
            if (auto* s = row.plate.get()) s->gameObject().setActive(false);
            continue;
        }
        if (r == playerAt) {
            fill(row, rankText, playerAvatar, playerName(), scoreText, true);
            continue;
        }
        // Past the player's row the opponents lag by one: with playerAt at 2, rows 0 and 1 take
        // opponents 0 and 1, and row 3 takes opponent 2. This also keeps the last used row inside
        // the list.
        const LeaderboardPlayer* opponent = order[r < playerAt ? r : r - 1];
        fill(row, std::to_string(r + 1), avatarOf(opponent->seed), OpponentNames::name(opponent->seed),
             engine::ui::Localization::numbers().integer(opponent->credits), false);
    }
    // Filled apart from the list, so the player's standing shows even when playerAt lies beyond
    // the rows there are.
    fill(playerRow, rankText, playerAvatar, playerName(), scoreText, true);
    if (auto* l = emptyLabel.get())
        l->gameObject().setActive(order.empty());
    if (auto* l = timeLeftLabel.get()) {
        // An empty result means the board has no end, while zero seconds is still a countdown.
        const auto left = LeaderboardLogic::secondsLeft(board);
        l->setText(left ? engine::ui::Localization::format("ENDS IN {0}", {timeLeftText(*left)})
                        : engine::ui::Localization::text("NEVER ENDS"));
    }
}
