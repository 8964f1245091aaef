/*
 * Loads localisation tables from JSON text and checks the order of languages, the lookups, and
 * what is left after damaged input.
 */
#include "engine/toolkit/LocalizationTable.h"

#include <gtest/gtest.h>

#include "base/Log.h"

namespace {

using engine::ui::LocalizationTable;

TEST(LocalizationTableTest, KeepsLanguagesInDocumentOrderAndFindsTexts) {
    LocalizationTable table;
    ASSERT_TRUE(table.load(R"({"pt": {"DEAL": "DAR"}, "en": {"DEAL": "DEAL", "none": "none"}, "de": {}})"));
    EXPECT_EQ(table.languages(), (std::vector<std::string>{"pt", "en", "de"}));
    ASSERT_NE(table.find("pt", "DEAL"), nullptr);
    EXPECT_EQ(*table.find("pt", "DEAL"), "DAR");
    // A lookup does not fall back to another language: the key exists in "en" only, so "pt" gives
    // null, just like an unknown language.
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
    // A language whose value is not an object is dropped, and a document that leaves no language
    // makes the load fail. The last case keeps "en", so it succeeds but still has to log.
    const Case cases[] = {
        {"not json", false, {}},
        {"[1, 2]", false, {}},
        {R"({"en": "text"})", false, {}},
        {R"({"en": {"a": 1, "b": "B"}, "pt": 3})", true, {"en"}},
    };
    for (const Case& c : cases) {
        base::LogCapture log;
        LocalizationTable table;
        // Filled beforehand to show that even a failed load empties the table.
        table.set("old", "k", "v");
        EXPECT_EQ(table.load(c.document), c.usable) << c.document;
        EXPECT_EQ(table.languages(), c.languages) << c.document;
        EXPECT_FALSE(table.hasLanguage("old")) << "a load replaces the previous tables";
        EXPECT_FALSE(log.lines().empty()) << c.document;
    }
}

}  // namespace
