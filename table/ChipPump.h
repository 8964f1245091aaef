// The table's side of the chip stacks: the queue of chips waiting on each spot,
// laid one every third frame per spot (or all at once after a rebet, a double,
// a merge or a bet-all), the dealer's payout chips, the decorative bet-all and
// side-bet stacks, moving a dragged stake's chips, and the chip sounds. The
// table owns one and calls frameStep() in its frame step; amounts stay the
// table's, except where a move hands a stake from one spot to another.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"
#include "table/ChipLayout.h"
#include "rules/HandRules.h"
#include "rules/Settlement.h"

class ChipPump {
public:
    static constexpr int FRAMES_PER_CHIP = 3;

    ChipPump();

    // The six stacks by spot number; each stack's position now is its home.
    void bindStacks(const std::array<ChipLayout*, BET_CHOICES_NUMBER>& stacks);
    ChipLayout* stack(int spot) const;
    engine::Vec3 homePosition(int spot) const;
    void putHome(int spot);

    // The table's betting flags, read and cleared here; until bound, the pump's own.
    void bindFlags(bool& playerIsMaxBetting, bool& showMaxBetSet, bool& playerRebetOrDblOrComb);
    bool playerIsMaxBetting() const { return *playerIsMaxBetting_; }
    bool showMaxBetSet() const { return *showMaxBetSet_; }
    bool playerRebetOrDblOrComb() const { return *playerRebetOrDblOrComb_; }

    // Queue the chips for amt on a spot, hide the side-bet panel, lay the first
    // in three frames, and play the chip sound for the queue.
    void placeChips(int handNumber, const base::Decimal& amt);
    // A bet-all stack: 6 to 9 chips of every colour, highest first.
    void placeMaxBet(int handNumber);
    // The natural side bet's decorative stack: one chip of every colour.
    void placeMaxSideBet(int handNumber);
    // The dealer pushes chips worth amt onto a winning stack at once;
    // amtInclBetAmt is the stack's total after the payout.
    void dealerPayout(int handNumber, const base::Decimal& amt, const base::Decimal& amtInclBetAmt);
    // A dragged stake lands on an empty spot: its chips move there, the
    // stake moves from `from` to `to` in `stakes`, and the label follows.
    void swapBets(int fromHand, int toHand, const base::Decimal& amount, Stakes& stakes);
    void swapMaxBet(int fromHand, int toHand, const base::Decimal& amount, Stakes& stakes);

    // The laying step; call once every frame.
    void frameStep();

    bool hasWaitingChips() const;
    bool hasWaitingChips(int spot) const;
    std::size_t waitingChips(int spot) const;
    void dropWaitingChips();
    void dropWaitingChips(int spot);

    // Plays the chip sound for a number of waiting chips.
    void playChipSound(std::size_t waiting) const;

    std::array<std::deque<int>, BET_CHOICES_NUMBER> chipsToPlace;
    int chipFrameTimer = 0;
    int chipColorOffset = 0;
    std::vector<int> maxBetChipsColors;
    std::string chipSound;
    std::string chipStackSound;
    std::string largeChipStackSound;

    // Scene hooks: the side-bet panel is hidden when chips are placed; the
    // table background shakes when a bet-all stack lands.
    std::function<void()> hideSideBetPanel;
    std::function<void()> shakeBackground;

private:
    void layFor(int spot);

    std::array<engine::WeakRef<ChipLayout>, BET_CHOICES_NUMBER> stacks_;
    std::array<engine::Vec3, BET_CHOICES_NUMBER> homes_{};
    bool ownMaxBetting_ = false;
    bool ownShowMaxBetSet_ = false;
    bool ownRebetOrDblOrComb_ = false;
    bool* playerIsMaxBetting_ = &ownMaxBetting_;
    bool* showMaxBetSet_ = &ownShowMaxBetSet_;
    bool* playerRebetOrDblOrComb_ = &ownRebetOrDblOrComb_;
};
