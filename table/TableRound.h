// One round at the table as plain rules and data: the stakes charged and the
// returns credited through the player's account, the cards drawn from the
// shoe at the deal and the dealer's timeline that lays them, the hands as
// they are laid and turned over, the outcome and the settlement of the
// stakes, and the experience the round earns with its level-up. The table
// component (Baccarat) times the steps and shows what they do; nothing here
// needs a scene, so a test can drive a round step by step.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/Decimal.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "rules/HandRules.h"
#include "rules/Settlement.h"
#include "rules/TablePayouts.h"
#include "table/DealerTimeline.h"

namespace halvorn::storage {
class Player;
}

// A card on the table: its index in the shoe and the object that shows it.
struct TableCard {
    std::int32_t card = 0;
    engine::WeakRef<engine::GameObject> object;
    bool faceDown = false;  // laid for the player to squeeze, not turned over yet
};

class TableRound {
public:
    // A round's experience stops at this share of what the level needs.
    static constexpr float XP_CAP_SHARE = 0.227f;

    // ---- The player ----
    void setPlayer(halvorn::storage::Player* player) { player_ = player; }
    halvorn::storage::Player* player() const { return player_; }

    // ---- Stakes and returns ----
    // A new deal: nothing spent yet, no level gained yet.
    void beginDeal();
    // The stakes charged and recorded as in flight in one save; what was
    // charged counts as spent this round. False when the account refused.
    bool charge(const base::Decimal& stakes);
    // The returns credited and the round forgotten in one save, with the
    // experience and level the round changed.
    void credit(const base::Decimal& returns);
    const base::Decimal& totalSpent() const { return totalSpent_; }

    // ---- The deal ----
    // The hand squeezed by a round with these stakes: the one with the larger
    // stake on it, while the player has the squeeze switched on (-1 for none).
    static std::int32_t handToSqueeze(bool squeezeOn, const base::Decimal& onPlayer, const base::Decimal& onBanker);
    static std::int32_t handTotal(const std::vector<TableCard>& hand);
    // Every card of the round leaves the shoe now (`take` draws one), in the
    // order the rules draw them, and the timeline to lay them is planned.
    void deal(const std::function<std::int32_t()>& take, std::int32_t squeezedHand);
    const DealtRound& dealt() const { return dealt_; }
    const std::vector<DealerStep>& timeline() const { return timeline_; }
    // The step at `index`, or none when the round was abandoned meanwhile.
    const DealerStep* step(int index) const;
    // Whether the step must wait for the cards lying face down; a held step
    // is kept and handed back by reveal() when the last one turns over.
    bool holdForReveal(int index);
    // The steps timed from the step at `index`, in the order of the timeline.
    std::vector<int> stepsAfter(int index) const;

    // ---- Laying the cards ----
    // The next card of the dealt round for a hand, none when its cards are all laid.
    std::optional<std::int32_t> nextCard(std::int32_t hand) const;
    // A card laid: the hand's total with it. The hands' pairs are known once
    // their second card lies.
    std::int32_t laid(std::int32_t hand, std::int32_t card, engine::WeakRef<engine::GameObject> object, bool faceDown);
    // A face-down card turned over: the total of the hand's face-up cards, or
    // none when that card was not face down. Once no card lies face down,
    // `released` gets the steps that waited for it.
    std::optional<std::int32_t> reveal(std::int32_t hand, const engine::WeakRef<engine::GameObject>& object,
                                       std::vector<int>& released);
    // Cards the shoe gave for this round that are not on the table yet.
    std::int32_t cardsToShow() const { return cardsToShow_; }
    // Takes the cards not laid off the count (`shown` marks one shown).
    void forgetUnshownCards(const std::function<void()>& shown);
    // The round stops where it is: no step of its timeline runs after this.
    void abandon();

    const std::vector<TableCard>& hand(std::int32_t hand) const { return hand == PLAYER_HAND_1 ? player1_ : banker_; }
    // The objects of both hands, and the hands emptied.
    std::vector<engine::WeakRef<engine::GameObject>> clearHands();
    std::int32_t squeezedHand() const { return squeezedHand_; }
    int cardsFaceDown() const { return cardsFaceDown_; }

    // ---- The outcome ----
    // The drawing rules looked at: a natural is known.
    void check() { isNaturalWin_ = dealt_.outcome.isNaturalWin; }
    // The winner decided from the dealt round.
    const RoundOutcome& decide();
    void setHandResult(std::int32_t hand, HandResult result) { handResults_[hand] = result; }
    bool isNaturalWin() const { return isNaturalWin_; }
    bool isPlayerPair() const { return isPlayerPair_; }
    bool isBankerPair() const { return isBankerPair_; }
    const RoundOutcome& lastOutcome() const { return lastOutcome_; }
    const std::array<HandResult, 3>& handResults() const { return handResults_; }
    void clearHandResults() { handResults_.fill(HandResult::UNEVAL); }

    // ---- Settlement ----
    // Every spot settled for the hands' scores: the round's returns and the
    // natural side bet's winnings are kept.
    Settlement settle(std::int32_t playerScore, std::int32_t bankerScore, const Stakes& stakes,
                      const base::Decimal& totalBet, const TablePayouts& payouts);
    const base::Decimal& totalWinnings() const { return totalWinnings_; }
    const base::Decimal& sideBetWinnings() const { return sideBetWinnings_; }
    // Whether a round with these stakes, winning, is a big win: the stakes at
    // least three quarters of the credits left after they were charged.
    bool isBigWin(const base::Decimal& totalBet) const;
    int roundsSettled() const { return roundsSettled_; }
    void countSettled() { ++roundsSettled_; }

    // ---- Experience ----
    // One point per credit staked, at most XP_CAP_SHARE of what the level needs.
    std::int32_t experienceFromSpent(float credsSpent) const;
    // What this round's stakes earn, times `multiplier`.
    std::int32_t roundExperience(int multiplier) const;
    // The experience added through the account; true when it raised the
    // level, with its reward (and the level-5 gift of `level5Gift` credits,
    // when one is given) owed.
    bool applyExperience(const base::Decimal& amount, std::optional<base::Decimal> level5Gift);
    bool playerLeveled() const { return playerLeveled_; }

    // The experience bar's memory of what it last showed.
    struct ExpBar {
        std::int64_t oldExp = 0;
        std::int32_t oldMaxExp = 100;
        std::int64_t newExp = 0;
        std::int32_t maxExp = 0;
        bool leveled = false;
        int level = 1;
    };
    // What the bar shows now, and the memory moved on to it.
    ExpBar nextExpBar();
    // The bar's memory set to the player's state (when the data arrives).
    void rememberExpBar();

private:
    std::vector<TableCard>& handOf(std::int32_t hand) { return hand == PLAYER_HAND_1 ? player1_ : banker_; }

    halvorn::storage::Player* player_ = nullptr;
    base::Decimal totalSpent_;
    base::Decimal totalWinnings_;
    base::Decimal sideBetWinnings_;
    bool playerLeveled_ = false;
    base::Decimal lastExp_;
    std::int32_t lastMaxExp_ = 100;
    RoundOutcome lastOutcome_;
    int roundsSettled_ = 0;

    // The round being laid is drawn whole at the deal; cardsToShow_ counts its
    // cards not laid yet.
    std::vector<TableCard> player1_;
    std::vector<TableCard> banker_;
    std::array<HandResult, 3> handResults_{};
    bool isNaturalWin_ = false;
    bool isPlayerPair_ = false;
    bool isBankerPair_ = false;
    DealtRound dealt_;
    std::int32_t cardsToShow_ = 0;
    std::vector<DealerStep> timeline_;
    std::vector<int> heldSteps_;
    std::int32_t squeezedHand_ = -1;
    int cardsFaceDown_ = 0;
};
