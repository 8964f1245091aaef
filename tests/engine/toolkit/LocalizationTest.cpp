/*
 * Checks how texts are looked up in the current language, how they fall back, and how labels
 * follow a language change. The fixture puts one Localization component in the scene, and the
 * static lookups find it there. Changing the language sends a broadcast to active objects; labels
 * that were inactive catch up when they are shown. Reloading replaces the tables and may have to
 * choose another language.
 */
#include "engine/toolkit/Localization.h"

#include "base/Log.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "ToolkitFixture.h"

namespace {

using engine::GameObject;
using engine::ui::Label;
using engine::ui::Localization;
using engine::ui::LocalizedLabel;

// "none" is absent from pt on purpose, so the fallback to English can be tested.
constexpr const char* TABLES = R"({
    "en": {"DEAL": "DEAL", "REBET": "REBET", "none": "none"},
    "pt": {"DEAL": "DAR", "REBET": "REPETIR"}
})";

// Counts the language-change broadcasts its object receives.
class LocalizeCounter : public engine::Component {
public:
    int count = 0;
    // Extends the base table with "OnLocalize", the name under which the broadcast arrives;
    // without this entry the counter would stay at 0.
    const engine::MessageTable& messages() const override {
        return engine::MessageTable::of<LocalizeCounter>(Component::messages(),
                                                         [](auto& t) { t.handle("OnLocalize", &LocalizeCounter::OnLocalize); });
    }
    void OnLocalize() { ++count; }
};

class LocalizationTest : public toolkit_test::ToolkitFixture {
protected:
    LocalizationTest() {
        localization = &engine.createObject("Localization")->addComponent<Localization>();
        localization->load(TABLES);
    }

    // Creates a label under the given parent, or under the root if there is none, and sets its
    // key, which fills in the text in the current language. The Label comes first so that the
    // localising component has something to write to.
    Label& localizedLabel(const std::string& name, const std::string& key, GameObject* parent = nullptr) {
        GameObject* object = (parent ? parent : rootObject)->createChild(name);
        Label& label = object->addComponent<Label>();
        object->addComponent<LocalizedLabel>().setKey(key);
        return label;
    }

    Localization* localization = nullptr;
};

TEST_F(LocalizationTest, LooksKeysUpInTheCurrentLanguageAndFallsBackToTheKey) {
    EXPECT_EQ(localization->currentLanguage(), "en");
    EXPECT_EQ(Localization::text("DEAL"), "DEAL");
    ASSERT_TRUE(localization->setCurrentLanguage("pt"));
    EXPECT_EQ(Localization::text("DEAL"), "DAR");
    EXPECT_EQ(Localization::text("none"), "none") << "missing in pt: the English text";
    // No language has this key, so the key itself comes back.
    EXPECT_EQ(Localization::text("FTUX_2"), "FTUX_2");
    // `has` asks the current language alone, so it is false although `text` just found the English
    // entry.
    EXPECT_FALSE(localization->has("none"));

    base::LogCapture log;
    // An unknown language is refused: the call returns false, logs the name and leaves "pt"
    // current.
    EXPECT_FALSE(localization->setCurrentLanguage("fr"));
    EXPECT_EQ(localization->currentLanguage(), "pt");
    EXPECT_TRUE(log.containsSubstring("fr"));
}

TEST_F(LocalizationTest, ATextMissingInALanguageShowsTheEnglishOneLoggedOnce) {
    localization->load(R"({"en": {"DEAL": "DEAL", "Bet {0}": "Bet {0}", "Broken": "Broken"},
                           "pt": {"DEAL": "DAR", "Broken": "Quebrado {1}"}})");
    ASSERT_TRUE(localization->setCurrentLanguage("pt"));
    // Capturing starts after the load and the switch, so just the lines from the lookups are
    // counted.
    base::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Localization::text("Bet {0}"), "Bet {0}");
        EXPECT_EQ(Localization::text("NOWHERE"), "NOWHERE");
    }
    EXPECT_EQ(log.lines().size(), 2u) << "one line for each missing text, however often it is asked for";
    EXPECT_TRUE(log.containsSubstring("no pt text for \"Bet {0}\""));
    EXPECT_TRUE(log.containsSubstring("no text for \"NOWHERE\""));

    // Values go through the one placeholder routine, a broken text shows unfilled.
    EXPECT_EQ(Localization::format("Bet {0}", {"100"}), "Bet 100");
    // The text asks for value 1 but a single value, number 0, is given, so it is returned as it
    // stands.
    EXPECT_EQ(Localization::format("Broken", {"x"}), "Quebrado {1}");
}

TEST_F(LocalizationTest, ALabelRewrittenByCodeIsLeftToThatCodeUntilItsKeyIsSetAgain) {
    Label& total = localizedLabel("total", "DEAL");
    // The label no longer shows what its key produced, which marks it as written by other code.
    total.setText("1,000");
    localization->setCurrentLanguage("pt");
    EXPECT_EQ(total.text(), "1,000") << "a language change must not put the caption back over a value";
    // Setting a key hands the label back to localisation and fills it at once in the current
    // language, pt.
    total.gameObject().getComponent<LocalizedLabel>()->setKey("REBET");
    EXPECT_EQ(total.text(), "REPETIR");
}

TEST_F(LocalizationTest, ChangingTheLanguageRelocalisesActiveLabelsAndInactiveOnesWhenShown) {
    Label& deal = localizedLabel("deal", "DEAL");
    GameObject* popup = rootObject->createChild("popup");
    Label& hidden = localizedLabel("rebet", "REBET", popup);
    // Hidden only after its label was filled in English, so the old text can be seen to survive
    // the switch.
    popup->setActive(false);
    auto& counter = rootObject->addComponent<LocalizeCounter>();
    EXPECT_EQ(deal.text(), "DEAL");

    localization->setCurrentLanguage("pt");
    EXPECT_EQ(deal.text(), "DAR");
    EXPECT_EQ(hidden.text(), "REBET") << "inactive objects hear no broadcast";
    EXPECT_EQ(counter.count, 1);
    // Showing the popup fills the label from the language current by then, with no new broadcast.
    popup->setActive(true);
    EXPECT_EQ(hidden.text(), "REPETIR");

    localization->setCurrentLanguage("pt");
    EXPECT_EQ(counter.count, 1) << "the same language again broadcasts nothing";

    deal.gameObject().getComponent<LocalizedLabel>()->setKey("REBET");
    EXPECT_EQ(deal.text(), "REPETIR");
}

TEST_F(LocalizationTest, ALabelWithoutAKeyUsesItsAuthoredTextAsTheKey) {
    GameObject* object = rootObject->createChild("button");
    Label& label = object->addComponent<Label>();
    label.setText("REBET");
    localization->setCurrentLanguage("pt");
    // No key is set, so the text "REBET" becomes the key and is translated straight away. The key
    // has to be remembered, since the label then shows "REPETIR", which is no key, when the
    // language goes back to English.
    object->addComponent<LocalizedLabel>();
    EXPECT_EQ(label.text(), "REPETIR");
    localization->setCurrentLanguage("en");
    EXPECT_EQ(label.text(), "REBET");
}

TEST_F(LocalizationTest, ReloadingKeepsAKnownLanguageOrFallsBackToTheStartingOne) {
    localization->setCurrentLanguage("pt");
    localization->load(R"({"en": {"DEAL": "Deal"}, "pt": {"DEAL": "Dar"}})");
    EXPECT_EQ(localization->currentLanguage(), "pt");
    EXPECT_EQ(Localization::text("DEAL"), "Dar");
    // "pt" is gone, so the starting language "en" is used although "de" comes first in the
    // document.
    localization->load(R"({"de": {"DEAL": "Geben"}, "en": {"DEAL": "Deal"}})");
    EXPECT_EQ(localization->currentLanguage(), "en");
    // With a starting language that is not in the tables either, the first language of the
    // document is taken.
    localization->setStartingLanguage("xx");
    localization->load(R"({"de": {"DEAL": "Geben"}})");
    EXPECT_EQ(localization->currentLanguage(), "de");
}

TEST(LocalizationWithoutComponentTest, AnswersWithTheKey) {
    engine::Engine engine;
    // There is no component to ask, so the static lookup must cope with a null instance.
    EXPECT_EQ(Localization::instance(), nullptr);
    EXPECT_EQ(Localization::text("DEAL"), "DEAL");
}

}  // namespace
