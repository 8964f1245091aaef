/*
 * Splits text with colour tags into runs of one colour each and checks the text, green and alpha
 * of every run, then checks that stripping removes the tags alone.
 */
#include "engine/toolkit/TextMarkup.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::ui::parseColorTags;
using engine::ui::stripColorTags;
using engine::ui::TextRun;
using Runs = std::vector<TextRun>;

TEST(TextMarkupTest, ColourTagsSplitTheTextIntoRuns) {
    const Color base{1, 1, 1, 1};
    const Color cyan{0, 246.0f / 255, 1, 1};
    struct Case {
        const char* text;
        Runs expected;
    };
    // Colours nest: [-] returns to the colour before, so "c" is cyan again, and a surplus [-]
    // stays at the base. Eight digits carry alpha, 80 being 128 / 255. Unknown or unclosed tags
    // remain as text, and a tag with no text after it makes no run.
    const Case cases[] = {
        {"plain", {{"plain", base}}},
        {"[00f6ff]Coupons:[-] Save money", {{"Coupons:", cyan}, {" Save money", base}}},
        {"[00f6ff]a[ff000080]b[-]c[-]d", {{"a", cyan}, {"b", {1, 0, 0, 128.0f / 255}}, {"c", cyan}, {"d", base}}},
        {"[-][-]x", {{"x", base}}},
        {"[b]bold[/b] [12345]", {{"[b]bold[/b] [12345]", base}}},
        {"open [00f6ff", {{"open [00f6ff", base}}},
        {"[00f6ff]", {}},
    };
    for (const Case& c : cases) {
        const Runs runs = parseColorTags(c.text, base);
        // Stops here on a mismatch, since the loop indexes both lists by the same count.
        ASSERT_EQ(runs.size(), c.expected.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.expected[i].text) << c.text;
            EXPECT_NEAR(runs[i].color.g, c.expected[i].color.g, 1e-6) << c.text;
            EXPECT_NEAR(runs[i].color.a, c.expected[i].color.a, 1e-6) << c.text;
        }
    }
    EXPECT_EQ(stripColorTags("[00f6ff]Clubs:[-] Work together"), "Clubs: Work together");
}

}  // namespace
