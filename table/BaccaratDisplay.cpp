// What the table asks its display objects to show: the scene's
// ResourceManager (labels, flyout entries, the side-bet panel, highlights, win
// amounts, the experience bar, tips, the level-up window) and the two hand
// layouts. The table also remembers what it asked, so a test or the headless
// driver can read it without a display.
#include <string>

#include "base/NumberFormat.h"
#include "engine/toolkit/Label.h"
#include "storage/Player.h"
#include "table/Baccarat.h"
#include "table/BetAllInfo.h"
#include "table/BetInfo.h"
#include "table/HandLayout.h"
#include "table/ResourceManager.h"

using base::Decimal;

// Passes the table's display requests on to the ResourceManager singleton, the scene labels or the
// layout of a hand. Each target is looked up at the time of the call, and a missing one is
// skipped, so the table also runs with no display. Panel state, highlights, win amounts and the
// double-bet grey state are recorded before that lookup and therefore stay correct either way.
ResourceManager* Baccarat::display() { return ResourceManager::Instance(); }

void Baccarat::setShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

void Baccarat::showLabel(const engine::WeakRef<engine::ui::Label>& label, const std::string& text) {
    if (engine::ui::Label* l = label.get()) l->setText(text);
}

// The pattern groups thousands and shows no decimals, so 12500 reads 12,500.
void Baccarat::showTotalBet() { showLabel(totalBetLabel, base::formatNumber(totalBet, "#,##0")); }

void Baccarat::showBetControls() {
    ResourceManager* shown = display();
    if (!shown) return;
    // Stops at the shorter of the two lists; any further entries keep what they showed before.
    for (std::size_t i = 0; i < shown->betInfos.size() && i < betSetpoints.size(); ++i) {
        BetInfo* entry = shown->betInfos[i].get();
        if (!entry) continue;
        entry->betAmount = betSetpoints[i];
        entry->isLocked = flyoutLocked_[i];
        entry->Refresh();
        // Greying comes after Refresh and only for unlocked entries, so a locked chip keeps its
        // locked look.
        if (!entry->isLocked) entry->GreyOut(flyoutGreyed_[i]);
    }
    if (BetAllInfo* betAll = shown->betAllInfo.get()) {
        betAll->isLocked = betAllLocked_;
        betAll->Refresh();
    }
    shown->SetBetMainLabel(bet);
}

void Baccarat::showSideBetEntries() {
    ResourceManager* shown = display();
    if (!shown) return;
    for (std::size_t j = 0; j < shown->sideBetInfos.size(); ++j) {
        BetInfo* entry = shown->sideBetInfos[j].get();
        if (!entry) continue;
        // Rows past the last offered amount are hidden: with four amounts, rows 0 to 3 stay
        // active. The order of the rows is the order of the amounts.
        const bool offered = j < sideBetPanel_.size();
        entry->gameObject().setActive(offered);
        if (!offered) continue;
        entry->betAmount = sideBetPanel_[j];
        // Side-bet rows carry no level lock; what cannot be offered is not in the list at all.
        entry->isLocked = false;
        entry->Refresh();
    }
}

void Baccarat::setDoubleBetGreyOut(bool greyed) {
    doubleGreyed_ = greyed;
    if (ResourceManager* shown = display()) shown->SetDoubleBetGreyOut(greyed);
}

void Baccarat::setSideBetMainLabel(const Decimal& amount) {
    if (ResourceManager* shown = display()) shown->SetSideBetMainLabel(amount);
}

void Baccarat::showSideBetPanel(bool open) {
    // The old state is saved before it is overwritten, because a close is passed on only if the
    // panel was open, while an open request is passed on every time.
    const bool wasOpen = sideBetPanelOpen_;
    sideBetPanelOpen_ = open;
    ResourceManager* shown = display();
    if (!shown) return;
    if (open) {
        shown->ShowSideBetPanel(true);
    } else if (wasOpen) {
        shown->ShowSideBetPanel(false);
    }
}

void Baccarat::toggleSideBetPanel() {
    // The table and the display each flip their own state, so the two have to agree beforehand or
    // they stay opposite.
    sideBetPanelOpen_ = !sideBetPanelOpen_;
    if (ResourceManager* shown = display()) shown->ToggleSideBetPopUpPanel();
}

void Baccarat::triggerHighlight(int spot) {
    highlighted_[spot] = true;
    if (ResourceManager* shown = display()) shown->triggerHighlight(spot);
}

void Baccarat::disableAllHighlights() {
    // Win amounts are cleared together with the highlights, so nothing remembered from the last
    // round carries over into the next.
    highlighted_.fill(false);
    winShown_.fill(Decimal());
    if (ResourceManager* shown = display()) shown->disableAllHighlights();
}

void Baccarat::triggerBetWinnings(int spot, const Decimal& amount) {
    // The amount replaces the earlier one for the spot and is not added to it.
    winShown_[spot] = amount;
    if (ResourceManager* shown = display()) shown->triggerBetWinnings(spot, amount);
}

void Baccarat::showHandNeutral(int hand) {
    if (HandLayout* layout = handGroups[hand].get()) layout->ShowNeutral();
}

void Baccarat::showHandResult(int hand, HandResult result) {
    HandLayout* layout = handGroups[hand].get();
    if (!layout) return;
    switch (result) {
        // An unevaluated hand gets the same neutral look as one that is just being dealt.
        case HandResult::UNEVAL: layout->ShowNeutral(); break;
        case HandResult::BUST: layout->ShowBust(); break;
        case HandResult::LOST: layout->ShowLose(); break;
        case HandResult::PUSH: layout->ShowPush(); break;
        case HandResult::WON:
        // WON and BJ share the win display.
        case HandResult::BJ: layout->ShowWin(); break;
    }
}

void Baccarat::setExpBar(std::int64_t oldExp, std::int32_t oldTarget, std::int64_t newExp, std::int32_t newTarget,
                         bool levelUp) {
    ResourceManager* shown = display();
    if (!shown) return;
    // The experience values become doubles, which hold whole numbers exactly up to 2 to the power
    // of 53.
    shown->SetExpBar(static_cast<double>(oldExp), oldTarget, static_cast<double>(newExp), newTarget, levelUp);
    // Without a player the bar is still set, but the level stays as it was.
    if (player) shown->SetExpLevel(player->level);
}

void Baccarat::refreshCreditDisplay() {
    if (ResourceManager* shown = display()) shown->UpdateGuiDisplay();
}

void Baccarat::disableTips() {
    if (ResourceManager* shown = display()) shown->DisableTip();
}
