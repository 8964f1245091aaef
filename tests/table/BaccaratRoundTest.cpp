// The round through the table's entry points on the fixed-step clock: the
// timeline of the deal, charging and crediting, REBET, experience and
// level-ups, the win effect, the betting tip, the reshuffle lock, the
// interstitial before a deal, the tutorial, and the refund of a round that a
// stop interrupted.
#include <set>

#include "ads/AdManager.h"
#include "app/NotificationCenter.h"
#include "engine/services/LocalAdService.h"
#include "tests/table/TableFixture.h"
#include "storage/GameSession.h"

using base::Decimal;
using table_test::TableFixture;

namespace {

// Each test starts with an open table and 100,000 credits. At that balance the tests below get
// chips of 100, 500 and 1,000 from rack positions 0, 1 and 2, and their expected amounts rest on
// those values. A test that needs another balance calls SetCredits itself.
class RoundTest : public TableFixture {
protected:
    void SetUp() override {
        openTable();
        player.SetCredits(100'000);
        // Runs after the credits are set, so the chip amounts are worked out with the test's
        // balance in place.
        table().calcBetAmounts();
    }

    double now() { return engine.clock().time(); }

    // True when the window waits in the queue with exactly this priority, or when it is the one on
    // display. The priority of a displayed window is not compared, so a caller that wants a fresh
    // answer must first hide the window and take it off the queue.
    bool queued(engine::GameObject* window, int priority) const {
        for (const WindowAttributes& w : refs.windows->queuedWindows())
            if (w.windowObject.get() == window && w.priorityIndex == priority) return true;
        return refs.windows->displayedWindow() == window;
    }
};

// Counts "OnLevelUp" posts.
class LevelUpCounter : public engine::Component {
public:
    int heard = 0;
    // Extends the base component's message table with one handler, so that a post sent by name
    // reaches OnLevelUp and the inherited messages still work.
    const engine::MessageTable& messages() const override {
        return engine::MessageTable::of<LevelUpCounter>(
            Component::messages(), [](auto& t) { t.handle("OnLevelUp", &LevelUpCounter::OnLevelUp); });
    }
    void OnLevelUp() { ++heard; }
};

// Plays until all four ways a round can unfold have been seen, 40 rounds at the most, and times
// each against its own schedule. The final check on the number of kinds fails if the shoe did not
// produce one of them, so no branch goes untested unnoticed.
TEST_F(RoundTest, RoundsRunOnTheDealTimeline) {
    std::set<std::string> kinds;
    for (int round = 0; round < 40 && kinds.size() < 4; ++round) {
        table().betPlayerClicked();
        engine.runFrames(5);
        // Time zero is the press itself, taken after the five frames that let the chip land. The
        // first card is on the table before any time passes.
        const double t0 = now();
        table().dealButtonPressed();
        // The four cards, 0.4 s apart.
        EXPECT_EQ(table().playerHand1().size(), 1u);
        engine.advance(0.4);
        EXPECT_EQ(table().dealerHand().size(), 1u);
        engine.advance(0.4);
        EXPECT_EQ(table().playerHand1().size(), 2u);
        engine.advance(0.4);
        EXPECT_EQ(table().dealerHand().size(), 2u);
        // The value -1 means "not seen yet". If the 20 second limit ends the loop first, the -1
        // stays and the comparisons below fail instead of the test hanging.
        double decidedAt = -1, settledAt = -1, openAt = -1;
        const int before = table().roundsSettled();
        std::size_t p = 0, b = 0;
        while (openAt < 0 && now() - t0 < 20) {
            engine.frame();
            if (decidedAt < 0 && table().handResults()[0] != HandResult::UNEVAL) {
                decidedAt = now() - t0;
                // Hand sizes are taken in the frame where the outcome appears, because they decide
                // which schedule the round should have followed.
                p = table().playerHand1().size();
                b = table().dealerHand().size();
            }
            if (settledAt < 0 && table().roundsSettled() > before) settledAt = now() - t0;
            if (settledAt >= 0 && !table().bets().isBettingDisabled) openAt = now() - t0;
        }
        double expected = 0;
        std::string kind;
        // Naturals are tested first because they also leave the player with two cards; in the
        // other order they would be expected at 3.4 s instead of 3.0 s.
        if (table().isNaturalWin()) {
            expected = 3.0, kind = "natural";
        } else if (p == 2) {
            expected = 3.4, kind = "player stood";
        } else {
            // A third banker card adds 0.8 s after a player draw: 3.8 s becomes 4.6 s. When the
            // player stood, the time is 3.4 s whether or not the banker drew.
            expected = b == 3 ? 4.6 : 3.8;
            kind = b == 3 ? "both drew" : "player drew";
        }
        kinds.insert(kind);
        const double frame = engine::GameClock::FIXED_STEP_SECONDS;
        // Times are read after a whole frame has run, so an event can be seen up to one step late;
        // the extra half step leaves room for rounding. Settlement follows the decision by 1.5 s
        // and betting reopens 2 s after that, so a round where both drew runs 4.6, 6.1 and 8.1 s.
        EXPECT_NEAR(decidedAt, expected, 1.5 * frame) << kind;
        EXPECT_NEAR(settledAt, expected + 1.5, 1.5 * frame) << kind;
        EXPECT_NEAR(openAt, expected + 3.5, 1.5 * frame) << kind;
        EXPECT_EQ(table().view().dealButtonLabel->text(), "REBET");
    }
    EXPECT_EQ(kinds.size(), 4u);
}

TEST_F(RoundTest, TheTableLaysTheRoundTheRulesDrewAndCountsEachCardAsItLands) {
    for (int round = 0; round < 30; ++round) {
        table().betPlayerClicked();
        engine.runFrames(5);
        const int cardsBefore = Baccarat::totalCards();
        const int settled = table().roundsSettled();
        table().dealButtonPressed();
        while (table().roundsSettled() == settled) {
            const auto laid = static_cast<int>(table().playerHand1().size() + table().dealerHand().size());
            // Checked before every frame until settlement, starting with the card laid by the
            // press. With 300 cards before the deal and three laid, both the count and its label
            // must say 297.
            ASSERT_EQ(Baccarat::totalCards(), cardsBefore - laid) << round;
            ASSERT_EQ(table().view().totalCardsLabel->text(), std::to_string(cardsBefore - laid)) << round;
            engine.frame();
        }
        // The rules, given the laid cards in the order they came off the shoe,
        // ask for exactly those cards and reach the same outcome.
        std::vector<std::int32_t> order;
        // Rebuilds the drawing order by alternating player and banker. A hand without a third card
        // is skipped, so a player who stood against a banker who drew gives P1, B1, P2, B2, B3,
        // which is the order the shoe gave them.
        for (std::size_t i = 0; i < 3; ++i) {
            if (i < table().playerHand1().size()) order.push_back(table().playerHand1()[i].card);
            if (i < table().dealerHand().size()) order.push_back(table().dealerHand()[i].card);
        }
        std::size_t next = 0;
        // Past the last card the source returns 0 but still counts the request. Rules that ask for
        // too many cards therefore leave next above order.size(), and rules that ask for too few
        // leave it below, so one equality check catches both without reading outside the vector.
        const DealtRound replay =
            HandRules::dealRound([&] { return next < order.size() ? order[next++] : (++next, 0); });
        EXPECT_EQ(next, order.size()) << round;
        EXPECT_EQ(static_cast<std::size_t>(replay.playerCardCount), table().playerHand1().size()) << round;
        EXPECT_EQ(static_cast<std::size_t>(replay.bankerCardCount), table().dealerHand().size()) << round;
        EXPECT_EQ(replay.outcome, table().lastOutcome()) << round;
        // The displayed count falls card by card, so it is compared with the shoe itself once the
        // whole round has been laid.
        EXPECT_EQ(Baccarat::totalCards(), Baccarat::deck().deck().count());
        while (table().bets().isBettingDisabled || table().isGameLocked()) engine.frame();
        table().clearBetClicked();
    }
}

// Stakes 1,000 on Banker and 100 on the player pair. The press takes 1,100 at once, leaving
// 98,900, and settlement later adds whatever the stakes returned, so a lost round ends at 98,900.
TEST_F(RoundTest, ARoundChargesAtTheDealAndCreditsTheSettlementsReturns) {
    table().betFlyoutSelected(2);
    table().betBankerClicked();
    table().betFlyoutSelected(0);
    table().betPlayerPairClicked();
    engine.runFrames(10);
    const Stakes stakes = table().bets().playerBetAmount;
    table().dealButtonPressed();
    EXPECT_EQ(credits(), 100'000 - 1'100);
    // While the round runs, its total is on record as pending and the reduced balance is already
    // in the preferences. A start after an interruption needs both: the record alone would refund
    // stakes that were not charged.
    EXPECT_EQ(RoundInFlight::pending(), Decimal(1'100));
    EXPECT_EQ(engine::Prefs::getString("player_credits"), "98900");
    finishRound();
    const Settlement expected = Settlement::settle(table().lastOutcome(), stakes);
    EXPECT_EQ(credits(), Decimal(98'900) + expected.totalWinnings());
    EXPECT_FALSE(RoundInFlight::pending().has_value());
    EXPECT_EQ(Baccarat::gameNo(), 1);
    EXPECT_EQ(table().view().gameNoLabel->text(), "1");
}

// Stakes two chips of 500 and two of 100 while the balance still covers them, then lowers the
// balance to 1,000. The refusal must therefore come from the deal and not from the placing of the
// chips.
TEST_F(RoundTest, DealWithoutEnoughCreditsChargesNothing) {
    table().betFlyoutSelected(1);
    table().betBankerClicked();
    table().betBankerClicked();
    table().betFlyoutSelected(0);
    table().betBankerClicked();
    table().betBankerClicked();
    player.SetCredits(1'000);  // 1,200 staked
    table().dealButtonPressed();
    EXPECT_EQ(table().view().outOfCreditsShown(), 1);
    EXPECT_EQ(credits(), 1'000);
    EXPECT_FALSE(table().isRoundInProgress());
    EXPECT_FALSE(RoundInFlight::pending().has_value());
    EXPECT_TRUE(table().playerHand1().empty());
}

// One button serves two purposes: its label and the function name in its message must change
// together, or a press would do something other than what the label says.
TEST_F(RoundTest, RebetShowsAfterARoundAndANewChipTurnsItBackToDeal) {
    table().betFlyoutSelected(2);
    table().betBankerClicked();
    table().betDrawClicked();
    engine.runFrames(10);
    playRound();
    EXPECT_TRUE(table().bets().isShowingRebet);
    EXPECT_EQ(table().view().dealButtonLabel->text(), "REBET");
    EXPECT_EQ(refs.dealMessage->functionName, "rebetClicked");
    EXPECT_EQ(table().bets().playerRebetAmount[BET_CHOICE_BANKER], 1'000);
    EXPECT_TRUE(table().view().isDealEnabled());

    // The deal button's message now repeats the last stakes.
    refs.dealMessage->send();
    // The repeat puts back each spot's own stake, 1,000 and 1,000, and hands the button back to
    // dealing. It does not start the round; playRound does that.
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_BANKER], 1'000);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_DRAW], 1'000);
    EXPECT_EQ(table().bets().totalBet, 2'000);
    EXPECT_EQ(refs.dealMessage->functionName, "dealButtonPressed");
    playRound();

    // A new chip instead: DEAL again, only the new stake on the table.
    table().betPlayerPairClicked();
    // A fresh chip replaces the offered stakes instead of adding to them: the total is 100, and
    // Banker is empty although 1,000 lay there in the round before.
    EXPECT_FALSE(table().bets().isShowingRebet);
    EXPECT_EQ(table().view().dealButtonLabel->text(), "DEAL");
    EXPECT_EQ(refs.dealMessage->functionName, "dealButtonPressed");
    // The chip is the rack's chosen one again.
    EXPECT_EQ(table().bets().totalBet, 100);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_BANKER], 0);
}

// Staking everything from 100,005 leaves the odd 5 behind. After the balance is raised to 200,005,
// the repeat stakes 200,000 and not the earlier 100,000, which shows that the remembered choice
// counts here and not the remembered amount.
TEST_F(RoundTest, RebetAfterABetAllRoundStakesTheWholeNewBalance) {
    player.SetCredits(100'005);
    table().betAllPressed();
    table().betPlayerClicked();
    EXPECT_EQ(table().bets().totalBet, 100'000);
    playRound();
    EXPECT_TRUE(table().bets().prevMaxBet);
    player.SetCredits(200'005);
    table().rebetClicked();
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_PLAYER], 200'000);
    EXPECT_EQ(table().bets().totalBet, 200'000);
    EXPECT_TRUE(table().bets().playerIsMaxBetting);
    // Rebet worth more than the credits clears and explains.
    playRound();
    player.SetCredits(100);
    table().rebetClicked();
    EXPECT_EQ(table().bets().totalBet, 0);
    EXPECT_GE(table().view().outOfCreditsShown(), 1);
}

// With 5,000 experience needed, spending 1,000 earns 1,000, while spending 2,000 is cut to 1,135.
// The limit depends on the requirement, so the test fixes that value before each part.
TEST_F(RoundTest, ExperienceIsOnePerCreditCappedAtTheLevelsShare) {
    halvorn::storage::GameSession::current().economy().xpNeeded = 5'000;
    EXPECT_EQ(table().experienceFromSpent(2'000.f), 1'135);
    EXPECT_EQ(table().experienceFromSpent(1'000.f), 1'000);

    // Through a round at the same requirement.
    halvorn::storage::GameSession::current().economy().initEcon();
    player.level = 1;
    player.setExperience(0);
    // Set after initEcon, which puts its own requirement in place (the next test reads 750 after
    // it) and would overwrite this one. Starting from 0, the 1,135 earned stays below 5,000, so no
    // level-up disturbs the result.
    halvorn::storage::GameSession::current().economy().xpNeeded = 5'000;
    table().betFlyoutSelected(2);
    table().betBankerClicked();
    table().betBankerClicked();
    engine.runFrames(10);
    playRound();
    EXPECT_EQ(player.experience(), 1'135);
}

// From 700 with 750 needed, a gain of 2,000 goes 1,950 past the requirement, yet 1,499 is kept and
// the level rises by one. A single large gain therefore gives one level and one post, not several.
TEST_F(RoundTest, LevelUpCarriesTheRemainderAndPostsOnce) {
    auto& counter = engine.createObject("Counter")->addComponent<LevelUpCounter>();
    NotificationCenter::DefaultCenter().AddObserver(&counter, "OnLevelUp");
    halvorn::storage::GameSession::current().economy().initEcon();
    player.level = 1;
    ASSERT_EQ(halvorn::storage::GameSession::current().economy().xpNeeded, 750);
    player.setExperience(700);
    table().applyExperience(2'000);
    EXPECT_EQ(player.level, 2);
    EXPECT_EQ(player.experience(), 1'499);
    EXPECT_EQ(counter.heard, 1);
    EXPECT_TRUE(table().playerLeveled());

    // Landing exactly on the requirement levels up with nothing carried.
    player.setExperience(halvorn::storage::GameSession::current().economy().xpNeeded - 10);
    table().applyExperience(10);
    EXPECT_EQ(player.level, 3);
    EXPECT_EQ(player.experience(), 0);
    EXPECT_EQ(counter.heard, 2);
}

TEST_F(RoundTest, LevelUpsQueueTheirPopups) {
    struct Case {
        int reached;
        bool message;
        bool gift;
    };
    // The level-up window comes with priority 1 each time; the second window, at priority 2,
    // depends on the level reached: a message at 2 and 4, the gift at 5, neither at 6.
    for (const Case c : {Case{2, true, false}, Case{4, true, false}, Case{5, false, true}, Case{6, false, false}}) {
        refs.levelUp->setActive(false);
        refs.level5Message->setActive(false);
        refs.level5Gift->setActive(false);
        // Clears what the previous case left queued or on display, and the frame after it lets the
        // change take effect. Otherwise queued() would report an old window as new.
        for (engine::GameObject* w : {refs.levelUp, refs.level5Message, refs.level5Gift}) refs.windows->RemoveFromQueue(w);
        engine.frame();
        player.level = c.reached - 1;
        halvorn::storage::GameSession::current().economy().initEcon();
        // Brings the economy to the player's level before its requirement is read, so the gain
        // passed below is exactly one level's worth.
        halvorn::storage::GameSession::current().economy().setLevel(player.level);
        player.setExperience(0);
        // The contribution count is shared by the whole process and carries over between cases, so
        // the test compares it with its earlier value.
        const int contributions = ClubManager::contributionCount();
        table().expGainLevelUpStuff(halvorn::storage::GameSession::current().economy().xpNeeded);
        EXPECT_EQ(player.level, c.reached);
        EXPECT_TRUE(queued(refs.levelUp, 1)) << c.reached;
        EXPECT_EQ(queued(refs.level5Message, 2), c.message) << c.reached;
        EXPECT_EQ(queued(refs.level5Gift, 2), c.gift) << c.reached;
        EXPECT_EQ(ClubManager::contributionCount(), contributions + 1);
        EXPECT_EQ(ClubManager::lastCondition(), ContributionCondition::LEVEL_UP);
    }
    // Without a level-up nothing is queued.
    refs.levelUp->setActive(false);
    refs.windows->RemoveFromQueue(refs.levelUp);
    engine.frame();
    table().expGainLevelUpStuff(1);
    EXPECT_FALSE(queued(refs.levelUp, 1));
}

TEST_F(RoundTest, AWinPlaysTheBigWinWhenTheStakeIsThreeQuartersOfTheCreditsLeft) {
    // 800 on Player; after the charge 1,000 (big) or 1,200 (small) credits remain.
    bool sawBig = false, sawSmall = false, sawLoss = false;
    // Even rounds leave 1,000 credits after the charge, and three quarters of that is 750, so a
    // stake of 800 counts as big. Odd rounds leave 1,200, where the threshold is 900 and the same
    // stake is small. Play goes on until a big win, a small win and a round not won by Player have
    // been seen, or 60 rounds have passed.
    for (int round = 0; round < 60 && !(sawBig && sawSmall && sawLoss); ++round) {
        const bool big = round % 2 == 0;
        player.SetCredits(big ? 1'800 : 2'000);
        refs.bigWin->setActive(false);
        refs.windows->RemoveFromQueue(refs.bigWin);
        engine.frame();
        engine.sounds().resetCounts();
        table().betFlyoutSelected(0);
        for (int i = 0; i < 8; ++i) table().betPlayerClicked();
        engine.runFrames(30);
        ASSERT_EQ(table().bets().totalBet, 800);
        playRound();
        const bool won = table().lastOutcome().result == ResultCode::PLAYER;
        // A small win plays one of three sounds, so the counts are added and the sum must be 1.
        // They were reset before the bets, which keeps earlier rounds out.
        const int smallWins = engine.sounds().playCount("smallWin1") + engine.sounds().playCount("smallWin2") +
                              engine.sounds().playCount("smallWin3");
        EXPECT_EQ(queued(refs.bigWin, 0), won && big) << round;
        EXPECT_EQ(smallWins, won && !big ? 1 : 0) << round;
        sawBig |= won && big;
        sawSmall |= won && !big;
        sawLoss |= !won;
        table().clearBetClicked();
    }
    EXPECT_TRUE(sawBig && sawSmall && sawLoss);
}

// The counter goes up by one a round until the tip, which adds one more: round 9 leaves 9, round
// 10 leaves 11, round 11 leaves 12.
TEST_F(RoundTest, BettingTipShowsOnceAfterTheTenthDealWithTheSmallestChip) {
    for (int round = 1; round <= 12; ++round) {
        table().betFlyoutSelected(0);
        table().betBankerClicked();
        engine.runFrames(5);
        playRound();
        EXPECT_EQ(table().betTipShown(), round >= 10) << round;
        // Past the tip the count never meets ten again.
        EXPECT_EQ(table().betsAtTen(), round >= 10 ? round + 1 : round);
    }
}

TEST_F(RoundTest, ReshuffleAtSixCardsLocksTheTableForTheNewShoe) {
    struct Case {
        int left;
        bool reshuffles;
    };
    // The case that ends with a locked table comes last, because the next round could not be
    // staked on it.
    for (const Case c : {Case{7, false}, Case{6, true}}) {
        table().betBankerClicked();
        engine.runFrames(5);
        const int before = table().roundsSettled();
        table().dealButtonPressed();
        while (table().roundsSettled() == before) engine.frame();
        // Drain the shoe to the count under test before betting opens.
        while (Baccarat::deck().deck().count() > c.left) Baccarat::deck().draw();
        const int roundNo = Baccarat::gameNo();
        // A fresh shoe opens with the tutorial when it was never seen: the lock holds.
        engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, c.reshuffles ? 0 : 1);
        // Betting reopens 2 s after settlement, and the shoe is examined then, so 2.1 s is just
        // enough to see the result.
        engine.advance(2.1);
        if (c.reshuffles) {
            EXPECT_TRUE(table().isGameLocked());
            EXPECT_EQ(Baccarat::gameNo(), 0);
            EXPECT_TRUE(table().historyPanel->getLocked());
            // A new shoe made between rounds is burned once: the first card and 1 to 10 more,
            // hence 2 to 11 cards.
            const int burned = Shoe::NUM_CARDS - Baccarat::totalCards();
            EXPECT_GE(burned, 2);
            EXPECT_LE(burned, 11);
            EXPECT_TRUE(refs.tutorial->tutorialText->activeSelf());
            table().betBankerClicked();
            EXPECT_EQ(table().bets().totalBet, 0);
        } else {
            EXPECT_FALSE(table().isGameLocked());
            EXPECT_EQ(Baccarat::gameNo(), roundNo);
            EXPECT_EQ(Baccarat::deck().deck().count(), 7);
        }
    }
}

TEST_F(RoundTest, InterstitialWaitsForItsGapAndTheDealResumesWhenItCloses) {
    AdManager& ads = engine.createObject("Ads")->addComponent<AdManager>();
    engine.frame();
    const double start = now();
    engine.advance(5);
    // Too early for an interstitial: the deal runs at once.
    table().betBankerClicked();
    engine.runFrames(5);
    table().dealButtonPressed();
    EXPECT_TRUE(table().isRoundInProgress());
    while (table().isRoundInProgress() || table().isGameLocked()) engine.frame();
    // The first round takes at most 8.1 s after the 5 s wait, so the time left until 16 s is still
    // positive here, and by then an interstitial may show.
    engine.advance(start + 16 - now());
    ASSERT_TRUE(ads.IsInterstitialAdAvailable());
    const Decimal before = credits();
    // Stakes the same 100 again. Laying stakes costs nothing yet, so the balance noted above must
    // hold until the ad closes and the deal goes on by itself, without a second press.
    table().rebetClicked();
    table().dealButtonPressed();
    // The ad shows first: nothing charged, nothing dealt until it closes.
    EXPECT_EQ(ads.localService()->showing(), engine::AdKind::Interstitial);
    EXPECT_FALSE(table().isRoundInProgress());
    EXPECT_EQ(credits(), before);
    ads.localService()->close();
    EXPECT_TRUE(table().isRoundInProgress());
    EXPECT_EQ(credits(), before - 100);
    EXPECT_EQ(table().playerHand1().size(), 1u);
    while (table().isRoundInProgress()) engine.frame();
    // Even the longest round plus this wait stays under the 15 s gap since the ad, so the next
    // press must deal directly.
    engine.advance(2.1);
    // Within 15 s of that ad the next deal does not wait.
    table().rebetClicked();
    table().dealButtonPressed();
    EXPECT_TRUE(table().isRoundInProgress());
    EXPECT_FALSE(ads.localService()->showing().has_value());
}

TEST_F(RoundTest, AnInterstitialThatFailsToShowLeavesTheDealButtonWorking) {
    AdManager& ads = engine.createObject("Ads")->addComponent<AdManager>();
    engine.frame();
    engine.advance(16);
    ASSERT_TRUE(ads.IsInterstitialAdAvailable());
    // Makes exactly one show fail. The press that meets the failure neither deals nor charges, and
    // the single charge and single settled round after the second press show that the first one
    // was not kept and run later.
    ads.localService()->failNextShows(engine::AdKind::Interstitial, 1);
    table().betBankerClicked();
    engine.runFrames(5);
    const Decimal before = credits();
    table().dealButtonPressed();
    engine.runFrames(5);
    EXPECT_FALSE(table().isRoundInProgress());
    // The next press deals, once.
    table().dealButtonPressed();
    EXPECT_TRUE(table().isRoundInProgress());
    EXPECT_EQ(credits(), before - 100);
    finishRound();
    EXPECT_EQ(table().roundsSettled(), 1);
}

TEST_F(RoundTest, TheFirstShoeBurnsTwiceAndATableMadeAgainKeepsTheShoe) {
    // Both burns came off the shoe: the first card and 1 to 10 more, twice.
    const int burned = Shoe::NUM_CARDS - Baccarat::totalCards();
    // Two burns of at least 1 + 1 cards make 4; two of at most 1 + 10 make 22.
    EXPECT_GE(burned, 4);
    EXPECT_LE(burned, 22);
    EXPECT_EQ(Baccarat::deck().deck().count(), Baccarat::totalCards());
    EXPECT_EQ(table().view().totalCardsLabel->text(), std::to_string(Baccarat::totalCards()));
    EXPECT_FALSE(table().cardsAnimationsEnable());

    table().betBankerClicked();
    engine.runFrames(5);
    playRound();
    const int cardsLeft = Baccarat::totalCards();
    const int rounds = Baccarat::gameNo();
    // The marks are added up into a plain number before the reload, so the comparison does not
    // depend on the panel of the old scene.
    const std::size_t marks = refs.table->historyPanel->history().counters().bWins +
                              refs.table->historyPanel->history().counters().pWins +
                              refs.table->historyPanel->history().counters().draws;

    // The scene again, as a reload makes it: same shoe, round count and history; no shuffle.
    engine.sceneManager().loadScene(0);
    engine.runFrames(3);
    EXPECT_FALSE(table().isGameLocked());
    EXPECT_EQ(Baccarat::totalCards(), cardsLeft);
    EXPECT_EQ(Baccarat::gameNo(), rounds);
    EXPECT_TRUE(table().cardsAnimationsEnable());
    const auto& counters = refs.table->historyPanel->history().counters();
    EXPECT_EQ(static_cast<std::size_t>(counters.bWins + counters.pWins + counters.draws), marks);
}

// Derives from TableFixture and not from RoundTest, so nothing opens the table beforehand: the
// test itself lets the time pass and meets the tutorial on the first shoe.
class TutorialTest : public TableFixture {
protected:
    TutorialTest() : TableFixture(false) {}
};

TEST_F(TutorialTest, FirstShoeOpensTheTutorialAndTheFourthNextReleasesTheTable) {
    engine.advance(6);
    ASSERT_TRUE(refs.tutorial->tutorialText->activeSelf());
    EXPECT_TRUE(table().isGameLocked());
    GameTutorial& tutorial = *refs.tutorial;
    // Screen 0: the pointer visits the four rack positions, 1.6 s apart.
    const engine::Vec3 first = tutorial.unclickedSet->transform().localPosition();
    engine.advance(1.6);
    EXPECT_NE(tutorial.unclickedSet->transform().localPosition(), first);
    // Three presses move through the screens and leave the table locked; it takes the fourth to
    // release it.
    for (int next = 1; next <= 3; ++next) {
        tutorial.nextButtonClicked();
        EXPECT_EQ(tutorial.stateCount, next);
        engine.advance(1);
        EXPECT_TRUE(table().isGameLocked()) << next;
    }
    // The last screen lights the highlights from the last to the first.
    EXPECT_EQ(tutorial.index_, -1);
    for (auto& light : tutorial.bettingHighlights) EXPECT_TRUE(light->activeSelf());
    // The tutorial is marked as seen on the last press and not before, so a player who stops on
    // the last screen has not yet completed it.
    EXPECT_EQ(engine::Prefs::getInt(Baccarat::TUTORIAL_PREF), 0);
    tutorial.nextButtonClicked();
    EXPECT_FALSE(table().isGameLocked());
    EXPECT_FALSE(tutorial.tutorialText->activeSelf());
    EXPECT_EQ(engine::Prefs::getInt(Baccarat::TUTORIAL_PREF), 1);
    table().betBankerClicked();
    EXPECT_EQ(table().bets().totalBet, 100);
}

TEST_F(RoundTest, AStartFindingAnUnsettledRoundRefundsItsStakesOnce) {
    // A stop after the charge: the record and the charge are in the same save.
    table().betFlyoutSelected(2);
    table().betBankerClicked();
    engine.runFrames(5);
    table().dealButtonPressed();
    engine::Prefs::save();
    const Decimal charged = credits();
    ASSERT_EQ(RoundInFlight::pending(), Decimal(1'000));

    // The next process: the player loads the charged credits, and the first
    // start gives the stakes back.
    halvorn::storage::GameSession::open(engine);
    halvorn::storage::Player restarted;
    restarted.Initialize();
    EXPECT_EQ(restarted.credits(), charged);
    // The refund returns the amount and removes the record, so the second call finds nothing and
    // returns 0. Here 99,000 charged credits become 100,000 again.
    EXPECT_EQ(RoundInFlight::refundOnce(restarted), 1'000);
    EXPECT_EQ(restarted.credits(), charged + 1'000);
    EXPECT_TRUE(log.containsSubstring("Refunded 1,000 credits"));
    EXPECT_FALSE(RoundInFlight::pending().has_value());
    EXPECT_EQ(RoundInFlight::refundOnce(restarted), 0);
    // A third player loads from the preferences, which shows that the refund was stored and not
    // just added to the object in memory.
    halvorn::storage::Player again;
    again.Initialize();
    EXPECT_EQ(again.credits(), charged + 1'000);
}

}  // namespace
