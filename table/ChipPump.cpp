/*
 * Queues chip colours for each bet spot and lays them on that spot's ChipLayout as frames pass.
 * The placing calls fill a queue and start one countdown that all spots share; frameStep runs it
 * down and layFor takes chips off, restarting it while some remain. Three flags, which the table
 * can bind, decide between bet-all piles, a whole queue at once and single chips. Payouts and
 * moved stakes skip the queue and work on the layouts directly, so bindStacks has to come first.
 */
#include "table/ChipPump.h"

#include "base/Random.h"
#include "rules/ChipStacking.h"
#include "engine/core/Engine.h"
#include "art/TableSounds.h"
#include "storage/GameSession.h"

namespace {

bool validSpot(int spot) { return spot >= 0 && spot < BET_CHOICES_NUMBER; }
std::size_t at(int spot) { return static_cast<std::size_t>(spot); }

}  // namespace

ChipPump::ChipPump()
    : chipSound(TableSounds::CHIP), chipStackSound(TableSounds::CHIP_STACK),
      largeChipStackSound(TableSounds::LARGE_CHIP_STACK) {}

// Call while the stacks rest in their normal places, since putHome returns them to the positions
// read here. A null stack is allowed and gets a zero home.
void ChipPump::bindStacks(const std::array<ChipLayout*, BET_CHOICES_NUMBER>& stacks) {
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        stacks_[i] = stacks[i];
        homes_[i] = stacks[i] ? stacks[i]->transform().localPosition() : engine::Vec3{};
    }
}

ChipLayout* ChipPump::stack(int spot) const { return validSpot(spot) ? stacks_[at(spot)].get() : nullptr; }

engine::Vec3 ChipPump::homePosition(int spot) const { return validSpot(spot) ? homes_[at(spot)] : engine::Vec3{}; }

void ChipPump::putHome(int spot) {
    if (ChipLayout* s = stack(spot)) s->transform().setLocalPosition(homes_[at(spot)]);
}

// Keeps the addresses, so the bound flags must outlive the pump's use of them.
void ChipPump::bindFlags(bool& playerIsMaxBetting, bool& showMaxBetSet, bool& playerRebetOrDblOrComb) {
    playerIsMaxBetting_ = &playerIsMaxBetting;
    showMaxBetSet_ = &showMaxBetSet;
    playerRebetOrDblOrComb_ = &playerRebetOrDblOrComb;
}

void ChipPump::playChipSound(std::size_t waiting) const {
    if (!engine::Engine::exists()) return;
    const std::string* clip = &chipStackSound;
    switch (ChipStacking::chipSoundFor(waiting)) {
        case ChipSound::Chip: clip = &chipSound; break;
        case ChipSound::ChipStack: clip = &chipStackSound; break;
        case ChipSound::LargeChipStack: clip = &largeChipStackSound; break;
    }
    engine::Engine::current().sounds().play(*clip);
}

void ChipPump::placeChips(int handNumber, const base::Decimal& amt) {
    if (!validSpot(handNumber)) return;
    auto& queue = chipsToPlace[at(handNumber)];
    for (E_CHIP_COLOR colour : ChipStacking::chipsForAmount(amt))
        queue.push_back(static_cast<int>(colour) + chipColorOffset);
    if (hideSideBetPanel) hideSideBetPanel();
    // Restarts the shared countdown, so placing again before it ends also delays chips waiting on
    // other spots.
    chipFrameTimer = FRAMES_PER_CHIP;
    playChipSound(queue.size());
}

// Takes no amount: the stack is for show. layFor uses the piles only if playerIsMaxBetting is set
// too, which is left to the caller.
void ChipPump::placeMaxBet(int handNumber) {
    if (!validSpot(handNumber)) return;
    auto& queue = chipsToPlace[at(handNumber)];
    for (int colour = ChipStacking::CHIP_COLOR_COUNT - 1; colour >= 0; --colour) {
        const int count = halvorn::storage::GameSession::current().presentationRandom().nextInt(6, 10);
        for (int i = 0; i < count; ++i) queue.push_back(colour + chipColorOffset);
    }
    *showMaxBetSet_ = true;
    chipFrameTimer = FRAMES_PER_CHIP;
    playChipSound(queue.size());
}

void ChipPump::placeMaxSideBet(int handNumber) {
    if (!validSpot(handNumber)) return;
    auto& queue = chipsToPlace[at(handNumber)];
    for (int colour = ChipStacking::CHIP_COLOR_COUNT - 1; colour >= 0; --colour) queue.push_back(colour + chipColorOffset);
    chipFrameTimer = FRAMES_PER_CHIP;
    playChipSound(queue.size());
}

void ChipPump::dealerPayout(int handNumber, const base::Decimal& amt, const base::Decimal& amtInclBetAmt) {
    ChipLayout* layout = stack(handNumber);
    if (!layout) return;
    const bool fresh = amtInclBetAmt > ChipStacking::MAX_CHIP_EXACT;
    if (fresh) {
        // Past the chip-exact size the dealer's chips start a layout of their own.
        layout->ClearReset();
        layout->SetFromDealer(true);
    }
    const base::Decimal shown = amt > ChipStacking::MAX_CHIP_EXACT ? base::Decimal(ChipStacking::MAX_CHIP_EXACT) : amt;
    if (fresh && *playerIsMaxBetting_) {
        // These are the colours layFor recorded when the bet-all was laid, with chipColorOffset
        // already added.
        for (int colour : maxBetChipsColors) layout->SpawnBetAll(colour, true);
    } else {
        for (E_CHIP_COLOR colour : ChipStacking::chipsForAmount(shown))
            layout->SpawnFromDealer(static_cast<int>(colour) + chipColorOffset);
    }
    // Puts the slot count back to all chips on the spot, the dealer's included.
    layout->SetFromDealer(false);
    playChipSound(chipsToPlace[at(handNumber)].size());
}

void ChipPump::swapBets(int fromHand, int toHand, const base::Decimal& amount, Stakes& stakes) {
    ChipLayout* from = stack(fromHand);
    ChipLayout* to = stack(toHand);
    // A stack dropped on itself must stop here, or ClearChips below would destroy its chips.
    if (!from || !to || from == to) return;
    // moveChipsTo keeps chips where they are on screen, so the stack is first brought to its new
    // spot; putHome then returns it empty.
    from->transform().setPosition(to->transform().position());
    from->moveChipsTo(*to);
    stakes[at(fromHand)] = 0;
    from->ClearChips();
    putHome(fromHand);
    // Adds the amount passed in, not the old stake: moving 50 onto an empty spot puts 50 on the
    // label.
    stakes[at(toHand)] += amount;
    to->SetChipValue(stakes[at(toHand)]);
}

void ChipPump::swapMaxBet(int fromHand, int toHand, const base::Decimal& amount, Stakes& stakes) {
    ChipLayout* from = stack(fromHand);
    ChipLayout* to = stack(toHand);
    if (!from || !to || from == to) return;
    from->moveBetAllChipsTo(*to);
    stakes[at(fromHand)] = 0;
    from->ClearChips();
    putHome(fromHand);
    stakes[at(toHand)] += amount;
    to->SetChipValue(stakes[at(toHand)]);
}

void ChipPump::frameStep() {
    if (chipFrameTimer <= 0) return;
    if (--chipFrameTimer > 0) return;
    // The rebet flag is cleared only after the loop, so that it holds for every spot laid in this
    // frame.
    for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot)
        if (!chipsToPlace[at(spot)].empty()) layFor(spot);
    *playerRebetOrDblOrComb_ = false;
}

// Expects a queue with at least one chip, as front() is read without a check.
void ChipPump::layFor(int spot) {
    auto& queue = chipsToPlace[at(spot)];
    ChipLayout* layout = stack(spot);
    if (!layout) {
        queue.clear();
        return;
    }
    if (*playerIsMaxBetting_ && layout->hasBetAllParents()) {
        // Recorded afresh so that dealerPayout can answer with the same colours.
        maxBetChipsColors.clear();
        const bool betAllSet = *showMaxBetSet_;
        while (!queue.empty()) {
            const int colour = queue.front();
            queue.pop_front();
            if (betAllSet) {
                layout->SpawnBetAll(colour, false);
                maxBetChipsColors.push_back(colour);
            } else {
                layout->Spawn(colour);
            }
        }
        if (shakeBackground) shakeBackground();
        *showMaxBetSet_ = false;
    } else if (spot == SIDEBET_HAND) {
        layout->SpawnSideBet(queue.front());
        queue.pop_front();
    } else if (*playerRebetOrDblOrComb_) {
        while (!queue.empty()) {
            layout->Spawn(queue.front());
            queue.pop_front();
        }
    } else {
        layout->Spawn(queue.front());
        queue.pop_front();
    }
    // Four single chips thus land on calls 3, 6, 9 and 12 after placing.
    if (!queue.empty()) chipFrameTimer = FRAMES_PER_CHIP;
}

bool ChipPump::hasWaitingChips() const {
    for (const auto& queue : chipsToPlace)
        if (!queue.empty()) return true;
    return false;
}

bool ChipPump::hasWaitingChips(int spot) const { return waitingChips(spot) > 0; }

std::size_t ChipPump::waitingChips(int spot) const { return validSpot(spot) ? chipsToPlace[at(spot)].size() : 0; }

// A running countdown goes on and finds the queues empty; chips already laid stay.
void ChipPump::dropWaitingChips() {
    for (auto& queue : chipsToPlace) queue.clear();
}

void ChipPump::dropWaitingChips(int spot) {
    if (validSpot(spot)) chipsToPlace[at(spot)].clear();
}
