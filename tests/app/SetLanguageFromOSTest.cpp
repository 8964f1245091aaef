// Which language the game is shown in: the request ("i18n", or the device's
// locale while the player has not chosen) matched against the tables'
// languages, English when nothing matches; the picker's choice kept.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/SetLanguageFromOS.h"
#include "base/Log.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Localization.h"

namespace {

using engine::ui::Localization;

// Describes a language with a region: two small letters, a hyphen, then two or three capitals.
// "pt-BR" fits it as a whole, while "pt" and "zh-Hans" do not.
const std::vector<std::string> PATTERNS = {"[a-z]{2}-[A-Z]{2}[A-Z]?"};

TEST(SetLanguageFromOSMatchTest, FindsTheLastAvailableLanguageThatMatchesTheRequest) {
    struct Case {
        const char* requested;
        std::vector<std::string> available;
        std::optional<std::string> found;
    };
    // The matcher never falls back to English by itself: "pt-BR" against "en" alone expects no
    // value, and choosing English is left to SetupLanguage. A shared language is not enough
    // either, as "pt-PT" does not take the "pt-BR" table.
    const Case cases[] = {
        {"pt-BR", {"en", "pt"}, "pt"},
        {"pt-BR", {"en", "pt-BR"}, "pt-BR"},
        {"pt-BR", {"en"}, std::nullopt},
        {"", {"en", "pt"}, std::nullopt},
        {"pt", {"en", "pt"}, "pt"},
        {"pt", {"en", "pt-BR"}, std::nullopt},  // a regional table needs the region asked for
        {"pt-BR", {"pt", "pt-BR"}, "pt-BR"},    // both match: the last wins
        {"pt-BR", {"pt-BR", "pt"}, "pt"},
        {"pt-PT", {"en", "pt-BR"}, std::nullopt},
        {"en-US", {"en", "pt"}, "en"},
        {"C", {"en", "pt"}, std::nullopt},
        // A table named for a script serves the regions that write it.
        {"zh-CN", {"en", "zh-Hans"}, "zh-Hans"},
        {"zh-SG", {"en", "zh-Hans"}, "zh-Hans"},
        {"zh-Hans", {"en", "zh-Hans"}, "zh-Hans"},
        {"zh-Hans-CN", {"en", "zh-Hans"}, "zh-Hans"},
        {"zh", {"en", "zh-Hans"}, "zh-Hans"},
        {"zh-TW", {"en", "zh-Hans"}, std::nullopt},  // Traditional characters are another table
        {"zh-Hant", {"en", "zh-Hans"}, std::nullopt},
        {"es-MX", {"en", "es"}, "es"},
        {"es", {"en", "pt", "es", "zh-Hans"}, "es"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(SetLanguageFromOS::FindAvailableLanguage(c.requested, c.available, PATTERNS), c.found);
    }
}

TEST(DeviceCultureTest, ReadsTheCultureOfALocaleName) {
    // The encoding after the dot and the modifier after the at sign are dropped, underscores
    // become hyphens, and letter case is put right by part: "zh-hans-cn" gives "zh-Hans-CN". A
    // numeric region is left out, so "es-419" gives "es", and a name without a valid language
    // gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt-BR"},
        {"pt_BR", "pt-BR"},
        {"pt-br", "pt-BR"},
        {"pt", "pt"},
        {"en_US.ISO-8859-1@euro", "en-US"},
        {"de_DE@euro", "de-DE"},
        {"fil_PH", "fil-PH"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"pt_", "pt"},
        {"1x_YY", ""},
        {"zh_CN.UTF-8", "zh-CN"},
        {"zh-Hans", "zh-Hans"},
        {"zh-hans-cn", "zh-Hans-CN"},
        {"zh_Hant_TW", "zh-Hant-TW"},
        {"es-419", "es"},
    };
    for (const auto& [locale, culture] : cases)
        EXPECT_EQ(engine::Device::cultureFromLocale(locale), culture) << locale;

    engine::Device device;
    EXPECT_FALSE(device.setCultureFromLocale("C"));
    EXPECT_EQ(device.cultureName(), "en-US") << "a locale naming no language keeps the culture";
    // The parent culture moves along with the culture: "pt-BR" leaves "pt" as its parent, checked
    // below.
    EXPECT_TRUE(device.setCultureFromLocale("pt_BR.UTF-8"));
    EXPECT_EQ(device.cultureName(), "pt-BR");
    EXPECT_EQ(device.parentCultureName(), "pt");
}

class SetLanguageFromOSTest : public ::testing::Test {
protected:
    // The tables are loaded before a test can add the set-up component, so the languages to match
    // against, "en" and "pt", are already there when it first looks.
    SetLanguageFromOSTest() {
        object = engine.createObject("Localization");
        tables = &object->addComponent<Localization>();
        tables->load(R"({"en": {"DEAL": "DEAL"}, "pt": {"DEAL": "DAR"}})");
    }

    // Called by the test rather than the constructor, so that the device's culture or a stored
    // request can be put in place first. The component goes on the object that holds the tables.
    SetLanguageFromOS& addSetup() { return object->addComponent<SetLanguageFromOS>(); }

    engine::ScopedPrefs prefs;
    engine::Engine engine;
    engine::GameObject* object = nullptr;
    Localization* tables = nullptr;
};

TEST_F(SetLanguageFromOSTest, WithoutAChoiceTheDevicesLanguageIsShownAndAChoiceOverridesIt) {
    engine.device().setCulture("pt-BR", "pt");
    SetLanguageFromOS& setup = addSetup();
    setup.SetupLanguage();
    EXPECT_EQ(tables->currentLanguage(), "pt");
    // Two keys with different roles: "Language" keeps the language that was settled on, "i18n" the
    // player's request. Writing the device's language to "i18n" would turn it into a choice and
    // stop later changes of the device from being followed.
    EXPECT_EQ(engine::Prefs::getString("Language"), "pt");
    EXPECT_FALSE(engine::Prefs::hasKey("i18n")) << "the device's language is no choice of the player's";

    setup.ChooseLanguage("en");
    EXPECT_EQ(tables->currentLanguage(), "en");
    EXPECT_EQ(Localization::text("DEAL"), "DEAL");
    EXPECT_EQ(engine::Prefs::getString("i18n"), "en");
    EXPECT_EQ(engine::Prefs::getString("Language"), "en");

    // A device without a language of ours, and no choice: English.
    engine::Prefs::deleteKey("i18n");
    // Neither "fr-FR" nor its parent "fr" fits the "en" or "pt" table, and with "i18n" deleted
    // there is no other request to try.
    engine.device().setCulture("fr-FR", "fr");
    setup.SetupLanguage();
    EXPECT_EQ(tables->currentLanguage(), "en");
}

TEST_F(SetLanguageFromOSTest, ASecondSetUpWithTheSameResultDoesNothingAndResumeFollowsAChangedRequest) {
    // Stored before the component is added, so it stands for a choice kept from an earlier run.
    engine::Prefs::setString("i18n", "pt-BR");
    SetLanguageFromOS& setup = addSetup();
    setup.SetupLanguage();
    // Holds the name of the table found, "pt", not the request "pt-BR". Later set-ups can then be
    // compared by result.
    ASSERT_EQ(setup.Language, "pt");

    // The capture starts after the first set-up, so the line logged for that change is not in it
    // and an empty log means nothing was set again.
    base::LogCapture log;
    setup.SetupLanguage();
    engine.setApplicationPaused(false);
    EXPECT_TRUE(log.lines().empty()) << "the same language again logs nothing";

    // The request changes from "pt-BR" to "pt" but leads to the same table, so it is the result
    // and not the request that decides whether there is work to do.
    engine::Prefs::setString("i18n", "pt");
    engine.setApplicationPaused(false);
    EXPECT_TRUE(log.lines().empty()) << "\"pt\" still finds \"pt\": nothing to set";

    engine::Prefs::setString("i18n", "en");
    // The new request is already stored while the application pauses; it is picked up on the
    // resume two lines below, without a call to SetupLanguage from the test.
    engine.setApplicationPaused(true);
    EXPECT_EQ(tables->currentLanguage(), "pt") << "pausing sets nothing";
    engine.setApplicationPaused(false);
    EXPECT_EQ(tables->currentLanguage(), "en");
    EXPECT_TRUE(log.contains("Set Language : en"));
}

TEST_F(SetLanguageFromOSTest, ShowsTheSelectionControlOnlyWhenSelectionIsEnabled) {
    engine::GameObject* control = engine.createObject("LanguageSelection");
    engine::GameObject* host = engine.createObject("Host");
    // Kept inactive while the fields are filled in, so the component does not start up before it
    // knows its control and the switch.
    host->setActive(false);
    auto& setup = host->addComponent<SetLanguageFromOS>();
    setup.languageSelection = control;
    setup.disableLanguageSelection = true;
    // Activation alone must hide the control: no frame is run and SetupLanguage is not called by
    // the test.
    host->setActive(true);
    EXPECT_FALSE(control->activeSelf());
}

}  // namespace
