// The helpers that put game values into localised label texts.
#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "ui/LocalizeDataBind.h"
#include "ui/OnLocalizeReplaceStringAll.h"
#include "ui/StringFormatLocalise.h"
#include "ui/UIDataBinding.h"
#include "ui/UILocalizeParams.h"

namespace {

using engine::GameObject;
using engine::ui::Label;
using engine::ui::Localization;
using engine::ui::LocalizedLabel;

// Loads a small table in two languages into an engine of the test's own; the tests start in
// English without choosing it. `tables` points to a component on one of the engine's objects, so
// it must not be used after the engine is gone.
class LocalisationHelpersTest : public ::testing::Test {
protected:
    LocalisationHelpersTest() {
        tables = &engine.createObject("Localization")->addComponent<Localization>();
        tables->load(
            R"({"en": {"Version {0}": "Version {0}", "Two words": "two\nwords", "Points {0} {1}": "{0} points, {1}"},
                         "pt": {"Version {0}": "Versão {0}", "Two words": "duas\npalavras", "Points {0} {1}": "{0} pontos, {1}"}})");
    }

    // A label showing `key`, inactive until the test has added its helper.
    Label& keyedLabel(const std::string& key) {
        GameObject* object = engine.createObject("Label");
        object->setActive(false);
        Label& label = object->addComponent<Label>();
        object->addComponent<LocalizedLabel>().setKey(key);
        return label;
    }

    engine::Engine engine;
    Localization* tables = nullptr;
};

// Different causes end in the same text: a type with no value here, NONE, a missing player record,
// and a number outside the enum, cast to show that an unknown type gives text instead of failing.
TEST(UIDataBindingTest, GivesTheNamedValueOrNoData) {
    const std::pair<DefaultDataType, const char*> cases[] = {
        {DefaultDataType::VERSION, "0.0"},
        {DefaultDataType::CLUB_BONUS_CREDITS, "10"},
        {DefaultDataType::CLUB_LEVELUP, "50"},
        {DefaultDataType::CLUB_BIGWIN, "100"},
        {DefaultDataType::EMAIL, "No Data"},
        {DefaultDataType::NONE, "No Data"},
        {DefaultDataType::SUPPORT_ID, "No Data"},  // no player record without a host
        {static_cast<DefaultDataType>(42), "No Data"},
    };
    for (const auto& [type, text] : cases)
        EXPECT_EQ(UIDataBinding::BindData(type), text) << static_cast<int>(type);
}

// The first key supplies {0}. A language change writes the new raw text into the label, which
// brings {0} back, so the helper has to fill it again and does so in the next frame.
TEST_F(LocalisationHelpersTest, APlaceholderIsFilledAtTheEndOfTheFrameAndAgainInTheNewLanguage) {
    Label& label = keyedLabel("Version {0}");
    label.gameObject().addComponent<LocalizeDataBind>().keys = {DefaultDataType::VERSION};
    label.gameObject().setActive(true);
    EXPECT_EQ(label.text(), "Version {0}") << "filled once the frame's texts are in place";
    engine.runFrames(1);
    EXPECT_EQ(label.text(), "Version 0.0");

    tables->setCurrentLanguage("pt");
    engine.runFrames(1);
    EXPECT_EQ(label.text(), "Versão 0.0");
}

TEST_F(LocalisationHelpersTest, LineBreaksBecomeBlanksAndTheWrittenCodeWordStays) {
    Label& label = keyedLabel("Two words");
    label.gameObject().addComponent<OnLocalizeReplaceStringAll>();
    label.gameObject().setActive(true);
    engine.runFrames(1);
    EXPECT_EQ(label.text(), "two words");
    tables->setCurrentLanguage("pt");
    engine.runFrames(1);
    EXPECT_EQ(label.text(), "duas palavras");

    // This label has no key, so the helper is also tried on text set directly. It searches for a
    // real line break, and this text holds none.
    GameObject* plain = engine.createObject("Plain");
    plain->addComponent<Label>().setText("a (newline) b");
    plain->addComponent<OnLocalizeReplaceStringAll>();
    engine.runFrames(1);
    EXPECT_EQ(plain->getComponent<Label>()->text(), "a (newline) b")
        << "the code word is translated before searching, so its written form is not a match";
}

// The first frame turns v{0} into v0.0; the second finds no placeholder and changes nothing. A
// text set later without one survives for the same reason.
TEST_F(LocalisationHelpersTest, APerFramePlaceholderFillsOnceAndLeavesAFilledTextAlone) {
    GameObject* object = engine.createObject("Version");
    Label& label = object->addComponent<Label>();
    label.setText("v{0}");
    object->addComponent<StringFormatLocalise>().Type = DefaultDataType::VERSION;
    engine.runFrames(2);
    EXPECT_EQ(label.text(), "v0.0");
    label.setText("no placeholder");
    engine.runFrames(2);
    EXPECT_EQ(label.text(), "no placeholder");
}

TEST_F(LocalisationHelpersTest, AKeyWithParametersFollowsTheLanguageAndNeedsALabel) {
    GameObject* object = engine.createObject("Points");
    object->setActive(false);
    Label& label = object->addComponent<Label>();
    auto& params = object->addComponent<UILocalizeParams>();
    // Key and parameters are set while the object is inactive, because activating it builds the
    // text. Unlike the helpers that wait for the end of the frame, this one shows the filled text
    // at once, on activation and on a language change, so no frame is run.
    params.Key = "Points {0} {1}";
    params.Params = {"50", "+1"};
    object->setActive(true);
    EXPECT_EQ(label.text(), "50 points, +1");
    tables->setCurrentLanguage("pt");
    EXPECT_EQ(label.text(), "50 pontos, +1");

    base::LogCapture log;
    // No frame runs before the check, so the missing label is reported without waiting for one.
    GameObject* bare = engine.createObject("Bare");
    bare->addComponent<UILocalizeParams>().Key = "Points {0} {1}";
    EXPECT_TRUE(log.containsSubstring("UILABEL IS NEEDED"));
}

}  // namespace
