/*
 * Checks the rules of a Friday gift that depend on how much a player has spent. The spending class
 * decides how long the wait is, whether a scheduled gift still holds and whether a visit earns
 * one. Times are passed in as arguments, so fixed dates keep the results repeatable; 15 January
 * 2027 is a Friday.
 */
#include "rules/FridayGift.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using base::DateTime;
using base::DateTimeKind;

TEST(FridayGift, TheKindOfSpenderFollowsTheMoneySpent) {
    EXPECT_EQ(FridayGift::typeOfUser(0.f), TypeOfUser::NonBuyer);
    EXPECT_EQ(FridayGift::typeOfUser(0.99f), TypeOfUser::Buyer);
    EXPECT_EQ(FridayGift::typeOfUser(90.f), TypeOfUser::Buyer);
    // The whale class starts above 90; exactly 90 is still a buyer.
    EXPECT_EQ(FridayGift::typeOfUser(90.5f), TypeOfUser::Whale);
    for (TypeOfUser t : {TypeOfUser::NonBuyer, TypeOfUser::Buyer, TypeOfUser::Whale})
        EXPECT_EQ(FridayGift::typeFromName(FridayGift::typeName(t)), t);
    EXPECT_FALSE(FridayGift::typeFromName("whale"));
}

// Friday is day 5. Buyers and whales wait 5 - day, plus 7 when that is not above zero: Saturday
// gives 5 - 6 + 7 = 6, and Friday itself gives 7, not 0. Non-buyers wait one week more.
TEST(FridayGift, TheNextGiftFallsOnAFriday) {
    // Days ahead by weekday, Sunday first: buyers and whales, then non-buyers.
    const int buyer[7] = {5, 4, 3, 2, 1, 7, 6};
    const int nonBuyer[7] = {12, 11, 10, 9, 8, 14, 13};
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(FridayGift::daysToNextGift(TypeOfUser::Buyer, day), buyer[day]);
        EXPECT_EQ(FridayGift::daysToNextGift(TypeOfUser::Whale, day), buyer[day]);
        EXPECT_EQ(FridayGift::daysToNextGift(TypeOfUser::NonBuyer, day), nonBuyer[day]);
    }
}

TEST(FridayGift, AScheduledGiftAppliesWhileThePlayerStillQualifies) {
    const DateTime now(2027, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    const DateTime longAgo = now.addDays(-20);
    const DateTime yesterday = now.addDays(-1);
    struct Case {
        const char* what;
        TypeOfUser stored, current;
        DateTime lastPurchase, lastBonus;
        bool applies;
    };
    // For non-buyers the bonus date decides, and exactly 14 days is enough; for buyers the
    // purchase date decides; for whales neither does. Several rows give the other date the
    // opposite age, so mixing the two up fails them. A buyer who has become a whale loses the gift
    // even with old dates.
    const std::vector<Case> cases = {
        {"non-buyer who collected the bonus 20 days ago", TypeOfUser::NonBuyer, TypeOfUser::NonBuyer, longAgo,
         longAgo, true},
        {"non-buyer who collected it yesterday", TypeOfUser::NonBuyer, TypeOfUser::NonBuyer, longAgo, yesterday,
         false},
        {"non-buyer exactly 14 days after", TypeOfUser::NonBuyer, TypeOfUser::NonBuyer, longAgo, now.addDays(-14),
         true},
        {"buyer who bought 8 days ago", TypeOfUser::Buyer, TypeOfUser::Buyer, now.addDays(-8), yesterday, true},
        {"buyer who bought yesterday", TypeOfUser::Buyer, TypeOfUser::Buyer, yesterday, longAgo, false},
        {"buyer who became a whale", TypeOfUser::Buyer, TypeOfUser::Whale, longAgo, longAgo, false},
        {"whale, whatever the dates", TypeOfUser::Whale, TypeOfUser::Whale, yesterday, yesterday, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FridayGift::stillApplies(c.stored, c.current, now, c.lastPurchase, c.lastBonus), c.applies);
    }
}

TEST(FridayGift, AWhaleOnFridayDaytimeEarnsAGiftEveryFiveDays) {
    const DateTime friday10(2027, 1, 15, 10, 0, 0, DateTimeKind::Local);
    // The age of the last grant is measured from this one value in each row, so rows at other
    // hours change only the local time.
    const DateTime utc = friday10.specifyKind(DateTimeKind::Utc);
    struct Case {
        const char* what;
        DateTime local;
        TypeOfUser type;
        double daysSinceGrant;
        bool earns;
    };
    // The window runs from 07:00 up to but not including 18:00, on Fridays, for whales. 5.9 days
    // since the last grant is too few, 6 is enough.
    const std::vector<Case> cases = {
        {"whale at 10:00, 15 days since", friday10, TypeOfUser::Whale, 15, true},
        {"whale at 07:00", DateTime(2027, 1, 15, 7, 0, 0, DateTimeKind::Local), TypeOfUser::Whale, 15, true},
        {"whale at 06:59", DateTime(2027, 1, 15, 6, 59, 0, DateTimeKind::Local), TypeOfUser::Whale, 15, false},
        {"whale at 18:00", DateTime(2027, 1, 15, 18, 0, 0, DateTimeKind::Local), TypeOfUser::Whale, 15, false},
        {"whale on Thursday", DateTime(2027, 1, 14, 10, 0, 0, DateTimeKind::Local), TypeOfUser::Whale, 15, false},
        {"buyer", friday10, TypeOfUser::Buyer, 15, false},
        {"whale 5.9 days after the last", friday10, TypeOfUser::Whale, 5.9, false},
        {"whale 6 days after the last", friday10, TypeOfUser::Whale, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FridayGift::whaleVisitEarnsGift(c.local, c.type, utc, utc.addDays(-c.daysSinceGrant)), c.earns);
    }
}

}  // namespace
