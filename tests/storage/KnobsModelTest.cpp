/*
 * Checks how the knobs document is turned into settings: each accessor looks up its knob and
 * answers a fixed default when the knob is missing or has the wrong shape. Some knobs can also be
 * replaced by text stored in the preferences, which is why several tests hold a ScopedPrefs. Most
 * models are built from short JSON texts through knobs(), and the last test loads the document
 * from the data folder and checks its player-card tiers and leaderboard limits.
 */
#include "storage/KnobsModel.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/Log.h"
#include "engine/core/Preferences.h"

namespace halvorn::storage {
namespace {

KnobsModel knobs(const char* text) { return KnobsModel(std::make_shared<Json>(Json::parse(text))); }

// Every accessor at its default, for a document that is missing, empty, or
// whose knobs have the wrong shape.
class KnobsDefaults : public ::testing::TestWithParam<const char*> {
protected:
    // Accessors such as the leaderboard's look in the preferences for an override first, so a
    // value left there would hide the default under test.
    engine::ScopedPrefs prefs;
};

TEST_P(KnobsDefaults, EveryAccessorAnswersItsDefault) {
    const char* text = GetParam();
    // The null parameter stands for a missing document. It has to be caught here, since knobs()
    // would hand the null text to the parser.
    const KnobsModel model = text == nullptr ? KnobsModel(nullptr) : knobs(text);
    EXPECT_FALSE(model.isPlayerCardEnabled());
    EXPECT_FALSE(model.getPlayerCardConfiguration().has_value());
    EXPECT_EQ(model.getPlayerCardLevel(1000.0), 0);
    EXPECT_TRUE(model.getLeaderboardConfiguration().getKeys().empty());
    EXPECT_TRUE(model.getUpdatePromptConfiguration().getKeys().empty());
    EXPECT_FALSE(model.getCouponsEnabled());
    EXPECT_EQ(model.getMaximumCoupons(), 6);
    EXPECT_EQ(model.getCouponsRefreshTime(), 40);
    EXPECT_EQ(model.getPurchaseCouponRefreshTime(), 12);
    EXPECT_EQ(model.getFirstTimeBuyerCouponRefresh(), 48);
    EXPECT_EQ(model.getVipEmailAddress(), KnobsModel::VIP_EMAIL_PLACEHOLDER);
    EXPECT_TRUE(model.getProgressiveJackpotConfiguration().getKeys().empty());
    EXPECT_TRUE(model.getLevelUpGiftConfiguration().getKeys().empty());
    EXPECT_TRUE(model.getBribeCycleConfiguration().getKeys().empty());
    EXPECT_FALSE(model.isFeatureEnabled("x"));
    EXPECT_EQ(model.getScrapbookCompletionValue(), 0);
    EXPECT_FALSE(model.IsRNGGodEnabled());
    EXPECT_EQ(model.highBalanceThreshold(), 0);
    EXPECT_EQ(model.highBalanceDrain(), 0.f);
    EXPECT_EQ(model.ftuxBetChangeCount(), 12);
    EXPECT_EQ(model.ftuxBetChangeDayTolerance(), 5);
    // Decimal(175, 2) is 175 with two decimal places, that is 1.75.
    EXPECT_EQ(model.tablePayouts().naturalToOne, base::Decimal(175, 2));
}

// The rows go from no document to knobs of the wrong type and then to right knobs with wrong
// values inside. A refresh of 1.5 is not a whole number, so that accessor answers 12, and a bare 9
// for the side bet does not count as its ratio, which is looked for under pays.
INSTANTIATE_TEST_SUITE_P(Documents, KnobsDefaults,
                         ::testing::Values(nullptr, R"({})",
                                           R"({"coupon": 5, "playercard": [], "ad_display": "x", "rnggod": null})",
                                           R"({"coupon": {"max": "many", "refresh": null, "purchase": 1.5,
                                                          "escalation": {}},
                                               "playercard": {"values": {"amount": 1}},
                                               "ad_display": {"ftux_bet_change_count": "twelve"},
                                               "rnggod": {"highbalancedrain": "x"}})",
                                           R"({"natural_side_bet": 9})"));

// The natural side bet's ratio: a number or its text from 0 to 10; anything
// else keeps 1.75 and is said once however often the table asks.
TEST(KnobsModel, TheNaturalRatioIsReadOrItsDefaultKept) {
    // Both ends of the range are valid, so 0 and 10 are kept while 10.5 and -1 are not. A missing
    // pays is silent, but a null one is a wrong value and is logged.
    const struct {
        const char* document;
        base::Decimal ratio;
        bool warned;
    } cases[] = {
        {R"({"natural_side_bet": {"pays": 1.75}})", base::Decimal(175, 2), false},
        {R"({"natural_side_bet": {"pays": 9}})", 9, false},
        {R"({"natural_side_bet": {"pays": "2.5"}})", base::Decimal(25, 1), false},
        {R"({"natural_side_bet": {"pays": 0}})", 0, false},
        {R"({"natural_side_bet": {"pays": 10}})", 10, false},
        {R"({"natural_side_bet": {}})", base::Decimal(175, 2), false},
        {R"({"natural_side_bet": {"pays": 10.5}})", base::Decimal(175, 2), true},
        {R"({"natural_side_bet": {"pays": -1}})", base::Decimal(175, 2), true},
        {R"({"natural_side_bet": {"pays": "lots"}})", base::Decimal(175, 2), true},
        {R"({"natural_side_bet": {"pays": null}})", base::Decimal(175, 2), true},
        {R"({"natural_side_bet": {"pays": [9]}})", base::Decimal(175, 2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        const KnobsModel model = knobs(c.document);
        // The capture begins after the model is built, so the one expected line has to come from
        // asking for the payouts. Three questions with one line show that the model remembers
        // having said it.
        base::LogCapture log;
        for (int asked = 0; asked < 3; ++asked) EXPECT_EQ(model.tablePayouts().naturalToOne, c.ratio);
        EXPECT_EQ(log.lines().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_TRUE(log.containsSubstring("natural_side_bet.pays must be a number from 0 to 10"));
        }
    }
}

TEST(KnobsModel, AWrongSettingLogsWhichOneFailed) {
    // Text where a number belongs falls back to the default of 6. The log has to name both the
    // property and the kind of error, or a wrong entry would be hard to find in a large document.
    const KnobsModel model = knobs(R"({"coupon": {"max": "many"}})");
    base::LogCapture log;
    EXPECT_EQ(model.getMaximumCoupons(), 6);
    EXPECT_TRUE(log.contains("Error trying to get property max"));
    EXPECT_TRUE(log.contains("FormatError"));
}

TEST(KnobsModel, ReadsEverySettingTheDocumentGives) {
    engine::ScopedPrefs prefs;
    const KnobsModel model = knobs(R"({
        "playercard": {"enabled": true, "values": [{"amount": 10, "bonus": 5}, {"amount": 50, "bonus": 20}]},
        "coupon": {"enabled": true, "max": 3, "refresh": 4, "purchase": 5, "escalation": 6},
        "vip": {"email": "vip@example.org"},
        "rnggod": {"masterenable": true, "highbalancethreshold": 900000, "highbalancedrain": 0.25},
        "ad_display": {"ftux_bet_change_count": 7, "ftux_bet_change_day_tolerance": 2},
        "scrapbook": {"completion_value": 11},
        "leaderboard": {"enabled": true, "hourly_positions": 9},
        "news_flash": {"title": "hi"},
        "stairway": {"enabled": "TRUE"}})");
    EXPECT_TRUE(model.isPlayerCardEnabled());
    EXPECT_EQ(model.getPlayerCardConfiguration()->size(), 2u);
    // Indexes start at zero, so 1 is the second tier, with an amount of 50 and a bonus of 20.
    EXPECT_EQ(model.getPlayerCardAmountByIndex(1), 50);
    EXPECT_EQ(model.getPlayerCardBonusByIndex(0), 5);
    EXPECT_TRUE(model.getCouponsEnabled());
    EXPECT_EQ(model.getMaximumCoupons(), 3);
    EXPECT_EQ(model.getCouponsRefreshTime(), 4);
    // The keys differ from the accessor names: purchase feeds the purchase coupon's refresh, and
    // escalation feeds the first-time buyer's.
    EXPECT_EQ(model.getPurchaseCouponRefreshTime(), 5);
    EXPECT_EQ(model.getFirstTimeBuyerCouponRefresh(), 6);
    EXPECT_EQ(model.getVipEmailAddress(), "vip@example.org");
    EXPECT_TRUE(model.IsRNGGodEnabled());
    EXPECT_EQ(model.highBalanceThreshold(), 900000);
    EXPECT_FLOAT_EQ(model.highBalanceDrain(), 0.25f);
    EXPECT_EQ(model.ftuxBetChangeCount(), 7);
    EXPECT_EQ(model.ftuxBetChangeDayTolerance(), 2);
    EXPECT_EQ(model.getScrapbookCompletionValue(), 11);
    EXPECT_EQ(model.getLeaderboardConfiguration().getInt("hourly_positions", 0), 9);
    ASSERT_TRUE(model.getNewsFlashConfiguration().has_value());
    EXPECT_EQ(model.getNewsFlashConfiguration()->getString("title", ""), "hi");
    // The text "TRUE" counts as enabled, in capitals and quotes. The vip knob exists but has no
    // enabled entry, so it reads as off.
    EXPECT_TRUE(model.isFeatureEnabled("stairway"));
    EXPECT_FALSE(model.isFeatureEnabled("vip"));
}

TEST(KnobsModel, ATierPastTheEndReadsZeroAndIsLogged) {
    const KnobsModel model = knobs(R"({"playercard": {"values": [{"amount": 10, "bonus": 5}]}})");
    base::LogCapture log;
    // With a single tier, index 1 is one past the end. It and the negative index both answer 0 and
    // do not read outside the list.
    EXPECT_EQ(model.getPlayerCardAmountByIndex(1), 0);
    EXPECT_EQ(model.getPlayerCardBonusByIndex(-1), 0);
    EXPECT_TRUE(log.containsSubstring("no player-card tier 1"));
}

// The tiers are kept as JSON text so that a case can be written as a literal and printed as it
// stands.
struct TierCase {
    const char* tiers;
    double totalPurchased;
    int level;
};

// googletest finds this by its name and uses it in failure messages; without it a case would be
// shown as raw bytes.
void PrintTo(const TierCase& c, std::ostream* out) {
    *out << c.totalPurchased << " spent on tiers " << c.tiers << ": level " << c.level;
}

class PlayerCardLevel : public ::testing::TestWithParam<TierCase> {};

// The total is rounded up before it is compared: 9.01 becomes 10 and reaches the tier at 10, and
// 49.2 becomes 50 and reaches the second one. The count stops at the first tier not reached, so 30
// against 10, 500 and 20 gives 1 although 20 was passed.
TEST_P(PlayerCardLevel, CountsTheLeadingTiersReachedByTheTotalRoundedUp) {
    const TierCase& c = GetParam();
    const KnobsModel model(std::make_shared<Json>(Json{{"playercard", {{"values", Json::parse(c.tiers)}}}}));
    EXPECT_EQ(model.getPlayerCardLevel(c.totalPurchased), c.level);
}

constexpr const char* TEN_FIFTY_HUNDRED = R"([{"amount": 10}, {"amount": 50}, {"amount": 100}])";

INSTANTIATE_TEST_SUITE_P(
    Tiers, PlayerCardLevel,
    ::testing::Values(TierCase{TEN_FIFTY_HUNDRED, 0.0, 0}, TierCase{TEN_FIFTY_HUNDRED, 9.01, 1},
                      TierCase{TEN_FIFTY_HUNDRED, 10.0, 1}, TierCase{TEN_FIFTY_HUNDRED, 49.2f, 2},
                      TierCase{TEN_FIFTY_HUNDRED, 100.0, 3}, TierCase{TEN_FIFTY_HUNDRED, 5000.0, 3},
                      TierCase{R"([{"amount": 25}, {"amount": 100}])", 24.01f, 1},
                      // Tiers out of order: the first tier not reached ends the count.
                      TierCase{R"([{"amount": 10}, {"amount": 500}, {"amount": 20}])", 30.0, 1},
                      TierCase{R"([])", 30.0, 0}));

TEST(KnobsModel, AStoredOverrideReplacesOnlyTheKnobsThatMayBeOverridden) {
    engine::ScopedPrefs prefs;
    const KnobsModel model = knobs(R"({"leaderboard": {"hourly_positions": 9}, "update_prompt": {"v": 1},
                                        "coupon": {"max": 3}})");
    // Stored after the model was built and still seen, so an override is looked up when the
    // accessor is called. The coupon knob is not open to overrides and keeps the document's 3.
    engine::Prefs::setString("leaderboard", R"({"hourly_positions": 4})");
    engine::Prefs::setString("update_prompt", "");
    engine::Prefs::setString("coupon", R"({"max": 1})");
    EXPECT_EQ(model.getLeaderboardConfiguration().getInt("hourly_positions", 0), 4);
    EXPECT_EQ(model.getUpdatePromptConfiguration().getInt("v", 0), 1);
    EXPECT_EQ(model.getMaximumCoupons(), 3);

    base::LogCapture log;
    engine::Prefs::setString("leaderboard", "{not json");
    EXPECT_EQ(model.getLeaderboardConfiguration().getInt("hourly_positions", 0), 9);
    // This text is valid JSON but an array and not an object, so it is turned down like the
    // unparsable one before it. Each logs one line, two together, and the document's own value is
    // used.
    engine::Prefs::setString("update_prompt", "[1]");
    EXPECT_EQ(model.getUpdatePromptConfiguration().getInt("v", 0), 1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.containsSubstring("override of leaderboard"));
}

TEST(KnobsModel, TheShippedDocumentBuildsWithItsTiersAndBoards) {
    engine::ScopedPrefs prefs;
    std::ifstream in(std::string(BACCARAT_SOURCE_DATA_DIR) + "/knobs.json");
    // Stops here when the file cannot be opened, so the message names the missing file and not a
    // parse error.
    ASSERT_TRUE(in) << "data/knobs.json is missing";
    const KnobsModel model(std::make_shared<Json>(Json::parse(in)));
    EXPECT_GE(model.version(), 1);
    EXPECT_EQ(model.tablePayouts().naturalToOne, base::Decimal(175, 2));
    const auto tiers = model.getPlayerCardConfiguration();
    ASSERT_TRUE(tiers.has_value());
    // Starting from 0 also requires the first tier to be above zero. The order matters because the
    // level count ends at the first tier not reached, so a cheaper tier behind a dearer one would
    // be held back by it.
    int previous = 0;
    for (int i = 0; i < static_cast<int>(tiers->size()); ++i) {
        EXPECT_GT(model.getPlayerCardAmountByIndex(i), previous) << "tiers must ascend";
        previous = model.getPlayerCardAmountByIndex(i);
    }
    const JsonDictionary boards = model.getLeaderboardConfiguration();
    for (const char* board : {"hourly", "daily", "weekly"}) {
        // The key is put together from the board's name, for example hourly_threshold, and must
        // hold exactly two whole numbers with the smaller first.
        const auto threshold = boards.getList(std::string(board) + "_threshold");
        ASSERT_TRUE(threshold.has_value()) << board;
        ASSERT_EQ(threshold->size(), 2u) << board;
        EXPECT_LT((*threshold)[0].get<int>(), (*threshold)[1].get<int>()) << board;
        EXPECT_GT(boards.getInt(std::string(board) + "_positions", 0), 0) << board;
    }
}

}  // namespace
}  // namespace halvorn::storage
