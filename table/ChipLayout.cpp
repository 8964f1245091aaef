/*
 * Lays chip objects on one bet spot, stacks them and clears them again. The spawn calls all end in
 * AddToTable, which asks ChipStacking for a slot, makes the chip and glides it in from the
 * player's or the dealer's side. chipsTabled holds weak references in laying order, while
 * chipsTabledCount is the index of the next slot and can differ from the list's size while the
 * dealer's chips are laid. SetChipValue changes only the label and the counts in chips, so callers
 * must keep those in step with the chip objects.
 */
#include "table/ChipLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/Sprite.h"
#include "engine/tween/TweenPosition.h"
#include "rules/PresentationText.h"

namespace {

engine::ui::Sprite* chipSprite(engine::GameObject& chip) {
    return chip.getComponentInChildren<engine::ui::Sprite>(true);
}

void setChipDepth(engine::GameObject& chip, int depth) {
    if (auto* sprite = chipSprite(chip)) sprite->setDepth(depth);
}

// Puts a chip at a local position, or re-aims its glide there when it is still moving.
void placeAt(engine::GameObject& chip, engine::Vec3 local) {
    // A running tween would overwrite a position set here, so its target is changed instead.
    if (auto* tween = chip.getComponent<engine::TweenPosition>(); tween && tween->isPlaying()) {
        tween->to = local;
        return;
    }
    chip.transform().setLocalPosition(local);
}

}  // namespace

void ChipLayout::awake() {
    if (chipAmount && chipsValue.isZero()) HideChipAmount();
}

void ChipLayout::Spawn(int colour) { AddToTable(colour, Kind::Plain, false); }
void ChipLayout::SpawnSideBet(int colour) { AddToTable(colour, Kind::SideBet, false); }
void ChipLayout::SpawnBetAll(int colour, bool dealerChip) { AddToTable(colour, Kind::BetAll, dealerChip); }
void ChipLayout::SpawnFromDealer(int colour) { AddToTable(colour, Kind::Plain, true); }

bool ChipLayout::hasBetAllParents() const {
    return std::any_of(betAllChipsParent.begin(), betAllChipsParent.end(), [](const auto& p) { return bool(p); });
}

int ChipLayout::betAllCount(int colour) const {
    if (colour < 0 || colour >= ChipStacking::CHIP_COLOR_COUNT) return 0;
    return betAllLaid_[static_cast<std::size_t>(colour)];
}

engine::GameObject* ChipLayout::makeChip(int colour, engine::GameObject* parent) {
    engine::GameObject* chip = nullptr;
    auto& templates = engine().templates();
    if (!testTemplate.empty() && templates.has(testTemplate)) chip = templates.instantiate(testTemplate, parent);
    if (!chip) {
        chip = parent->createChild("Chip");
        auto& sprite = chip->addComponent<engine::ui::Sprite>();
        sprite.setAtlasName(CHIP_ATLAS);
        sprite.setSize(56, 45);
    }
    chip->setName("Chip");
    chip->setActive(true);
    if (auto* sprite = chipSprite(*chip)) sprite->setSpriteName(std::string(getChipColor(colour)));
    return chip;
}

void ChipLayout::glide(engine::GameObject& chip, engine::Vec3 fromWorld, engine::Vec3 toLocal) {
    chip.transform().setPosition(fromWorld);
    auto& tween = engine::TweenPosition::begin(chip, GLIDE_SECONDS, toLocal);
    tween.ease = engine::Ease::QuadOut;
}

void ChipLayout::AddToTable(int colour, Kind kind, bool dealerChip) {
    // yOffset replaces yDistance before chipStep reads it: with the default fields the step is 20,
    // 5, 20, not 20, 20, 20.
    yDistance = yOffset;
    const engine::Vec3 step = chipStep();
    engine::GameObject* parent = &gameObject();
    const bool validColour = colour >= 0 && colour < ChipStacking::CHIP_COLOR_COUNT;
    if (kind == Kind::BetAll && validColour)
        if (auto* pile = betAllChipsParent[static_cast<std::size_t>(colour)].get()) parent = pile;

    engine::GameObject* chip = makeChip(colour, parent);
    ChipSlot slot;
    engine::Vec3 firstPlace;
    switch (kind) {
        case Kind::Plain:
            // The fromDealer field picks the counting and flash rule, while the dealerChip
            // argument only picks where the glide starts. A payout without a fresh layout
            // therefore stacks on from the player's last chip.
            slot = ChipStacking::slotFor(chipsTabledCount, step, !fromDealer);
            firstPlace = slot.position;
            // The first chip of a stack stands at a provisional base place and moves to its own
            // slot when the second arrives.
            if (slot.indexInStack == 0 && !slot.flash) {
                firstPlace = ChipStacking::newStackBase(chipsTabledCount).position;
            } else if (slot.indexInStack == 1 && !slot.flash) {
                // The stack's base chip moves behind the chips now growing on it.
                if (auto* base = currentChip.get()) {
                    // The base was laid one chip earlier, so its slot is that of chipsTabledCount
                    // - 1; for the second chip on the spot that is slot 0.
                    const ChipSlot settled = ChipStacking::slotFor(chipsTabledCount - 1, step, !fromDealer);
                    placeAt(*base, settled.position);
                    setChipDepth(*base, settled.depth);
                }
            }
            break;
        case Kind::SideBet:
            slot = ChipStacking::sideBetSlot(chipsTabledCount, step);
            firstPlace = slot.position;
            break;
        case Kind::BetAll:
            slot = ChipStacking::betAllSlot(betAllCount(colour), step);
            firstPlace = slot.position;
            // Counted after the slot is taken, so a colour's first chip gets place 0. Each colour
            // has its own count because each has its own pile.
            if (validColour) ++betAllLaid_[static_cast<std::size_t>(colour)];
            break;
    }
    // Each chip is drawn over the one before; a fresh layout starts in front.
    const int depth = currentDepth <= 0 ? ChipStacking::FIRST_CHIP_DEPTH : currentDepth;
    setChipDepth(*chip, depth);
    currentDepth = depth + 1;

    const engine::WeakRef<engine::GameObject>& source = dealerChip ? dealerLocation : spawnLocation;
    if (source)
        glide(*chip, source->transform().position(), firstPlace);
    else
        chip->transform().setLocalPosition(firstPlace);

    if (slot.flash) {
        // Past fifty the player's chips only flash: the stack stays readable.
        chip->transform().setLocalPosition(slot.position);
        if (auto* tween = chip->getComponent<engine::TweenPosition>()) tween->stop();
        // A weak reference, since the chip may be destroyed before the flash ends. The hidden chip
        // stays in chipsTabled, so it still counts and is cleared with the rest.
        engine::WeakRef<engine::GameObject> flashed = chip;
        engine().scheduler().after(
            ChipStacking::FLASH_SECONDS, [flashed] {
                if (auto* c = flashed.get()) c->setActive(false);
            },
            this);
    }

    chipsTabled.push_back(chip);
    ++chipsTabledCount;
    previousChip = currentChip;
    currentChip = chip;
    prevChipColor = validColour ? static_cast<E_CHIP_COLOR>(colour) : E_CHIP_COLOR::NONE;
    isSideBetting = kind == Kind::SideBet;
    isMaxBetting = kind == Kind::BetAll;
}

void ChipLayout::SetChipValue(const base::Decimal& amount) {
    chipsValue = amount;
    if (auto* label = chipAmount.get()) {
        if (!amount.isZero()) {
            label->setText(PresentationText::amountText(amount, engine::ui::Localization::numbers()));
            ShowChipAmount();
        } else {
            HideChipAmount();
        }
    }
    chipsNewValue = ChipStacking::chipCounts(amount);
    // Compares with the old counts, so chips may only be overwritten afterwards.
    noOfStacksChanged = ChipStacking::countChanges(chips, chipsNewValue);
    chips = chipsNewValue;
}

void ChipLayout::ShowChipAmount() {
    if (auto* label = chipAmount.get()) label->setEnabled(true);
}

void ChipLayout::HideChipAmount() {
    if (auto* label = chipAmount.get()) label->setEnabled(false);
}

// With no target the chips stay where they are, but are still cleared after SWEEP_SECONDS.
void ChipLayout::sweepTo(const engine::WeakRef<engine::GameObject>& target) {
    HideChipAmount();
    if (auto* goal = target.get()) {
        const engine::Vec3 world = goal->transform().position();
        for (engine::GameObject* chip : liveChips()) {
            engine::GameObject* parent = chip->parent();
            // Bet-all chips hang under their own piles, so the goal is converted for each chip's
            // parent.
            const engine::Vec3 local = parent ? parent->transform().inverseTransformPoint(world) : world;
            engine::TweenPosition::begin(*chip, SWEEP_SECONDS, local).ease = engine::Ease::QuadIn;
        }
    }
    // One clear, when the last sweep has arrived.
    cancelCall(clearCall_);
    clearCall_ = callLater(SWEEP_SECONDS, [this] { ClearChips(); });
}

void ChipLayout::GiveToDealer() { sweepTo(dealerLocation); }
void ChipLayout::ReturnToPlayer() { sweepTo(spawnLocation); }

// Resets the slot count, the pile counts and the depth along with the objects, so the next chip
// starts a first stack.
void ChipLayout::destroyChips() {
    for (auto& chip : chipsTabled)
        if (auto* c = chip.get()) engine::GameObject::destroy(c);
    chipsTabled.clear();
    chipsTabledCount = 0;
    betAllLaid_ = {};
    previousChip.reset();
    currentChip.reset();
    currentDepth = 0;
}

void ChipLayout::ClearChips() {
    HideChipAmount();
    destroyChips();
    chips = {};
}

// Keeps the counts in chips, so the next SetChipValue still measures its change against the old
// stacks; after ClearChips it measures from zero.
void ChipLayout::ClearChipsWithoutReset() {
    HideChipAmount();
    destroyChips();
}

// The chips stay on the table and in chipsTabled; the next one is just drawn from FIRST_CHIP_DEPTH
// again.
void ChipLayout::ClearReset() {
    previousChip.reset();
    currentChip.reset();
    currentDepth = 0;
}

// chipsTabled keeps the chips of both sides, so turning this off restores the full count: with 12
// chips laid, true gives 0, five dealer chips make it 5, and false gives 17.
void ChipLayout::SetFromDealer(bool from) {
    fromDealer = from;
    // The dealer's fresh layout counts only its own chips.
    chipsTabledCount = from ? 0 : static_cast<std::int32_t>(chipsTabled.size());
}

void ChipLayout::RemoveCard(engine::GameObject* chip, bool destroyIt) {
    if (!chip) return;
    std::erase_if(chipsTabled, [chip](const auto& c) { return c.get() == chip || !c; });
    chipsTabledCount = static_cast<std::int32_t>(chipsTabled.size());
    if (currentChip.get() == chip) currentChip = previousChip;
    if (previousChip.get() == chip) previousChip.reset();
    if (destroyIt) engine::GameObject::destroy(chip);
}

// Destruction can lag behind destroy(), so chips already marked are left out as well as those
// gone.
std::vector<engine::GameObject*> ChipLayout::liveChips() const {
    std::vector<engine::GameObject*> live;
    for (const auto& chip : chipsTabled)
        if (auto* c = chip.get(); c && !c->isMarkedForDestroy()) live.push_back(c);
    return live;
}

void ChipLayout::moveChipsTo(ChipLayout& to) {
    // Moving onto itself would list each chip twice and then empty the list, leaving the chips
    // untracked.
    if (&to == this) return;
    for (engine::GameObject* chip : liveChips()) {
        if (chip->parent() == &gameObject()) chip->setParent(&to.gameObject(), true);
        to.chipsTabled.push_back(chip);
    }
    to.chipsTabledCount = static_cast<std::int32_t>(to.chipsTabled.size());
    to.currentChip = currentChip;
    to.previousChip = previousChip;
    to.currentDepth = currentDepth;
    // Emptied so that a later ClearChips here can't destroy the chips that moved.
    chipsTabled.clear();
    chipsTabledCount = 0;
    previousChip.reset();
    currentChip.reset();
}

void ChipLayout::moveBetAllChipsTo(ChipLayout& to) {
    if (&to == this) return;
    for (std::size_t colour = 0; colour < betAllChipsParent.size(); ++colour) {
        engine::GameObject* from = betAllChipsParent[colour].get();
        engine::GameObject* into = to.betAllChipsParent[colour].get();
        if (!from || !into) continue;
        while (from->childCount() > 0) from->child(0)->setParent(into, false);
        // The counts add up so that the next chip is placed after both lots: 7 chips moved onto 6
        // give 13, the next chip's index.
        to.betAllLaid_[colour] += betAllLaid_[colour];
        betAllLaid_[colour] = 0;
    }
    // The pile chips now hang under the other spot's piles, so this hands over their references
    // and re-parents only the chips lying directly on the spot.
    moveChipsTo(to);
}
