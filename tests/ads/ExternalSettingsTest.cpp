/*
 * Checks that an ad unit id is accepted only as 16 lower-case hex digits and otherwise reads as
 * empty with a log line. The first test takes the settings as they are, and the second overrides
 * one of them through an environment variable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/ExternalSettings.h"
#include "base/Log.h"
#include "engine/core/PrefsTestSupport.h"

using Settings = AdManager::ExternalSettings;
using prefs_test::ScopedEnv;

TEST(ExternalSettingsTest, TheShippedSettingsGiveSixDistinctValidIds) {
    base::LogCapture log;
    const std::string ids[] = {Settings::android_appopenad_id(), Settings::android_interstitial_id(),
                               Settings::android_rewarded_id(),  Settings::ios_appopenad_id(),
                               Settings::ios_interstitial_id(),  Settings::ios_rewarded_id()};
    EXPECT_TRUE(log.lines().empty());
    for (const std::string& id : ids) EXPECT_TRUE(Settings::isValidAdUnitId(id)) << id;
    // Starting j at i + 1 compares each of the 15 pairs once and no id with itself.
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = i + 1; j < 6; ++j) EXPECT_NE(ids[i], ids[j]);
}

TEST(ExternalSettingsTest, AMalformedIdIsLoggedAndReadsAsEmpty) {
    struct Case {
        std::optional<std::string> value;
        std::string expected;  // empty: rejected
    };
    // After the valid id, each value breaks a rule: capitals, 15 digits, 17 digits, a letter
    // beyond f, and no text.
    const Case cases[] = {
        {"0123456789abcdef", "0123456789abcdef"},
        {"0123456789ABCDEF", ""},
        {"0123456789abcde", ""},
        {"0123456789abcdef0", ""},
        {"0123456789abcdeg", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)"));
        ScopedEnv env("BACCARAT_SETTING_ANDROID_REWARDED_ID", c.value);
        base::LogCapture log;
        EXPECT_EQ(Settings::android_rewarded_id(), c.expected);
        // Compares two booleans, so a valid id that logs the warning fails just like a malformed
        // one that stays silent.
        EXPECT_EQ(log.containsSubstring("android_rewarded_id is missing or not 16 lower-case hex"),
                  c.expected.empty());
    }
}
