/*
 * Decides which kind of buyer a player is and when a Friday gift is due. Total spending picks one
 * of three types, and the type selects the waiting rules. Elapsed days are measured between UTC
 * times, while the whale's weekday and hour tests use local time. Nothing is stored here; callers
 * pass in every date.
 */
#include "rules/FridayGift.h"

#include "base/Log.h"

namespace FridayGift {

namespace {

double daysBetween(const base::DateTime& later, const base::DateTime& earlier) {
    return (later - earlier).totalDays();
}

}  // namespace

TypeOfUser typeOfUser(float totalPurchased) {
    if (totalPurchased <= 0.f) return TypeOfUser::NonBuyer;
    // Spending exactly WHALE_SPENT still counts as Buyer.
    return totalPurchased > WHALE_SPENT ? TypeOfUser::Whale : TypeOfUser::Buyer;
}

std::string_view typeName(TypeOfUser type) {
    switch (type) {
        case TypeOfUser::NonBuyer: return "NonBuyer";
        case TypeOfUser::Buyer: return "Buyer";
        case TypeOfUser::Whale: return "Whale";
    }
    return "";
}

std::optional<TypeOfUser> typeFromName(std::string_view name) {
    for (TypeOfUser type : {TypeOfUser::NonBuyer, TypeOfUser::Buyer, TypeOfUser::Whale})
        if (typeName(type) == name) return type;
    return std::nullopt;
}

int daysUntilNextFriday(int dayOfWeek) {
    switch (dayOfWeek) {
        case 6: return 6;
        case 0: return 5;
        case 1: return 4;
        case 2: return 3;
        case 3: return 2;
        case 4: return 1;
        default: break;
    }
    // Friday has no case above and would end here, so daysToNextGift tests for it before calling.
    base::Log::error("VipRecognitionFriday.DaysUntilNextFriday(). This shouldnt happen, unexpected behaviour ahead.");
    return 7;
}

int daysToNextGift(TypeOfUser type, int dayOfWeek) {
    const bool friday = dayOfWeek == FRIDAY;
    // Non-buyers wait a week longer: from Wednesday (3) that is 2 + 7 = 9 days, against 2 for the
    // other types.
    if (type == TypeOfUser::NonBuyer) return friday ? 14 : daysUntilNextFriday(dayOfWeek) + 7;
    return friday ? 7 : daysUntilNextFriday(dayOfWeek);
}

bool stillApplies(TypeOfUser stored, TypeOfUser current, const base::DateTime& utcNow,
                  const base::DateTime& lastPurchase, const base::DateTime& lastBonusCollection) {
    if (stored != current) return false;
    switch (stored) {
        case TypeOfUser::Buyer: return daysBetween(utcNow, lastPurchase) >= BUYER_DAYS_SINCE_PURCHASE;
        case TypeOfUser::NonBuyer: return daysBetween(utcNow, lastBonusCollection) >= NON_BUYER_DAYS_SINCE_BONUS;
        case TypeOfUser::Whale: return true;
    }
    return false;
}

bool sameDay(const base::DateTime& a, const base::DateTime& b) {
    return a.day() == b.day() && a.month() == b.month() && a.year() == b.year();
}

bool grantedToday(const base::DateTime& lastGrantUtc, const base::DateTime& utcNow, const base::DateTime& localNow) {
    // The difference is the current zone offset. Five hours behind UTC, a grant at 02:00 UTC on
    // Saturday counts as 21:00 on Friday.
    return sameDay(lastGrantUtc + (localNow - utcNow), localNow);
}

bool whaleVisitEarnsGift(const base::DateTime& localNow, TypeOfUser type, const base::DateTime& utcNow,
                         const base::DateTime& lastGrantUtc) {
    const int hour = localNow.hour();
    // Hours are whole numbers, so the window runs from 07:00 to 17:59 local time.
    if (localNow.dayOfWeek() != FRIDAY || hour <= 6 || hour >= 18 || type != TypeOfUser::Whale) return false;
    // The cast drops the part day: 6.9 days count as 6.
    const auto wholeDays = static_cast<long long>(daysBetween(utcNow, lastGrantUtc));
    return wholeDays > WHALE_DAYS_BETWEEN_GIFTS;
}

}  // namespace FridayGift
