// Rounds played with every presentation piece wired in end with the same
// credits as rounds played bare: the display shows amounts, never moves them
// (and never draws from the generator the shoe uses).
#include <gtest/gtest.h>

#include <memory>

#include "base/Random.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Slider.h"
#include "storage/Player.h"
#include "table/ChipPump.h"
#include "table/GeneralCoinStack.h"
#include "table/GeneralCoinStackManager.h"
#include "table/ResourceManager.h"
#include "rules/RoundSimulator.h"
#include "ui/TickUpLabel.h"

namespace {

// Wires the chip pump, the credits display and the coin stacks into one small scene. The player is
// borrowed by pointer, so it must outlive this object; playRounds declares it first, which makes
// it go last.
struct Table {
    engine::Engine engine;
    ChipPump pump;
    ResourceManager* display = nullptr;
    GeneralCoinStackManager* coins = nullptr;
    bool maxBetting = false, showMaxBet = false, rebet = false;

    explicit Table(halvorn::storage::Player& player) {
        engine::GameObject* root = engine.createObject("Table");
        std::array<ChipLayout*, BET_CHOICES_NUMBER> stacks{};
        for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
            engine::GameObject* stack = root->createChild("Stack" + std::to_string(spot));
            auto& layout = stack->addComponent<ChipLayout>();
            layout.chipAmount = &stack->createChild("Amount")->addComponent<engine::ui::Label>();
            layout.dealerLocation = root->createChild("Dealer");
            stacks[static_cast<std::size_t>(spot)] = &layout;
        }
        pump.bindStacks(stacks);
        pump.bindFlags(maxBetting, showMaxBet, rebet);
        display = &root->addComponent<ResourceManager>();
        display->player = &player;
        engine::GameObject* counter = root->createChild("Credits");
        counter->addComponent<engine::ui::Label>();
        display->chipAmount = &counter->addComponent<TickUpLabel>();
        display->expBar = &root->createChild("Bar")->addComponent<engine::ui::ProgressBar>();
        display->expProgress = &root->createChild("Percent")->addComponent<engine::ui::Label>();
        for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
            engine::GameObject* win = root->createChild("Win" + std::to_string(spot));
            win->addComponent<engine::ui::Label>();
            display->winningEffects[static_cast<std::size_t>(spot)] = win;
        }
        coins = &root->createChild("Coins")->addComponent<GeneralCoinStackManager>();
        coins->coinStacks.push_back(&coins->gameObject().createChild("Stack")->addComponent<GeneralCoinStack>());
        // One frame runs with every pointer and label already in place, before the first stake is
        // shown.
        engine.frame();
    }

    // A second counts as sixty passes, the fraction cut off, and the pump steps before the engine
    // in each one.
    void frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            pump.frameStep();
            engine.frame();
        }
    }

    // The flag is set in rounds 8, 17, 26 and 35 of the forty, but the max-bet path also needs a
    // stake on PLAYER_HAND_1, which only even rounds have. So rounds 8 and 26 take it, while 17
    // and 35 place ordinary chips with the flag on.
    void showStakes(const Stakes& stakes, int round) {
        maxBetting = round % 9 == 8;
        for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
            const base::Decimal& stake = stakes[static_cast<std::size_t>(spot)];
            // Spots without a stake get no chips, such as DRAW_HAND in two rounds of three.
            if (stake <= 0) continue;
            pump.stack(spot)->SetChipValue(stake);
            if (maxBetting && spot == PLAYER_HAND_1)
                pump.placeMaxBet(spot);
            else
                pump.placeChips(spot, stake);
        }
        frames(1.0);
        pump.dropWaitingChips();
    }

    // Takes amounts from the settlement and never credits the player itself; playRounds adds the
    // winnings after this returns.
    void showSettlement(const Settlement& settlement, double oldExp, double newExp) {
        for (const SettlementStep& step : settlement) {
            ChipLayout* stack = pump.stack(step.spot);
            if (step.label) stack->SetChipValue(*step.label);
            if (step.won) {
                display->triggerHighlight(step.spot);
                display->triggerBetWinnings(step.spot, step.shown);
                pump.dealerPayout(step.spot, step.dealerChips, step.stackTotal);
                // The one-second delay falls inside the two seconds run at the end of this method,
                // so the stack goes back before the next round's stakes are shown.
                stack->callLater(1.0, [stack] { stack->ReturnToPlayer(); });
            } else {
                stack->GiveToDealer();
            }
        }
        if (settlement.hasWin()) coins->PlayStackAnimation(400);
        display->SetExpBar(oldExp, 5'000, newExp, 5'000, false);
        display->UpdateGuiDisplay();
        frames(2.0);
    }
};

base::Decimal playRounds(bool withPresentation, std::uint64_t& outcomesHash) {
    // Seeding comes before the simulator and the table are made, so both runs start from the same
    // state. A draw from the shared generator by the presentation would shift the later cards.
    base::Random::seedShared(20'240'611);
    RoundSimulator simulator(base::Random::shared());
    halvorn::storage::Player player;
    player.SetCredits(500'000);
    std::unique_ptr<Table> table;
    if (withPresentation) table = std::make_unique<Table>(player);
    outcomesHash = 0;
    double exp = 0;
    for (int round = 0; round < 40; ++round) {
        Stakes stakes{};
        // The main stake alternates sides and cycles from 1'000 to 5'000: round 7 puts 3'000 on
        // BANKER_HAND. Spots not set here stay at zero.
        stakes[round % 2 == 0 ? PLAYER_HAND_1 : BANKER_HAND] = 1'000 * (1 + round % 5);
        stakes[DRAW_HAND] = round % 3 == 0 ? 500 : 0;
        stakes[PLAYER_PAIR_HAND] = 100;
        stakes[SIDEBET_HAND] = round % 4 == 0 ? 30'000 : 200;
        base::Decimal totalBet;
        for (const auto& s : stakes) totalBet += s;
        // Stops before anything is taken or dealt, so credits never go below zero through a stake.
        // The first round costs 31'600 and always fits.
        if (player.credits() < totalBet) break;
        player.AddCredits(-totalBet);
        if (table) table->showStakes(stakes, round);
        const DealtRound dealt = simulator.playRound();
        // The hash depends on order as well as content: indices 1 then 2 give 33, 2 then 1 give
        // 63. Unsigned overflow simply wraps.
        outcomesHash = outcomesHash * 31 + static_cast<std::uint64_t>(dealt.outcome.index());
        const Settlement settlement = Settlement::settle(dealt.outcome, stakes, totalBet);
        if (table) table->showSettlement(settlement, exp, exp + 100);
        exp += 100;
        // Stakes left the credits before the deal, so this sum is all that comes back from the
        // round.
        player.AddCredits(settlement.totalWinnings());
    }
    return player.credits();
}

TEST(PresentationCreditsTest, RoundsEndWithTheSameCreditsWithAndWithoutTheDisplay) {
    std::uint64_t bareOutcomes = 0;
    std::uint64_t shownOutcomes = 0;
    const base::Decimal bare = playRounds(false, bareOutcomes);
    const base::Decimal shown = playRounds(true, shownOutcomes);
    EXPECT_EQ(shownOutcomes, bareOutcomes);  // the same cards came out of the shoe
    EXPECT_EQ(shown, bare);
    // Guards against equal results that mean nothing, as when no round moved the credits from
    // their starting amount.
    EXPECT_NE(bare, 500'000);
}

}  // namespace
