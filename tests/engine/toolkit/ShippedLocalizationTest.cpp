// The localisation tables shipped in data/: every language loads and offers
// the same keys with the same placeholders, so no language shows raw keys or
// loses a number.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/Resources.h"
#include "engine/toolkit/LocalizationTable.h"

namespace {

// Collects the distinct placeholders such as "{0}". As a set it ignores order and repeats, so a
// translation may reorder its values: "{1} of {0}" matches "{0}: {1}".
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> found;
    static const std::regex pattern(R"(\{\d+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(ShippedLocalizationTest, EveryLanguageHasEveryKeyWithTheSamePlaceholders) {
    const std::optional<std::string> text = engine::Resources::loadText("data/localization");
    ASSERT_TRUE(text.has_value());
    engine::ui::LocalizationTable table;
    ASSERT_TRUE(table.load(*text));
    ASSERT_TRUE(table.hasLanguage("en"));
    // These keys are checked by name because the comparison below would not notice a key missing
    // from every language.
    for (const char* key : {"DEAL", "REBET", "none", "BONUS", "collect", "collect_in", "until_Mega_Bonus",
                            "out_of_credits", "FREE_CHIPS", "FONT_PATH", "FTUX_2", "FTUX_3", "FTUX_4"})
        EXPECT_NE(table.find("en", key), nullptr) << key;

    const std::vector<std::string> english = table.keys("en");
    for (const std::string& language : table.languages()) {
        // The lists are compared whole, so a key too many fails just like a missing one.
        EXPECT_EQ(table.keys(language), english) << language;
        for (const std::string& key : english) {
            const std::string* translated = table.find(language, key);
            // A missing key has already failed the comparison above; skipping it avoids a null
            // dereference and lets the other keys be checked.
            if (!translated) continue;
            EXPECT_EQ(placeholders(*translated), placeholders(*table.find("en", key))) << language << " " << key;
        }
    }
}

}  // namespace
