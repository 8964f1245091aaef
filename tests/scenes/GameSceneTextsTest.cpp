// Every text of the game scene in both languages: each label with a caption
// has its text in both tables, and a player reading the table or any popup
// sees no raw key and no blank where the English table shows words.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "app/SetLanguageFromOS.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "engine/toolkit/Sprite.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"
#include "ui/DefaultDataBind.h"

namespace {

using engine::ui::Label;
using engine::ui::Localization;
using engine::ui::LocalizedLabel;

bool hasLetters(const std::string& text) {
    // The unsigned char matters because std::isalpha is undefined for negative values, which the
    // bytes of accented letters can be where char is signed. Text such as "0.0" or an empty string
    // gives false.
    for (unsigned char c : text)
        if (std::isalpha(c)) return true;
    return false;
}

// Members are built in the order they are declared and destroyed in reverse, so the preferences
// scope and the log capture are in place before the engine starts and outlast it. The capture
// therefore also holds what is logged while the scene loads.
struct GameSceneTextsTest : ::testing::Test {
    engine::ScopedPrefs prefs;
    base::LogCapture log;
    engine::Engine engine;

    GameSceneTextsTest() {
        registerScenes(engine);
        engine.sceneManager().loadScene(GameScene::INDEX);
        engine.runFrames(2);
    }

    // What each label shows, by its place in the scene: the table as it stands,
    // then every popup opened in turn.
    std::map<std::string, std::string> shownTexts() {
        // Entries are keyed by path, so a label met again in a later pass overwrites its earlier
        // text, and labels sharing a path leave one entry.
        std::map<std::string, std::string> shown;
        auto collect = [&] {
            for (Label* label : engine.findObjectsOfType<Label>())
                shown[label->gameObject().path()] = label->text();
        };
        collect();
        engine::GameObject* popups = GameScene::lastBuilt().popups;
        // Without a popups object the loop is skipped and only the first collection is returned.
        for (std::size_t i = 0; popups && i < popups->childCount(); ++i) {
            engine::GameObject* popup = popups->child(i);
            const bool wasActive = popup->activeSelf();
            popup->setActive(true);
            // The frame lets the newly opened popup update its labels before they are read.
            engine.runFrames(1);
            collect();
            // Putting the old state back closes a popup that was shut before the next one opens,
            // and leaves the scene as it was for the second language's walk.
            popup->setActive(wasActive);
        }
        return shown;
    }

    // Returns void because the ASSERT macros need it. A failed assertion leaves only this helper,
    // and the calling test carries on.
    void choose(const std::string& language) {
        SetLanguageFromOS* setup = SetLanguageFromOS::Instance();
        ASSERT_NE(setup, nullptr);
        setup->ChooseLanguage(language);
        engine.runFrames(1);
        ASSERT_EQ(Localization::instance()->currentLanguage(), language);
    }
};

TEST_F(GameSceneTextsTest, EveryCaptionHasItsTextInBothLanguages) {
    const Localization* tables = Localization::instance();
    ASSERT_NE(tables, nullptr);
    for (LocalizedLabel* key : engine.findObjectsOfType<LocalizedLabel>(true)) {
        if (key->key().empty()) continue;
        SCOPED_TRACE(key->gameObject().path() + ": " + key->key());
        EXPECT_NE(tables->table().find("en", key->key()), nullptr);
        EXPECT_NE(tables->table().find("pt", key->key()), nullptr);
    }
}

// Uses its own engine instead of the fixture, whose constructor would load the game scene.
TEST(LoadingSceneTextsTest, EveryCaptionHasItsTextInBothLanguages) {
    engine::ScopedPrefs prefs;
    engine::Engine engine;
    registerScenes(engine);
    engine.sceneManager().loadScene(0);
    engine.runFrames(2);
    const Localization* tables = Localization::instance();
    ASSERT_NE(tables, nullptr);
    int captions = 0;
    for (LocalizedLabel* key : engine.findObjectsOfType<LocalizedLabel>(true)) {
        if (key->key().empty()) continue;
        ++captions;
        SCOPED_TRACE(key->gameObject().path() + ": " + key->key());
        EXPECT_NE(tables->table().find("en", key->key()), nullptr);
        EXPECT_NE(tables->table().find("pt", key->key()), nullptr);
    }
    // Without this lower bound, a scene with no captions would pass, since the loop would check
    // nothing.
    EXPECT_GE(captions, 5);
}

TEST_F(GameSceneTextsTest, NoLabelShowsARawKeyOrABlankInEitherLanguage) {
    const Localization* tables = Localization::instance();
    ASSERT_NE(tables, nullptr);
    choose("en");
    const std::map<std::string, std::string> english = shownTexts();
    choose("pt");
    const std::map<std::string, std::string> portuguese = shownTexts();
    // The comparison below runs over the English map, so a walk that found few labels would pass
    // almost unchecked.
    ASSERT_GT(english.size(), 250u) << "the walk reached the popups";

    // Keys that are not themselves the English text ("FTUX_1", "collect_in").
    std::set<std::string> symbolic;
    for (const std::string& key : tables->table().keys("en"))
        if (const std::string* text = tables->table().find("en", key); text && *text != key)
            symbolic.insert(key);

    // Texts that are the same in both languages on purpose.
    std::set<std::string> same;
    // Collects the text of each Portuguese entry, whether or not it matches the English one.
    for (const std::string& key : tables->table().keys("pt"))
        if (const std::string* text = tables->table().find("pt", key)) same.insert(*text);

    // Labels without a key may show the same text in both languages, so only these paths face the
    // "still in English" check.
    std::set<std::string> captioned;
    for (LocalizedLabel* key : engine.findObjectsOfType<LocalizedLabel>(true))
        if (!key->key().empty()) captioned.insert(key->gameObject().path());

    int translated = 0;
    for (const auto& [path, en] : english) {
        SCOPED_TRACE(path + ": \"" + en + "\"");
        const auto found = portuguese.find(path);
        // Some controls come and go with the ads' readiness between the two walks.
        if (found == portuguese.end()) continue;
        const std::string& pt = found->second;
        EXPECT_FALSE(symbolic.count(en) || symbolic.count(pt)) << "a raw key is shown";
        if (!en.empty()) {
            EXPECT_FALSE(pt.empty()) << "blank in Portuguese";
        }
        // A caption reading "OK" in both walks passes only if some Portuguese entry is exactly
        // "OK"; one reading "25" is skipped for having no letters.
        if (captioned.count(path) && hasLetters(en) && pt == en) {
            EXPECT_TRUE(same.count(pt)) << "still in English";
        }
        if (pt != en) ++translated;
    }
    EXPECT_GT(translated, 140);  // the features still locked at level 1 hide theirs
    EXPECT_FALSE(log.containsSubstring("no pt text")) << "a caption fell back to English";
    EXPECT_FALSE(log.containsSubstring("no text for")) << "a caption has no text at all";
}

TEST_F(GameSceneTextsTest, TheFeltShowsThePictureOfTheLanguage) {
    const engine::GameObject* felt = engine.findByName("Felt");
    ASSERT_NE(felt, nullptr);
    const auto* sprite = felt->getComponent<engine::ui::Sprite>();
    ASSERT_NE(sprite, nullptr);
    // Switching to Portuguese and then back proves that the sprite follows each change, whatever
    // language the scene began in.
    choose("pt");
    EXPECT_EQ(sprite->spriteName(), "felt_pt");
    choose("en");
    EXPECT_EQ(sprite->spriteName(), "felt");
}

TEST_F(GameSceneTextsTest, TheSupportIdBindingRefreshesEveryFifteenthFrame) {
    engine::GameObject* object = engine.createObject("SupportIdCopy");
    // Kept inactive while the components are added and configured, so the binding first becomes
    // enabled with its type and refresh flag already set.
    object->setActive(false);
    Label& label = object->addComponent<Label>();
    auto& bind = object->addComponent<DefaultDataBind>();
    bind.Type = DefaultDataType::VERSION;
    bind.constantRefresh = true;
    object->setActive(true);
    EXPECT_EQ(label.text(), "0.0") << "filled when enabled, once the host has set up";
    // Overwriting the bound text makes a refresh visible: the marker must survive frames 1 to 14
    // and be replaced on frame 15.
    label.setText("stale");
    engine.runFrames(14);
    EXPECT_EQ(label.text(), "stale");
    engine.runFrames(1);
    EXPECT_EQ(label.text(), "0.0");
}

}  // namespace
