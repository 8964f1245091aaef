/*
 * Checks baccarat dealing and scoring by feeding HandRules::dealRound scripted card lists and
 * comparing the returned round with results worked out here by a separate route. cardWithScore
 * turns a score into a card index, ScriptedShoe hands the cards out in deal order, and
 * bankerDrawsOn supplies the drawing table that judges the large sweep. The remaining tests pin
 * single rules: the third-card key, pairs by rank, the result of each hand and the numbering of
 * outcomes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rules/HandRules.h"

namespace {

// A card index whose score is `score` (0 is a Ten), of the given deck so that
// tests can choose whether two cards share a rank.
std::int32_t cardWithScore(std::int32_t score, std::int32_t suit = 0) {
    // An Ace has face value 0, so scores 1 to 9 sit one below their score, while score 0 takes
    // face value 9. Score 4 in suit 1 gives 13 + 3 = 16.
    const std::int32_t faceValue = score == 0 ? 9 : score - 1;
    return suit * PlayingCard::NUM_FACE_VALUES + faceValue;
}

// The third-card tableau as it is printed for players: for each Banker total,
// the Player third-card scores on which the Banker draws.
const std::set<std::int32_t>& bankerDrawsOn(std::int32_t bankerTotal) {
    static const std::vector<std::set<std::int32_t>> TABLEAU = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},  // 0
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},  // 1
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},  // 2
        {0, 1, 2, 3, 4, 5, 6, 7, 9},     // 3: not on an 8
        {2, 3, 4, 5, 6, 7},              // 4
        {4, 5, 6, 7},                    // 5
        {6, 7},                          // 6
        {},                              // 7
    };
    // There are rows for totals 0 to 7 only, so at() throws for 8 or 9. Naturals must be ruled out
    // before asking.
    return TABLEAU.at(bankerTotal);
}

// Replays a fixed list of cards as the shoe and counts how many were taken.
struct ScriptedShoe {
    std::vector<std::int32_t> cards;
    std::size_t next = 0;
    // Taking more cards than were scripted throws from at() instead of reading past the vector.
    // next stays readable after the deal, which is how the tests learn how many cards went out.
    std::int32_t operator()() { return cards.at(next++); }
};

}  // namespace

// Walks all 10 * 10 * 10 combinations. A Ten scores 0, so the second card of each hand alone sets
// its two-card total. Traced: Player 5, Banker 3 and third card 7 make the Player 12, counted as
// 2; the Banker draws on a 7, takes the 4 and wins with 7.
TEST(HandRulesTest, EveryTwoCardTotalAndThirdCardFollowsTheTableau) {
    for (std::int32_t player = 0; player <= 9; ++player) {
        for (std::int32_t banker = 0; banker <= 9; ++banker) {
            for (std::int32_t third = 0; third <= 9; ++third) {
                SCOPED_TRACE("P " + std::to_string(player) + " B " + std::to_string(banker) + " third " +
                             std::to_string(third));
                // Player: Ten + player; Banker: Ten + banker (of another suit);
                // then the Player's third card and a Banker third card worth 4.
                ScriptedShoe shoe{{cardWithScore(0, 0), cardWithScore(0, 1), cardWithScore(player, 2),
                                   cardWithScore(banker, 3), cardWithScore(third, 0), cardWithScore(4, 1)}};
                const DealtRound round = HandRules::dealRound(shoe);

                // An 8 or 9 in either hand stops both hands at two cards, so this is settled
                // before any drawing rule is looked at.
                const bool natural = player >= 8 || banker >= 8;
                const bool playerDraws = !natural && player <= 5;
                bool bankerDraws = false;
                if (!natural) {
                    // The table applies only once the Player has drawn. When the Player stands on
                    // 6 or 7 there is no Player third card to look up, and the Banker draws on 0
                    // to 5.
                    bankerDraws = playerDraws ? banker <= 7 && bankerDrawsOn(banker).count(third) > 0
                                              : banker <= 5;
                }
                // The flag marks a natural in the round, not who won: 8 against 8 is expected to
                // set it although the result is DRAW.
                EXPECT_EQ(round.outcome.isNaturalWin, natural);
                EXPECT_EQ(round.playerCardCount, playerDraws ? 3 : 2);
                EXPECT_EQ(round.bankerCardCount, bankerDraws ? 3 : 2);
                // Counting the cards taken catches a card drawn from the shoe and then dropped,
                // which the hand sizes alone would not show.
                EXPECT_EQ(shoe.next, 4u + (playerDraws ? 1 : 0) + (bankerDraws ? 1 : 0));
                // The third slot is compared only when the Banker drew. The two candidates differ
                // even when third is 4, being index 3 in suit 0 and index 16 in suit 1, so a
                // mix-up cannot pass.
                if (bankerDraws) {
                    // Whichever card the Banker took is the one after the Player's.
                    EXPECT_EQ(round.bankerCards[2], playerDraws ? cardWithScore(4, 1) : cardWithScore(third, 0));
                }

                const std::int32_t playerTotal = (player + (playerDraws ? third : 0)) % 10;
                // If the Player stood, the card meant as the Player's third goes to the Banker.
                // Player 6, Banker 5 and third 3 give the Banker 8 and the win.
                const std::int32_t bankerExtra = bankerDraws ? (playerDraws ? 4 : third) : 0;
                const std::int32_t bankerTotal = (banker + bankerExtra) % 10;
                EXPECT_EQ(round.playerTotal, playerTotal);
                EXPECT_EQ(round.bankerTotal, bankerTotal);
                const ResultCode expected = playerTotal > bankerTotal   ? ResultCode::PLAYER
                                            : playerTotal < bankerTotal ? ResultCode::BANKER
                                                                        : ResultCode::DRAW;
                EXPECT_EQ(round.outcome.result, expected);
            }
        }
    }
}

TEST(HandRulesTest, CompactThirdCardKey) {
    // Scores 0 to 7 give half the score rounded down, while 8 and 9 are exceptions. Adding 3 to a
    // key gives the highest Banker total that draws on that score in the table above: 6 for a 7, 2
    // for an 8 and 3 for a 9.
    const std::int32_t expected[10] = {0, 0, 1, 1, 2, 2, 3, 3, -1, 0};
    for (std::int32_t v = 0; v <= 9; ++v) EXPECT_EQ(HandRules::thirdCardKey(v), expected[v]) << v;
}

TEST(HandRulesTest, NamedRounds) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> cards;  // P, B, P, B, then third cards
        std::int32_t playerCards;
        std::int32_t bankerCards;
        ResultCode result;
    };
    const std::int32_t ten = cardWithScore(0);
    // These rounds sit at the edges of the drawing rules. In the 9 against Banker 3 case the
    // Player's 1 + 9 counts as 0, and the Banker's Ten leaves 3, so the Banker wins.
    const Case cases[] = {
        {"Player 9 against Banker 3 is a natural", {cardWithScore(4), cardWithScore(1), cardWithScore(5),
                                                    cardWithScore(2)}, 2, 2, ResultCode::PLAYER},
        {"Player 7, Banker 5: the Banker draws",
         {ten, ten, cardWithScore(7), cardWithScore(5), cardWithScore(1)}, 2, 3, ResultCode::PLAYER},
        {"Player 7, Banker 6: nobody draws", {ten, ten, cardWithScore(7), cardWithScore(6)}, 2, 2,
         ResultCode::PLAYER},
        {"Player draws an 8, Banker 3 stands",
         {ten, ten, cardWithScore(1), cardWithScore(3), cardWithScore(8)}, 3, 2, ResultCode::PLAYER},
        {"Player draws an 8, Banker 2 draws",
         {ten, ten, cardWithScore(1), cardWithScore(2), cardWithScore(8), cardWithScore(7)}, 3, 3,
         ResultCode::DRAW},
        {"Player draws a 9, Banker 3 draws",
         {ten, ten, cardWithScore(1), cardWithScore(3), cardWithScore(9), cardWithScore(0)}, 3, 3,
         ResultCode::BANKER},
        {"Player draws a 9, Banker 4 stands",
         {ten, ten, cardWithScore(1), cardWithScore(4), cardWithScore(9)}, 3, 2, ResultCode::BANKER},
        {"Equal totals tie", {ten, ten, cardWithScore(6), cardWithScore(6)}, 2, 2, ResultCode::DRAW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedShoe shoe{c.cards};
        const DealtRound round = HandRules::dealRound(shoe);
        // Each list holds exactly the cards its round needs, so a draw too few fails here and a
        // draw too many throws inside the shoe.
        EXPECT_EQ(shoe.next, c.cards.size());
        EXPECT_EQ(round.playerCardCount, c.playerCards);
        EXPECT_EQ(round.bankerCardCount, c.bankerCards);
        EXPECT_EQ(round.outcome.result, c.result);
    }
}

// Rank is the index modulo 13. All four cards here score 0, yet only the kings (12, 51 and 64,
// each leaving 12) pair up; the Ten, 22, leaves 9.
TEST(HandRulesTest, PairsAreSameRankNotSameScore) {
    const std::int32_t kingOfDiamonds = 12;
    const std::int32_t kingOfSpades = 3 * 13 + 12;
    const std::int32_t tenOfClubs = 13 + 9;
    const std::int32_t kingOfDiamondsSecondDeck = 52 + 12;
    EXPECT_FALSE(HandRules::isPair(kingOfDiamonds, tenOfClubs));
    EXPECT_TRUE(HandRules::isPair(kingOfDiamonds, kingOfSpades));
    EXPECT_TRUE(HandRules::isPair(kingOfDiamonds, kingOfDiamondsSecondDeck));

    // In a dealt round the pair flags look at each hand's first two cards.
    ScriptedShoe shoe{{kingOfDiamonds, tenOfClubs, kingOfSpades, 13 + 4, cardWithScore(5), cardWithScore(5)}};
    // The Player holds two kings for 0 and the Banker a Ten and a 5. Both hands then draw a 5, so
    // the Banker's second and third cards share a rank and the Banker flag must still be false.
    const DealtRound round = HandRules::dealRound(shoe);
    EXPECT_TRUE(round.outcome.isPlayerPair);
    EXPECT_FALSE(round.outcome.isBankerPair);
}

// The same result code is read from each side: a win for one hand is a loss for the other, and a
// draw pushes both.
TEST(HandRulesTest, HandResultsFollowTheWinner) {
    EXPECT_EQ(HandRules::playerResult(ResultCode::PLAYER), HandResult::WON);
    EXPECT_EQ(HandRules::bankerResult(ResultCode::PLAYER), HandResult::LOST);
    EXPECT_EQ(HandRules::playerResult(ResultCode::BANKER), HandResult::LOST);
    EXPECT_EQ(HandRules::bankerResult(ResultCode::BANKER), HandResult::WON);
    EXPECT_EQ(HandRules::playerResult(ResultCode::DRAW), HandResult::PUSH);
    EXPECT_EQ(HandRules::bankerResult(ResultCode::DRAW), HandResult::PUSH);
}

TEST(HandRulesTest, OutcomeIndexRoundTripsAllCombinations) {
    std::set<std::int32_t> seen;
    for (std::int32_t i = 0; i < RoundOutcome::COUNT; ++i) {
        // Getting the same index back for each value means no two indexes can decode to the same
        // outcome.
        EXPECT_EQ(RoundOutcome::fromIndex(i).index(), i);
        seen.insert(i);
    }
    // This pins COUNT itself. Three results combined with the natural flag and the two pair flags
    // make 3 * 2 * 2 * 2 = 24.
    EXPECT_EQ(seen.size(), 24u);
}
