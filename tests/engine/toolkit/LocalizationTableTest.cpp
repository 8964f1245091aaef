/*
 * Checks how LocalizationTable reads a JSON document of languages, each an object of key and text
 * pairs. Each test loads a document into a fresh table and then asks for its languages, texts or
 * keys. The tests of damaged and oversized input run a table of cases and also capture the log,
 * since a load that drops something must say so there.
 */
#include "engine/toolkit/LocalizationTable.h"

#include <gtest/gtest.h>

#include "base/Log.h"

namespace {

using engine::ui::LocalizationTable;

TEST(LocalizationTableTest, KeepsLanguagesInDocumentOrderAndFindsTexts) {
    LocalizationTable table;
    // The order pt, en, de is not alphabetical, so a table sorted by name would fail, and the
    // empty "de" must still count as a language.
    ASSERT_TRUE(table.load(R"({"pt": {"DEAL": "DAR"}, "en": {"DEAL": "DEAL", "none": "none"}, "de": {}})"));
    EXPECT_EQ(table.languages(), (std::vector<std::string>{"pt", "en", "de"}));
    ASSERT_NE(table.find("pt", "DEAL"), nullptr);
    EXPECT_EQ(*table.find("pt", "DEAL"), "DAR");
    // "none" exists only under "en": a lookup does not fall back to another language.
    EXPECT_EQ(table.find("pt", "none"), nullptr);
    EXPECT_EQ(table.find("fr", "DEAL"), nullptr);
    EXPECT_TRUE(table.hasLanguage("de"));
}

TEST(LocalizationTableTest, DamagedDocumentsAreLoggedAndSurvived) {
    struct Case {
        const char* document;
        bool usable;
        std::vector<std::string> languages;
    };
    const Case cases[] = {
        {"not json", false, {}},
        {"[1, 2]", false, {}},
        {R"({"en": "text"})", false, {}},
        {R"({"en": {"a": 1, "b": "B"}, "pt": 3})", true, {"en"}},
    };
    for (const Case& c : cases) {
        base::LogCapture log;
        LocalizationTable table;
        // Gives the load something to replace; "old" must be gone even when the document is
        // rejected.
        table.set("old", "k", "v");
        EXPECT_EQ(table.load(c.document), c.usable) << c.document;
        EXPECT_EQ(table.languages(), c.languages) << c.document;
        EXPECT_FALSE(table.hasLanguage("old")) << "a load replaces the previous tables";
        EXPECT_FALSE(log.lines().empty()) << c.document;
    }
}

// A document holding far more than a game ships (every language costs pictures
// of its own): read up to the bounds, with one line saying how much there was.
TEST(LocalizationTableTest, HostileDocumentsAreReadOnlyUpToTheirBounds) {
    struct Case {
        const char* name;
        std::size_t languages;
        std::size_t textsEach;
        std::size_t textBytes;
        // For the megabyte text these are 1 and 0: the text is skipped but its language stays.
        std::size_t languagesRead;
        std::size_t textsRead;
        const char* logged;
    };
    const std::size_t L = LocalizationTable::MAX_LANGUAGES;
    const std::size_t T = LocalizationTable::MAX_TEXTS_PER_LANGUAGE;
    const std::vector<Case> cases = {
        {"as many languages as allowed", L, 2, 4, L, 2, nullptr},
        {"5,000 languages", 5'000, 2, 4, L, 2, "the document names 5000 languages; only the first 16 are read"},
        {"a language of 100,000 texts", 1, 100'000, 4, 1, T, "holds 100000 texts; only the first 4096 are read"},
        {"a text of a megabyte", 1, 1, 1 << 20, 1, 0, "longer than 4096 bytes, skipped"},
    };
    for (const Case& c : cases) {
        std::string document = "{";
        for (std::size_t l = 0; l < c.languages; ++l) {
            // The comma goes before every entry but the first, giving
            // {"l0":{"k0":"xxxx","k1":"xxxx"},"l1":{...}}.
            document += (l ? ",\"l" : "\"l") + std::to_string(l) + "\":{";
            for (std::size_t t = 0; t < c.textsEach; ++t)
                document += (t ? ",\"k" : "\"k") + std::to_string(t) + "\":\"" + std::string(c.textBytes, 'x') + "\"";
            document += "}";
        }
        document += "}";
        base::LogCapture log;
        LocalizationTable table;
        table.load(document);
        EXPECT_EQ(table.languages().size(), c.languagesRead) << c.name;
        EXPECT_EQ(table.keys("l0").size(), c.textsRead) << c.name;
        // A null message means nothing may be logged, so a document exactly at the language limit
        // passes silently.
        if (c.logged) {
            EXPECT_TRUE(log.containsSubstring(c.logged)) << c.name;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.name;
        }
    }
}

}  // namespace
