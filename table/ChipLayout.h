// The chips on one bet spot: lays chips one by one or all at once in stacks of
// ten (side-bet and bet-all piles too), labels the stack with its amount, and
// sweeps the chips to the dealer or back to the player. It shows amounts; it
// never changes one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"
#include "rules/ChipStacking.h"

namespace engine::ui {
class Label;
}

class ChipLayout : public engine::Component {
public:
    using E_CHIP_COLOR = ::E_CHIP_COLOR;
    static constexpr auto& CHIP_DENOMINATIONS = ChipStacking::CHIP_DENOMINATIONS;
    static constexpr const char* CHIP_ATLAS = "chips";
    // Seconds a chip takes to glide to its place, and a sweep before the chips go.
    static constexpr double GLIDE_SECONDS = 0.2;
    static constexpr double SWEEP_SECONDS = 0.25;

    static std::string_view getChipColor(int colour) { return ChipStacking::getChipColor(colour); }

    float xDistance = 20;
    float yDistance = 20;
    float zDistance = 20;
    // Path of the chip's scene template; without one a plain chip sprite is made.
    std::string testTemplate;
    engine::WeakRef<engine::GameObject> spawnLocation;
    engine::WeakRef<engine::GameObject> dealerLocation;
    engine::WeakRef<engine::ui::Label> chipAmount;
    float xOffset = 3;
    float yOffset = 5;
    std::array<std::int32_t, ChipStacking::CHIP_COLOR_COUNT> chips{};
    std::int32_t noOfStacksChanged = 0;
    std::array<engine::WeakRef<engine::GameObject>, ChipStacking::CHIP_COLOR_COUNT> betAllChipsParent;
    std::int32_t currentDepth = 0;
    base::Decimal chipsValue;
    std::array<std::int32_t, ChipStacking::CHIP_COLOR_COUNT> chipsNewValue{};
    std::vector<engine::WeakRef<engine::GameObject>> chipsTabled;
    engine::WeakRef<engine::GameObject> previousChip;
    engine::WeakRef<engine::GameObject> currentChip;
    E_CHIP_COLOR prevChipColor = E_CHIP_COLOR::NONE;
    bool isMaxBetting = false;
    bool isSideBetting = false;
    bool fromDealer = false;
    std::int32_t chipsTabledCount = 0;

    // Make one chip of a colour and place it.
    void Spawn(int colour);
    void SpawnSideBet(int colour);
    void SpawnBetAll(int colour, bool fromDealer);
    void SpawnFromDealer(int colour);

    void SetChipValue(const base::Decimal& amount);
    void ShowChipAmount();
    void HideChipAmount();
    void GiveToDealer();
    void ReturnToPlayer();
    void ClearChips();
    void ClearChipsWithoutReset();
    void ClearReset();
    void SetFromDealer(bool from);
    void RemoveCard(engine::GameObject* chip, bool destroyIt);

    // True when some colour has a bet-all parent.
    bool hasBetAllParents() const;
    // The live chips on the spot (bet-all piles included), in laying order.
    std::vector<engine::GameObject*> liveChips() const;
    // The step from one chip to the next, as placement uses it.
    engine::Vec3 chipStep() const { return {xDistance, yDistance, zDistance}; }

    // Moves every chip object to `to` (keeping where they are on screen); `to`
    // takes the last chips and the drawing order. Used when a stake is dragged.
    void moveChipsTo(ChipLayout& to);
    // The same for the bet-all piles, colour by colour.
    void moveBetAllChipsTo(ChipLayout& to);

protected:
    void awake() override;

private:
    enum class Kind { Plain, SideBet, BetAll };

    void AddToTable(int colour, Kind kind, bool dealerChip);
    engine::GameObject* makeChip(int colour, engine::GameObject* parent);
    void glide(engine::GameObject& chip, engine::Vec3 fromWorld, engine::Vec3 toLocal);
    void sweepTo(const engine::WeakRef<engine::GameObject>& target);
    void destroyChips();
    int betAllCount(int colour) const;

    std::array<std::int32_t, ChipStacking::CHIP_COLOR_COUNT> betAllLaid_{};
    engine::TimerId clearCall_;  // the clear after a sweep
};
