// Numbers, money and times written the way the player's language writes them:
// the thousands and decimal signs, the percent form, the clock and the
// count-down. Every label that shows an amount, a share or a time goes through
// one of these, so a language's readers never see another language's forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Decimal.h"
#include "base/TimeSpan.h"

namespace base {

class LocaleFormat {
public:
    // The forms of a language by its name ("en", "pt", "pt-BR", "es", "es-MX",
    // "zh-Hans", "zh-CN"); a language without forms of its own writes English's.
    static const LocaleFormat& of(std::string_view language);

    // Whole amounts with thousands grouped ("1,234" / "1.234"); midpoints round away from zero.
    std::string integer(const Decimal& value) const;
    std::string integer(std::int64_t value) const;
    // Grouped with `decimals` fixed decimals ("1,234.56" / "1.234,56").
    std::string decimal(const Decimal& value, int decimals) const;
    std::string decimal(double value, int decimals) const;
    // A share (0.4462) as a percent with `decimals` decimals ("44.62%", "44,62 %").
    std::string percent(double share, int decimals) const;
    // An amount of US dollars with two decimals ("$4.99", "US$ 4,99").
    std::string money(const Decimal& dollars) const;
    std::string money(double dollars) const;
    // A value in one of the game's number patterns (base::formatNumber: "#,##0", "n0",
    // "F2", "$#,##0.00", "$0.##") with this language's signs; a pattern with a leading
    // "$" is a dollar amount in the language's money form.
    std::string pattern(const Decimal& value, std::string_view pattern) const;
    std::string pattern(double value, std::string_view pattern) const;
    // A time of day in the language's clock ("8:00 PM" / "20:00").
    std::string timeOfDay(int hour, int minute) const;
    // Time left: "MM:SS" under an hour, "H:MM:SS" under a day, days and hours beyond
    // ("2d 05h", "2天05小时"). A negative span reads as zero.
    std::string countdown(const TimeSpan& left) const;

    std::string_view language() const { return language_; }

    struct Forms {
        std::string_view language;
        std::string_view group;          // between groups of three digits
        std::string_view decimalSign;    // before the decimals
        std::string_view percentSign;    // after the number, with its space if any
        std::string_view moneyBefore;    // before a dollar amount
        std::string_view moneyAfter;     // after a dollar amount
        bool twelveHourClock;            // "8:00 PM" rather than "20:00"
        std::string_view dayUnit;        // days and hours of a long count-down
        std::string_view hourUnit;
        std::string_view dayHourGap;     // between the days and the hours
    };
    constexpr explicit LocaleFormat(const Forms& forms) : forms_(forms), language_(forms.language) {}

private:
    // Text in the English forms ("1,234.56") rewritten with this language's signs.
    std::string localised(const std::string& english) const;
    std::string asMoney(std::string amount) const;

    Forms forms_;
    std::string_view language_;
};

}  // namespace base
