// The walk of every label of the game scene and its windows, read in each language
// on a wide and on an upright screen, after a switch from English at the table:
// no raw key, no English left where the language has its text, no English number
// form, no character the fonts cannot draw, and no text too big for its box.
// Sizes are measured with the game's own fonts.
#include <gtest/gtest.h>

#include <cstdio>

#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "app/SetLanguageFromOS.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/TextMarkup.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"
#include "scenes/SettingsWindow.h"

namespace {

using engine::ui::Label;
using engine::ui::Localization;

// Just enough of a back end for the renderer to measure text with the game's fonts.
class FontMetrics : public engine::RenderDevice {
public:
    explicit FontMetrics(engine::FontLibrary& fonts) : fonts_(fonts) {}
    std::optional<engine::PixelSize> spriteSize(std::string_view, std::string_view) override { return std::nullopt; }
    std::vector<std::string> spriteNames(std::string_view) override { return {}; }
    engine::PixelSize measureText(std::string_view text, engine::FontFace face, float sizePixels) override {
        const auto [w, h] = fonts_.measure(text, face, static_cast<int>(std::lround(sizePixels)));
        return {w, h};
    }
    engine::PixelSize logicalSize() const override { return {1280, 720}; }
    void loadAllArt() override {}
    const std::vector<std::unique_ptr<engine::Atlas>>& atlases() const override { return atlases_; }
    void drawFrame(const engine::DrawList&) override {}
    engine::RgbaImage drawOffscreen(const engine::DrawList&, int, int) override { return {}; }

private:
    engine::FontLibrary& fonts_;
    std::vector<std::unique_ptr<engine::Atlas>> atlases_;
};

engine::FontFace faceOf(const Label& label) {
    std::string lower = label.font();
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("regular") != std::string::npos) return engine::FontFace::Regular;
    if (lower.find("card") != std::string::npos) return engine::FontFace::Card;
    return engine::FontFace::Bold;
}

bool hasLetters(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c)) return true;
    return false;
}


// A text may be set smaller to fit its box, but not below this share of its size:
// smaller than that, it is no longer read at a glance.
constexpr float SMALLEST_FIT = 0.6f;

struct Arrangement {
    const char* name;
    int width;
    int height;
};

class LabelWalkTest : public ::testing::TestWithParam<std::tuple<std::string, Arrangement>> {
protected:
    static void SetUpTestSuite() { fonts_ = std::make_unique<engine::FontLibrary>(engine::FontLibrary::defaultDirectory()); }
    static void TearDownTestSuite() { fonts_.reset(); }

    LabelWalkTest() : metrics_(*fonts_), renderer_(metrics_) {
        const Arrangement& arrangement = std::get<1>(GetParam());
        engine_.screen().setSize(arrangement.width, arrangement.height);
        // A host that can take the game to the whole screen, as a desktop's window or a browser's page.
        engine_.screen().setFullscreenSwitch([this](bool on) { engine_.screen().setFullscreen(on); });
        registerScenes(engine_);
        engine_.sceneManager().loadScene(GameScene::INDEX);
        engine_.runFrames(2);
    }

    // What each label shows, by its place in the scene: the table as it stands, then
    // every window opened in turn.
    std::map<std::string, std::string> walk() {
        std::map<std::string, std::string> shown;
        auto collect = [&] {
            for (Label* label : engine_.findObjectsOfType<Label>())
                shown[label->gameObject().path()] = label->text();
        };
        collect();
        engine::GameObject* popups = GameScene::lastBuilt().popups;
        for (std::size_t i = 0; popups && i < popups->childCount(); ++i) {
            engine::GameObject* popup = popups->child(i);
            const bool wasActive = popup->activeSelf();
            popup->setActive(true);
            engine_.runFrames(1);
            collect();
            checkOpen(popup);
            // The window's other pages and states, one at a time.
            for (Label* hidden : popup->getComponentsInChildren<Label>(true)) {
                if (hidden->gameObject().activeInHierarchy()) continue;
                std::vector<engine::GameObject*> opened;
                for (engine::GameObject* o = &hidden->gameObject(); o && o != popup; o = o->parent())
                    if (!o->activeSelf()) opened.push_back(o);
                for (engine::GameObject* o : opened) o->setActive(true);
                engine_.runFrames(1);
                if (hidden->gameObject().activeInHierarchy()) {
                    shown[hidden->gameObject().path()] = hidden->text();
                    checkLabel(*hidden);
                }
                for (engine::GameObject* o : opened) o->setActive(false);
            }
            popup->setActive(wasActive);
        }
        walkHostStates(shown);
        return shown;
    }

    // The settings' lines that follow the host: each answer on keeping the saved game, in and
    // out of the whole screen. Each is shown under its path and the state.
    void walkHostStates(std::map<std::string, std::string>& shown) {
        engine::GameObject* popups = GameScene::lastBuilt().popups;
        engine::GameObject* settings = popups ? popups->findChild(SettingsWindow::NAME) : nullptr;
        ASSERT_NE(settings, nullptr);
        const bool wasActive = settings->activeSelf();
        settings->setActive(true);
        using engine::StorageKeeping;
        for (const StorageKeeping keeping :
             {StorageKeeping::FileOnDisk, StorageKeeping::NotAsked, StorageKeeping::Kept, StorageKeeping::NotKept})
            for (const bool fullscreen : {false, true}) {
                engine_.device().setStorageKeeping(keeping);
                engine_.screen().setFullscreen(fullscreen);
                engine_.runFrames(1);
                const std::string state = "#" + std::to_string(static_cast<int>(keeping)) + (fullscreen ? "F" : "");
                for (const char* path : {SettingsWindow::STORAGE_LINE, "FullscreenButton/Label"}) {
                    engine::GameObject* part = settings->findChild(path);
                    ASSERT_NE(part, nullptr) << path;
                    const Label* label = part->getComponent<Label>();
                    ASSERT_NE(label, nullptr) << path;
                    checked_.erase(part->path());
                    checkLabel(*label);
                    shown[part->path() + state] = label->text();
                }
            }
        engine_.device().setStorageKeeping(StorageKeeping::FileOnDisk);
        engine_.screen().setFullscreen(false);
        settings->setActive(wasActive);
        engine_.runFrames(1);
    }

    // The glyph and size checks need the label alive and laid out: done while its window is open.
    void checkOpen(engine::GameObject* root) {
        for (Label* label : root->getComponentsInChildren<Label>()) checkLabel(*label);
    }

    void checkLabel(const Label& label) {
        const std::string printed = engine::ui::stripColorTags(label.text());
        if (printed.empty() || !checked_.insert(label.gameObject().path()).second) return;
        SCOPED_TRACE(label.gameObject().path() + ": \"" + printed + "\"");
        EXPECT_EQ(fonts_->missingCharacters(printed, faceOf(label)), "") << "drawn as boxes or blanks";
        const engine::Vec2 size = label.printedSize();
        if (size.x <= 0 || size.y <= 0 || label.overflow() == engine::ui::LabelOverflow::ResizeFreely ||
            label.overflow() == engine::ui::LabelOverflow::ResizeHeight)
            return;
        if (notYetFitted(label.gameObject().path(), std::get<1>(GetParam()).name)) {
            // Still measured and reported, not yet held to the size: see NOT_YET_FITTED.
            const float fit = std::min({1.0f, label.width() / size.x, label.height() / size.y});
            std::printf("not yet fitted: %s \"%s\" at %.2f of its size\n", label.gameObject().path().c_str(),
                        printed.c_str(), static_cast<double>(fit));
            return;
        }
        if (label.maxLineCount() > 0) {
            const int lineHeight = fonts_->measure("Ag", faceOf(label), label.fontSize()).second;
            EXPECT_LE(std::lround(size.y / static_cast<float>(lineHeight)), label.maxLineCount())
                << "lines beyond the label's last are cut off";
        }
        const float fit = std::min({1.0f, label.width() / size.x, label.height() / size.y});
        const float allowed = label.overflow() == engine::ui::LabelOverflow::ShrinkContent ? SMALLEST_FIT : 1.0f;
        EXPECT_GE(fit, allowed) << "the text is " << size.x << " x " << size.y << " in a box of " << label.width()
                                << " x " << label.height();
    }

    // Table labels whose places the phone's readable text size outgrew and that wait for a
    // new arrangement of the table (the same ones the phone walk lists as not yet laid out),
    // in the arrangements named ("" for every one): on the wide table and on a phone on its side,
    // the bonus box's Mega Bonus count; on the wide table, the feature strip's names and the
    // natural bet's ratio in its circle.
    static bool notYetFitted(const std::string& path, const std::string& arrangement) {
        struct NotYet {
            const char* prefix;
            const char* arrangement;
        };
        static const NotYet NOT_YET_FITTED[] = {{"UIRoot/Table/Hud/BonusButton/MegaBonusUntil", "landscape"},
                                                {"UIRoot/Table/Hud/BonusButton/MegaBonusUntil", "sideways"},
                                                {"UIRoot/Table/Hud/FeatureTimeLine/", "landscape"},
                                                {"UIRoot/Table/BetArea/NaturalPays", "landscape"}};
        for (const NotYet& entry : NOT_YET_FITTED)
            if (path.rfind(entry.prefix, 0) == 0 && (!*entry.arrangement || arrangement == entry.arrangement))
                return true;
        return false;
    }

    void choose(const std::string& language) {
        SetLanguageFromOS* setup = SetLanguageFromOS::Instance();
        ASSERT_NE(setup, nullptr);
        setup->ChooseLanguage(language);
        engine_.runFrames(1);
        ASSERT_EQ(Localization::instance()->currentLanguage(), language);
    }

    static std::unique_ptr<engine::FontLibrary> fonts_;
    engine::ScopedPrefs prefs_;
    base::LogCapture log_;
    FontMetrics metrics_;
    engine::SceneRenderer renderer_;
    engine::Engine engine_;
    std::set<std::string> checked_;
};
std::unique_ptr<engine::FontLibrary> LabelWalkTest::fonts_;

TEST_P(LabelWalkTest, EveryLabelReadsInTheLanguage) {
    const std::string language = std::get<0>(GetParam());
    const Localization* tables = Localization::instance();
    ASSERT_NE(tables, nullptr);
    ASSERT_TRUE(tables->hasLanguage(language));
    choose("en");
    checked_.clear();
    const std::map<std::string, std::string> english = walk();
    ASSERT_GT(english.size(), 250u) << "the walk reached the windows";
    checked_.clear();
    choose(language);
    for (Label* label : engine_.findObjectsOfType<Label>()) checkLabel(*label);
    const std::map<std::string, std::string> shown = walk();

    const engine::ui::LocalizationTable& table = tables->table();
    // Keys that are not themselves the English text ("FTUX_1", "collect_in").
    std::set<std::string> symbolic;
    // English texts the language writes otherwise, and the language's own texts.
    std::set<std::string> englishOnly;
    std::set<std::string> own;
    for (const std::string& key : table.keys("en")) {
        const std::string* en = table.find("en", key);
        const std::string* text = table.find(language, key);
        if (en && *en != key) symbolic.insert(key);
        if (text) own.insert(engine::ui::stripColorTags(*text));
        if (en && text && *en != *text) englishOnly.insert(engine::ui::stripColorTags(*en));
    }
    for (const std::string& text : own) englishOnly.erase(text);
    // The picker names every language in its own words.
    for (const std::string& other : table.languages())
        if (const std::string* name = table.find(other, "LANGUAGE_NAME")) {
            own.insert(*name);
            englishOnly.erase(*name);
        }
    // The English forms of numbers, where the language groups with "." and writes "," for decimals.
    const bool commaDecimals = engine::ui::Localization::numbers().decimal(1.5, 1) == "1,5";
    const std::regex englishNumber(commaDecimals ? R"(\d,\d{3}|\d\.\d\d\b)" : R"(\d\.\d{3}\b)");
    // A person's name with an initial ("Nora K."): the same in every language.
    const std::regex personName(R"([A-Z][a-z]+ [A-Z]\.)");

    for (const auto& [path, text] : shown) {
        const std::string printed = engine::ui::stripColorTags(text);
        SCOPED_TRACE(path + ": \"" + printed + "\"");
        EXPECT_FALSE(symbolic.count(text)) << "a raw key is shown";
        if (language == "en") continue;
        const auto before = english.find(path);
        if (englishOnly.count(printed)) {
            ADD_FAILURE() << "still in English";
        } else if (before != english.end() && before->second == text && hasLetters(printed) && !own.count(printed) &&
            !std::regex_match(printed, personName)) {
            ADD_FAILURE() << "the same words as in English, and none of the language's texts";
        }
        // Prices are the store's own text, in its currency's form.
        if (printed.front() != '$') {
            EXPECT_FALSE(std::regex_search(printed, englishNumber)) << "a number in another language's form";
        }
    }
    EXPECT_FALSE(log_.containsSubstring("no " + language + " text")) << "a caption fell back to English";
    EXPECT_FALSE(log_.containsSubstring("no text for")) << "a caption has no text at all";
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndArrangements, LabelWalkTest,
    ::testing::Combine(::testing::Values("en", "pt", "es", "zh-Hans"),
                       ::testing::Values(Arrangement{"landscape", 1280, 720}, Arrangement{"portrait", 1080, 1920},
                                         Arrangement{"sideways", 844, 390})),
    [](const auto& info) {
        std::string language = std::get<0>(info.param);
        for (char& c : language)
            if (c == '-') c = '_';
        return language + "_" + std::get<1>(info.param).name;
    });

}  // namespace
