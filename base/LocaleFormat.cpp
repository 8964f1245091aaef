/*
 * Writes amounts, shares, times of day and count-downs from a fixed table of forms for four
 * languages. Number text is first built in English form by formatNumber, then localised swaps its
 * signs and asMoney adds the dollar form around it. Doubles become Decimal first and share that
 * path. The formatters are built once, on the first lookup, and the references handed out stay
 * valid while the program runs.
 */
#include "base/LocaleFormat.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "base/NumberFormat.h"

namespace base {
namespace {

// The spaces inside "44,62 %" and "US$ 4,99" are no-break spaces: a line never
// breaks between a number and its sign.
constexpr LocaleFormat::Forms ENGLISH{"en", ",", ".", "%", "$", "", true, "d", "h", " "};
constexpr LocaleFormat::Forms PORTUGUESE{"pt", ".", ",", "%", "US$\u00A0", "", false, "d", "h", " "};
constexpr LocaleFormat::Forms SPANISH{"es", ".", ",", "\u00A0%", "", "\u00A0US$", false, "d", "h", " "};
constexpr LocaleFormat::Forms CHINESE{"zh", ",", ".", "%", "US$", "", false, "天", "小时", ""};

const std::array<LocaleFormat, 4>& all() {
    static const std::array<LocaleFormat, 4> formats{LocaleFormat(ENGLISH), LocaleFormat(PORTUGUESE),
                                                     LocaleFormat(SPANISH), LocaleFormat(CHINESE)};
    return formats;
}

// "pt-BR" and "zh_Hans" are "pt" and "zh": the forms here differ by language only.
std::string_view baseOf(std::string_view language) {
    const std::size_t cut = language.find_first_of("-_");
    return cut == std::string_view::npos ? language : language.substr(0, cut);
}

std::string twoDigits(long long value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", value % 100);
    return text;
}

}  // namespace

const LocaleFormat& LocaleFormat::of(std::string_view language) {
    // The match is exact and case-sensitive, so "pt-BR" finds "pt" but "PT" falls through to
    // English, as does an empty name.
    const std::string_view wanted = baseOf(language);
    for (const LocaleFormat& format : all())
        if (format.language_ == wanted) return format;
    return all()[0];
}

std::string LocaleFormat::localised(const std::string& english) const {
    std::string out;
    out.reserve(english.size() + 4);
    // One pass over the source keeps the swapped signs apart: "1,234.56" becomes "1.234,56".
    // Replacing all commas first and then all points would turn the new points into commas too.
    for (char c : english) {
        if (c == ',') out += forms_.group;
        else if (c == '.') out += forms_.decimalSign;
        else out += c;
    }
    return out;
}

std::string LocaleFormat::integer(const Decimal& value) const { return localised(formatNumber(value, "#,##0")); }

std::string LocaleFormat::integer(std::int64_t value) const { return integer(Decimal(value)); }

std::string LocaleFormat::decimal(const Decimal& value, int decimals) const {
    if (decimals <= 0) return integer(value);
    return localised(formatNumber(value, "#,##0." + std::string(static_cast<std::size_t>(decimals), '0')));
}

std::string LocaleFormat::decimal(double value, int decimals) const {
    return decimal(Decimal::fromDouble(value), decimals);
}

std::string LocaleFormat::percent(double share, int decimals) const {
    // The product may carry binary noise, but fromDouble cuts it to 15 significant digits before
    // the decimals are rounded. NaN or an infinity throws DecimalOverflow there.
    return decimal(share * 100.0, decimals) + std::string(forms_.percentSign);
}

std::string LocaleFormat::money(const Decimal& dollars) const { return asMoney(decimal(dollars, 2)); }

std::string LocaleFormat::pattern(const Decimal& value, std::string_view pattern) const {
    // The "$" is taken off before formatting so that asMoney alone decides where the currency sign
    // goes.
    if (!pattern.empty() && pattern.front() == '$')
        return asMoney(localised(formatNumber(value, pattern.substr(1))));
    return localised(formatNumber(value, pattern));
}

std::string LocaleFormat::pattern(double value, std::string_view pattern) const {
    // The parameter hides the method of the same name, hence this->.
    return this->pattern(Decimal::fromDouble(value), pattern);
}

std::string LocaleFormat::asMoney(std::string amount) const {
    std::string sign;
    // The minus moves out in front of the currency sign: "-4,99" in Portuguese becomes "-US$", a
    // no-break space and "4,99".
    if (!amount.empty() && amount.front() == '-') {
        sign = "-";
        amount.erase(0, 1);
    }
    return sign + std::string(forms_.moneyBefore) + amount + std::string(forms_.moneyAfter);
}

std::string LocaleFormat::money(double dollars) const { return money(Decimal::fromDouble(dollars)); }

std::string LocaleFormat::timeOfDay(int hour, int minute) const {
    // Wraps into 0..23 even for negative input: -1 gives 23. The minute wraps on its own below and
    // carries nothing into the hour, so 23:60 reads 23:00.
    hour = ((hour % 24) + 24) % 24;
    minute = ((minute % 60) + 60) % 60;
    if (!forms_.twelveHourClock) return twoDigits(hour) + ":" + twoDigits(minute);
    // Hours 0 and 12 both show as 12, told apart by AM and PM.
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return std::to_string(shown) + ":" + twoDigits(minute) + (hour < 12 ? " AM" : " PM");
}

std::string LocaleFormat::countdown(const TimeSpan& left) const {
    // Part seconds are dropped, so the last second before zero already reads "00:00".
    const long long seconds = left.ticks() <= 0 ? 0 : left.ticks() / TimeSpan::TICKS_PER_SECOND;
    const long long days = seconds / 86400;
    const long long hours = seconds / 3600 % 24;
    const long long minutes = seconds / 60 % 60;
    if (days > 0)
        return std::to_string(days) + std::string(forms_.dayUnit) + std::string(forms_.dayHourGap) +
               twoDigits(hours) + std::string(forms_.hourUnit);
    const std::string tail = twoDigits(minutes) + ":" + twoDigits(seconds % 60);
    // 3725 seconds give "1:02:05", 125 give "02:05".
    return seconds >= 3600 ? std::to_string(hours) + ":" + tail : tail;
}

}  // namespace base
