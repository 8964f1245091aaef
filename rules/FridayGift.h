// The Friday gift's calendar: who the player is as a spender, when the next
// gift falls, whether a scheduled gift still applies, and whether a big
// spender's Friday daytime visit earns one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"

enum class TypeOfUser : std::int32_t { NonBuyer = 0, Buyer = 1, Whale = 2 };

namespace FridayGift {

constexpr float WHALE_SPENT = 90.f;  // more than this spent makes a whale
constexpr int FRIDAY = 5;            // DateTime::dayOfWeek
constexpr int BUYER_DAYS_SINCE_PURCHASE = 8;
constexpr int NON_BUYER_DAYS_SINCE_BONUS = 14;
constexpr int WHALE_DAYS_BETWEEN_GIFTS = 5;

TypeOfUser typeOfUser(float totalPurchased);
std::string_view typeName(TypeOfUser type);
std::optional<TypeOfUser> typeFromName(std::string_view name);

// Days from a weekday (0 Sunday … 6 Saturday) to the next Friday; a Friday
// itself is answered 7, with an error line, since callers handle it first.
int daysUntilNextFriday(int dayOfWeek);
// How far ahead the next gift is scheduled from a day of that weekday.
int daysToNextGift(TypeOfUser type, int dayOfWeek);

// Whether a gift scheduled for `stored` still applies to a player who is now
// `current`: the same type, and for a buyer eight days since the last
// purchase, for a non-buyer fourteen since the last bonus collection (UTC).
bool stillApplies(TypeOfUser stored, TypeOfUser current, const base::DateTime& utcNow,
                  const base::DateTime& lastPurchase, const base::DateTime& lastBonusCollection);

// Same calendar day (day, month, year).
bool sameDay(const base::DateTime& a, const base::DateTime& b);

// Whether the last grant (UTC) fell on today's local calendar day: one gift
// a day, whichever of the visit and the schedule comes first.
bool grantedToday(const base::DateTime& lastGrantUtc, const base::DateTime& utcNow, const base::DateTime& localNow);

// Friday from 07:00 to 17:59 local time, a whale, and more than five whole
// days since the last grant.
bool whaleVisitEarnsGift(const base::DateTime& localNow, TypeOfUser type, const base::DateTime& utcNow,
                         const base::DateTime& lastGrantUtc);

}  // namespace FridayGift
