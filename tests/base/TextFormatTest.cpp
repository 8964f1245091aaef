/*
 * Feeds good and broken placeholder texts to both formatting functions and compares the text, the
 * success flag and the number of warnings. A broken text must come back whole, never half filled.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/TextFormat.h"

namespace {

struct Case {
    const char* text;
    std::vector<std::string> values;
    const char* shown;  // what formatPlaceholders gives
    bool filled;        // false: left unfilled, with a warning
};

TEST(TextFormatTest, FillsGoodPlaceholdersAndLeavesBrokenTextsUnfilled) {
    // Doubled braces stand for one literal brace, an index may have several digits, and one too
    // large for an integer counts as broken, not as wrapped around.
    const Case cases[] = {
        {"Version {0}", {"0.0"}, "Version 0.0", true},
        {"{1} of {0}, {1} again", {"a", "b"}, "b of a, b again", true},
        {"no placeholder", {"x"}, "no placeholder", true},
        {"", {}, "", true},
        {"{{0}} is literal", {"x"}, "{0} is literal", true},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten", true},
        {"a {0}-{0}% bonus", {"25"}, "a 25-25% bonus", true},
        {"open {", {"x"}, "open {", false},
        {"open {0", {"x"}, "open {0", false},
        {"stray } brace", {"x"}, "stray } brace", false},
        {"empty {}", {"x"}, "empty {}", false},
        {"out of range {3}", {"a", "b", "c"}, "out of range {3}", false},
        {"no values {0}", {}, "no values {0}", false},
        {"name {x}", {"a"}, "name {x}", false},
        {"sign {-1}", {"a"}, "sign {-1}", false},
        {"format {0:N0}", {"a"}, "format {0:N0}", false},
        {"huge {99999999999999999999}", {"a"}, "huge {99999999999999999999}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        base::LogCapture log;
        EXPECT_EQ(base::formatPlaceholders(c.text, c.values), c.shown);
        EXPECT_EQ(base::tryFormatPlaceholders(c.text, c.values).has_value(), c.filled);
        // Both calls above share this capture, so a broken text must leave one line in total; a
        // warning from each would fail.
        EXPECT_EQ(log.lines().size(), c.filled ? 0u : 1u);
    }
}

}  // namespace
