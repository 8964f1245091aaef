// The betting phase: chip choice, stakes on the spots, the side-bet panel and
// the credit limit.
#include <algorithm>

#include "art/TableFeltLayout.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "storage/Player.h"
#include "table/Baccarat.h"
#include "table/ChipTable.h"
#include "table/TablePresenter.h"

using base::Decimal;

// Turns taps, chip drags and panel choices into stakes. Choosing a chip sets the bet in hand, a
// tap on a spot adds that bet to the spot and to the running total, and the side-bet panel sets a
// single stake sized by what the main stakes leave of the credits. The amounts live in bets_,
// while the chip stacks, pump_ and the view show them. Credits are compared here but not charged.
// When credits or stakes change, the chip and side-bet amounts have to be worked out again, or the
// controls go on offering choices that no longer fit.
Decimal Baccarat::credits() const { return player() ? player()->credits() : Decimal(); }

// ---- Chip choice ----

void Baccarat::betFlyoutSelected(int index) {
    if (index < 0 || index >= static_cast<int>(bets_.betSetpoints.size())) return;
    bets_.bet = bets_.lastSelectedBet = bets_.betSetpoints[index];
    updateBetControls();
}

void Baccarat::onChipPressed(int position) {
    if (isGameLocked_) return;
    ChipTable* rack = chipTable.get();
    const int leftMost = rack ? rack->currLeftMostIndx : 0;
    // Each step of the rack counts for two chips: with currLeftMostIndx at 1, position 3 is chip
    // 5. An index outside the chip list is refused before the drag or the choice changes.
    const int chip = 2 * leftMost + position;
    if (chip < 0 || chip >= static_cast<int>(bets_.betSetpoints.size())) return;
    isHoverChipEnabled_ = true;
    view().pickDraggedChip(std::string(ChipTable::chipSpriteNames[chip]));
    betFlyoutSelected(chip);
    if (rack) rack->select(position);
    selectedChip_ = position;
}

void Baccarat::onLeftArrow() {
    if (isGameLocked_) return;
    if (ChipTable* rack = chipTable.get()) {
        rack->shift(-1);
        // selectedChip_ is a place on the rack and not a chip index, so when the rack moves one
        // step the bet moves two chip values with it.
        betFlyoutSelected(selectedChip_ + 2 * rack->currLeftMostIndx);
    }
}

void Baccarat::onRightArrow() {
    if (isGameLocked_) return;
    if (ChipTable* rack = chipTable.get()) {
        rack->shift(1);
        betFlyoutSelected(selectedChip_ + 2 * rack->currLeftMostIndx);
    }
}

void Baccarat::onChipRelease() {
    if (isGameLocked_) return;
    isHoverChipEnabled_ = false;
    view().dropDraggedChip();
    const int spot = spotAt(pointerOnFelt(), false);
    if (spot >= 0) betClicked(spot);
}

void Baccarat::updateBetControls() {
    const int level = player() ? player()->level : 1;
    const Decimal available = credits();
    std::array<bool, 7> locked{};
    std::array<bool, 7> greyed{};
    for (std::size_t i = 0; i < bets_.betSetpoints.size(); ++i) {
        // Chip i opens at level i: level 1 has chips 0 and 1, and chip 6 needs level 6. A locked
        // chip is not greyed as well, even when it costs more than the credits.
        locked[i] = level < static_cast<int>(i);
        greyed[i] = !locked[i] && bets_.betSetpoints[i] > available;
    }
    view().setDoubleBetGreyOut(bets_.bet * 2 > available || bets_.totalBet <= 0);
    view().showBetControls(bets_.betSetpoints, locked, greyed, betAllLocked(level), bets_.bet);
    // Choosing a chip comes through here, so it also ends max betting.
    bets_.playerIsMaxBetting = false;
}

void Baccarat::calcBetAmounts() {
    for (std::size_t i = 0; i < bets_.betSetpoints.size(); ++i)
        bets_.betSetpoints[i] = TableBets::chipValue(static_cast<int>(i));
    updateBetControls();
    calcSideBetAmounts();
}

// ---- Stakes ----

bool Baccarat::checkBetExceed(const Decimal& amount) {
    // A true result means the stake was refused and the player already told why, so callers only
    // have to return.
    if (bets_.exceeds(credits(), amount)) {
        // With credits left, the stake is only too large for them: say so over the message.
        if (credits() >= TableBets::MIN_BET) view().showTip(TablePresenter::TIP_OVER_CREDITS);
        showOutOfCredits();
        return true;
    }
    return false;
}

void Baccarat::lockedTableTapped() { view().showTip(TablePresenter::TIP_TABLE_LOCKED); }

bool Baccarat::stackAwayFromHome(int spot) const {
    const ChipLayout* stack = chipStacks[spot].get();
    if (!stack) return false;
    const engine::Vec3 at = stack->transform().localPosition();
    const engine::Vec3 home = chipBouceBackPos_[spot];
    // Each axis is tested by itself, so a stack counts as dragged once it is DRAG_HOME_DISTANCE
    // away either sideways or up and down.
    return std::abs(at.x - home.x) >= DRAG_HOME_DISTANCE || std::abs(at.y - home.y) >= DRAG_HOME_DISTANCE;
}

void Baccarat::putStackHome(int spot) {
    if (ChipLayout* stack = chipStacks[spot].get()) stack->transform().setLocalPosition(chipBouceBackPos_[spot]);
}

void Baccarat::betClicked(int spot) {
    if (spot < 0 || spot >= SIDEBET_HAND) return;
    // At under 100 credits with nothing staked every tap explains why, even
    // while the table is locked.
    if (player() && player()->credits() < TableBets::MIN_BET && bets_.totalBet == 0) {
        showOutOfCredits();
        return;
    }
    if (isGameLocked_) return;
    // The steps sit in a lambda so that their early returns leave only the lambda:
    // checkDoubleBetAvailable still runs after a refused or put-back tap.
    [&] {
        if (bets_.isExcluded(spot)) {
            view().showTip(TablePresenter::TIP_PLAYER_WITH_BANKER);
            return;
        }
        clearChipEnable_ = false;
        // A stack far from home was being dragged: this tap only puts it back.
        const bool wasDragged = stackAwayFromHome(spot);
        // The distance has to be read before this call, since afterwards the stack is at home and
        // the drag can no longer be seen.
        putStackHome(spot);
        if (wasDragged) return;
        // Both checks must pass on every spot; their order only picks the message when both fail.
        // Banker and draw report the credits first, the other spots the locked table.
        if (spot == BET_CHOICE_BANKER || spot == BET_CHOICE_DRAW) {
            if (checkBetExceed(bets_.bet)) return;
            if (bets_.isBettingDisabled) return lockedTableTapped();
        } else {
            if (bets_.isBettingDisabled) return lockedTableTapped();
            if (checkBetExceed(bets_.bet)) return;
        }
        if (spot == BET_CHOICE_PLAYER) {
            bets_.isDelayOver = false;
            // The earlier timer is cancelled so that the wait runs from the latest tap on the
            // player spot.
            engine().scheduler().cancel(delayOverTimer_);
            delayOverTimer_ = later(PLAYER_CLICK_DOUBLE_WAIT, &Baccarat::delayOver);
        }
        // The old stakes go before the new one is added, because dropping them later would take
        // the new stake with them.
        if (bets_.isShowingRebet) {
            toggleDealRebet(true);
            bets_.dropAllStakes();
        }
        bets_.playerBetAmount[spot] += bets_.bet;
        if (ChipLayout* stack = chipStacks[spot].get()) stack->SetChipValue(bets_.playerBetAmount[spot]);
        bets_.totalBet += bets_.bet;

        if (sideStake() > 0) {
            bets_.sideBet = sideStake();
            if (credits() < bets_.totalBet) {
                // The side stake shrinks to what the main stakes leave.
                bets_.totalBet -= sideStake();
                // With 1,000 credits, 600 on the main spots, 300 on the side and a new 200 chip,
                // the total reaches 1,100. Taking out the 300 leaves 800, the side stake becomes
                // 200 and the total ends at 1,000.
                bets_.playerBetAmount[BET_CHOICE_SIDEBET] = credits() - bets_.totalBet;
                bets_.sideBet = sideStake();
                bets_.totalBet += sideStake();
            }
        }
        calcSideBetAmounts();
        // The main stakes alone; sideBetFlyoutSelected takes them from the credits to see how much
        // a side stake may use.
        bets_.betsOnTable = bets_.totalBet - bets_.sideBet;
        view().showTotalBet(bets_.totalBet);

        // The stake is already counted; from here on only the chips are laid. While chips still
        // wait for this spot, no more are sent after them.
        if (bets_.playerIsMaxBetting && bets_.bet > MAX_CHIP_EXACT) {
            pump_.placeMaxBet(spot);
            bets_.showMaxBetSet = true;
        } else if (!pump_.hasWaitingChips(spot)) {
            ChipLayout* stack = chipStacks[spot].get();
            if (bets_.playerBetAmount[spot] >= MAX_CHIP_EXACT) {
                pump_.placeChips(spot, bets_.bet);
            } else if (stack && stack->noOfStacksChanged > 1) {
                // The stack is built again from nothing, so the pump gets the whole stake of the
                // spot here and not just the chip added by this tap.
                stack->ClearChipsWithoutReset();
                pump_.placeChips(spot, bets_.playerBetAmount[spot]);
            } else {
                pump_.placeChips(spot, bets_.bet);
            }
        }
        view().setDealEnabled(true);
        view().showClear(true);
    }();
    checkDoubleBetAvailable();
}

int Baccarat::spotAt(engine::Vec3 w, bool forStakeDrag) {
    // The felt's drop regions, in felt pixels (y down).
    const float x = w.x * TableFeltLayout::PIXELS_PER_UNIT + TableFeltLayout::WIDTH * 0.5f;
    // The world has its origin at the felt's centre with y up, while the regions count from the
    // top left with y down. The first region that holds the point wins, edges included, so the
    // order of the regions matters where they overlap.
    const float y = TableFeltLayout::HEIGHT * 0.5f - w.y * TableFeltLayout::PIXELS_PER_UNIT;
    for (const TableFeltLayout::DropBox& region : TableFeltLayout::dropRegions()) {
        engine::PixelRect box = region.box;
        if (forStakeDrag && region.spot == BET_CHOICE_DRAW) {
            // The height grows before the top moves, because it needs the old top. A box at 300
            // with height 100 and a drag top of 250 becomes 250 with height 150, and its bottom
            // stays at 400.
            box.h += box.y - TableFeltLayout::TIE_DRAG_TOP;
            box.y = TableFeltLayout::TIE_DRAG_TOP;
        }
        if (x >= box.x && x <= box.x + box.w && y >= box.y && y <= box.y + box.h) return region.spot;
    }
    return -1;
}

engine::Vec3 Baccarat::pointerOnFelt() const {
    const engine::Vec3 world = pointerWorld();
    const engine::GameObject* area = betArea.get();
    if (!area) return world;
    // Going into the area's local space and out through its parent cancels the area's own offset,
    // turn and scale, which gives the point in the frame that spotAt measures in.
    const engine::Vec3 local = area->transform().inverseTransformPoint(world);
    const engine::GameObject* parent = area->parent();
    return parent ? parent->transform().transformPoint(local) : local;
}

engine::Vec3 Baccarat::pointerWorld() const {
    const engine::Vec2 pointer = engine().input().pointerPosition();
    if (const engine::Camera* camera = tableCamera.get()) return camera->screenToWorld(pointer);
    return {};
}

// ---- Side bet ----

Decimal Baccarat::sideBetPercentage(int index) {
    // The shares as exact decimals of their single-precision values, to seven
    // significant digits (0.06f is 0.06, not 0.0599999987).
    static const std::array<Decimal, 7> shares = {Decimal(0),         Decimal(1, 2),  Decimal(2, 2), Decimal(6, 2),
                                                  Decimal(20, 2),     Decimal(60, 2), Decimal(1)};
    // The index is not checked and must lie within 0 to 6; calcSideBetAmounts asks for 1 to 6.
    return shares[index];
}

Decimal Baccarat::twoLeadingDigits(const Decimal& x) {
    // Rounded down to its two leading digits, and to a multiple of 100 at least.
    // x / 100 is exact and cannot overflow where unit * 100 would, near the
    // top of the decimal's range.
    Decimal unit = 100;
    while (x / 100 >= unit) unit *= 10;
    // For 123,456 the unit grows to 10,000 and the result is 120,000; 9,999 keeps the unit of 100
    // and gives 9,900; anything under 100 gives 0.
    return (x / unit).floor() * unit;
}

void Baccarat::calcSideBetAmounts() {
    // With no room left, c is still 1, so the shares all round down to 0 and nothing but the zero
    // entry is offered.
    const Decimal c = std::max(bets_.sideBetRoom(credits()), Decimal(1));
    bets_.sideBetSetpoints[0] = 0;
    std::vector<Decimal> offered{Decimal(0)};
    for (int i = 1; i < 7; ++i) {
        const Decimal x = (sideBetPercentage(i) * c).truncate();
        const Decimal y = twoLeadingDigits(x);
        const Decimal v = y >= c ? c : y;
        bets_.sideBetSetpoints[i] = v;
        // Room for 5,000 gives 0, 100, 300, 1,000, 3,000 and 5,000 for the shares from 1% up. The
        // zero is already in the list, so it is not added twice.
        if (std::find(offered.begin(), offered.end(), v) == offered.end() && v >= TableBets::MIN_BET && v <= c)
            offered.push_back(v);
    }
    if (offered.size() > 1) {
        std::sort(offered.begin(), offered.end(), [](const Decimal& a, const Decimal& b) { return a > b; });
        view().showSideBetEntries(offered);
        // The setpoints take the order of the entries shown, largest first, because the panel
        // answers with an index. Places past the offers hold 0, which removes the side bet when
        // chosen.
        for (std::size_t j = 0; j < bets_.sideBetSetpoints.size(); ++j)
            bets_.sideBetSetpoints[j] = j < offered.size() ? offered[j] : Decimal(0);
    }
    updateSetBets();
}

void Baccarat::updateSetBets() {
    if (sideStake() <= 0) {
        view().setSideBetMainLabel(0);
        if (ChipLayout* stack = chipStacks[BET_CHOICE_SIDEBET].get()) {
            stack->ClearChips();
            stack->ReturnToPlayer();
        }
    } else {
        view().setSideBetMainLabel(sideStake());
        // The stack is laid again only when the chosen side bet is above the stake on the spot, so
        // a refresh with equal amounts leaves the chips alone.
        if (bets_.sideBet > sideStake()) {
            placeSideBetStack();
            checkDoubleBetAvailable();
        }
    }
}

void Baccarat::updateSideBetControls() {
    // Each entry can be chosen unless it is more than the credits leave.
    calcSideBetAmounts();
}

void Baccarat::sideBetButtonPressed() {
    if (bets_.sideBetRoom(credits()) < TableBets::MIN_BET) {
        showOutOfCredits();
        return;
    }
    calcSideBetAmounts();
    view().toggleSideBetPanel();
}

void Baccarat::sideBetFlyoutSelected(int index) {
    if (index < 0 || index >= static_cast<int>(bets_.sideBetSetpoints.size())) return;
    // The present side stake is not counted, since the choice replaces it: with 1,000 credits, 600
    // on the main spots and 300 on the side, 400 may still be chosen.
    if (credits() - bets_.betsOnTable < bets_.sideBetSetpoints[index]) return;
    view().showSideBetPanel(false);
    bets_.sideBet = bets_.sideBetSetpoints[index];
    // The old side stake leaves the total while sideStake() still returns it; the branch for a new
    // stake adds that one afterwards.
    bets_.totalBet -= sideStake();
    if (bets_.sideBet <= 0) {
        // The side stake leaves here and not only through the clear: a clear
        // while chips are still being laid does nothing, and the stake would
        // stay on the table after leaving the total.
        if (sideStake() > 0) {
            pump_.dropWaitingChips(BET_CHOICE_SIDEBET);
            if (ChipLayout* stack = chipStacks[BET_CHOICE_SIDEBET].get()) {
                stack->ClearChips();
                stack->ReturnToPlayer();
            }
            bets_.playerBetAmount[BET_CHOICE_SIDEBET] = 0;
        }
        bets_.betsOnTable = bets_.totalBet;
        // The flag stands only for the length of this call, so a later clear does not find it set.
        bets_.isClearSideBet = true;
        view().setSideBetMainLabel(0);
        clearBetClicked();
        bets_.isClearSideBet = false;
    } else {
        if (bets_.isShowingRebet) {
            toggleDealRebet(true);
            bets_.dropAllStakes();
        }
        bets_.playerBetAmount[BET_CHOICE_SIDEBET] = bets_.sideBet;
        bets_.totalBet += sideStake();
        view().setSideBetMainLabel(sideStake());
        placeSideBetStack();
        checkDoubleBetAvailable();
    }
    view().showTotalBet(bets_.totalBet);
}

void Baccarat::placeSideBetStack() {
    if (isGameLocked_) return;
    const bool wasDragged = stackAwayFromHome(BET_CHOICE_SIDEBET);
    putStackHome(BET_CHOICE_SIDEBET);
    if (wasDragged) return;
    if (sideStake() <= 0) return;
    if (ChipLayout* stack = chipStacks[BET_CHOICE_SIDEBET].get()) {
        // The stack is rebuilt from the whole stake, so its chips and those still waiting go
        // first; otherwise chips of the earlier stake would mix with the new ones.
        stack->ClearChips();
        stack->SetChipValue(sideStake());
    }
    pump_.dropWaitingChips(BET_CHOICE_SIDEBET);
    if (sideStake() > MAX_SIDE_CHIP_EXACT)
        pump_.placeMaxSideBet(BET_CHOICE_SIDEBET);
    else
        pump_.placeChips(BET_CHOICE_SIDEBET, sideStake());
    view().setDealEnabled(true);
    view().showClear(true);
}

void Baccarat::setMaxSideBet() {
    bets_.sideBet = std::max(credits() - bets_.totalBet - bets_.sideBet, Decimal(0));
    bets_.sideBet = (bets_.sideBet / 10).floor() * 10;
    view().showSideBetChoices(bets_.sideBetSetpoints, credits() - bets_.betsOnTable);
    placeSideBetStack();
}
