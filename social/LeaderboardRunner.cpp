/*
 * Carries winnings from the table to the leaderboard logic and shows paid finishes one at a time.
 * Settled rounds are found by polling a count and comparing it with the last one seen, while
 * notifications tell of data becoming ready and of a finish won. These paths lead to
 * announcePending, which has the popup fill itself from the front of the pending list and then
 * queues it. Collect drops that front entry, and a later poll brings up the next.
 */
#include "social/LeaderboardRunner.h"

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "social/LeaderboardLogic.h"
#include "ui/AbstractWindowsManager.h"

namespace {

// The last two digits decide first, so 11 to 13 keep "th": 112 gives 12 and stays "112th", while
// 21 goes on to its last digit and becomes "21st".
std::string ordinal(int n) {
    const int tens = n % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    // "{0}st" and its kin are keys: other languages write their own ordinals.
    return engine::ui::Localization::format(std::string("{0}") + suffix, {std::to_string(n)});
}

std::string boardTitle(const std::string& board) {
    if (board == "hourly") return "HOURLY";
    if (board == "daily") return "DAILY";
    if (board == "weekly") return "WEEKLY";
    return board;
}

}  // namespace

// These names have to match the ones awake subscribes to.
const engine::MessageTable& LeaderboardRunner::messages() const {
    return engine::MessageTable::of<LeaderboardRunner>(Component::messages(), [](auto& t) {
        t.handle("OnDataReady", &LeaderboardRunner::OnDataReady);
        t.handle("OnLeaderboardWin", &LeaderboardRunner::OnLeaderboardWin);
    });
}

void LeaderboardRunner::awake() {
    NotificationCenter::DefaultCenter().AddObserver(this, "OnDataReady");
    NotificationCenter::DefaultCenter().AddObserver(this, "OnLeaderboardWin");
}

void LeaderboardRunner::start() {
    // The host's first "OnDataReady" may have gone before this scene existed.
    if (!LeaderboardLogic::initialized() && App::created() && App::Player()) OnDataReady();
    announcePending();
}

void LeaderboardRunner::OnDataReady() {
    LeaderboardLogic::OnDataReady();
    // Takes the current count as already seen, so rounds settled before this point are not
    // reported as new winnings.
    if (const auto settled = settledRounds ? settledRounds() : std::nullopt) roundsSeen_ = settled->rounds;
    announcePending();
}

void LeaderboardRunner::OnLeaderboardWin() { announcePending(); }

void LeaderboardRunner::update() {
    if (const auto settled = settledRounds ? settledRounds() : std::nullopt) {
        // -1 means no count has been taken yet. A table first seen at 7 rounds sets 7 and reports
        // nothing; the change to 8 is the first one reported.
        if (roundsSeen_ < 0) roundsSeen_ = settled->rounds;
        if (settled->rounds != roundsSeen_) {
            roundsSeen_ = settled->rounds;
            const std::int64_t won = LeaderboardLogic::clampScore(settled->lastWinnings).toInt64();
            if (won > 0) LeaderboardLogic::PlayerWin(won);
        }
    }
    // The module itself runs only when a whole minute has gone by.
    if (++frame_ % 30 == 0) {
        LeaderboardLogic::Update(false);
        // Collect does not call the runner, so this poll is what brings up a finish that waited
        // behind an open window.
        announcePending();
    }
}

void LeaderboardRunner::announcePending() {
    LeaderboardWinPopup* popup = winPopup.get();
    AbstractWindowsManager* windows = AbstractWindowsManager::Instance();
    // An open window is left alone, so its text stays on the finish that Collect will dismiss.
    if (!popup || !windows || popup->gameObject().activeSelf()) return;
    if (popup->showFirstPending()) windows->AddToQueue(&popup->gameObject(), WIN_POPUP_PRIORITY);
}

bool LeaderboardWinPopup::showFirstPending() {
    const std::vector<LeaderboardWin> wins = LeaderboardLogic::pendingWins();
    if (wins.empty()) return false;
    const LeaderboardWin& win = wins.front();
    if (auto* l = messageLabel.get())
        l->setText(engine::ui::Localization::format(
            "You finished {0} on the\n{1} leaderboard!",
            {ordinal(win.rank), engine::ui::Localization::text(boardTitle(win.board))}));
    if (auto* l = prizeLabel.get()) l->setText("+" + engine::ui::Localization::numbers().integer(win.prize));
    showing_ = true;
    return true;
}

void LeaderboardWinPopup::Collect() {
    // The player has seen this finish; the next one waiting is queued by the runner.
    if (!showing_) return;
    // Disarms the button until showFirstPending fills the window again, so a repeated press cannot
    // drop a finish not yet shown.
    showing_ = false;
    LeaderboardLogic::dismissFirstWin();
}
