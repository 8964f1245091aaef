// The colour theme and its painting: the colours a painted button, widget and
// label take, the fallbacks and their warnings, the shipped documents of both
// games, and the game's name taken from the settings.
#include "ui/GameColorTheme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"
#include "app/StoreConfig.h"
#include "ui/ApplyGameColorTheme.h"

namespace {

using engine::Color;
using engine::ui::ButtonState;
using Setting = GameColorThemeSettings;

// Checks how a colour theme reaches the widgets. The fixture installs a built-in GameColorTheme as
// the shared current one, buttonObject and paint build an object and run its ApplyGameColorTheme,
// and the tests read the colours back from the button, sprite or label. Other tests clear the
// shared theme, so the next lookup must find a document by the game's name, taken from the
// environment or the settings file. Theme, currency, environment and data root are process-wide,
// so whatever changes them has to put them back. Fallbacks are checked in the captured log as well
// as in the colours.
void expectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

struct ThemeFixture : ::testing::Test {
    base::LogCapture log;
    engine::Engine engine;

    // A fresh default theme per test, so edits such as a new Window colour end with the test and
    // no document has to be found.
    ThemeFixture() { GameColorTheme::setCurrentGameColorTheme(std::make_shared<GameColorTheme>()); }
    ~ThemeFixture() override {
        // Null is not a lasting "no theme": the next lookup tries to load the named game's
        // document. Clearing keeps this test's theme from reaching later ones.
        GameColorTheme::setCurrentGameColorTheme(nullptr);
        StoreConfig::current().mainCurrencyType = StoreCurrencySprites::Coins;
    }

    // A sliced sprite with a button, as the scene kit makes a button face.
    engine::GameObject* buttonObject(const std::string& name = "Face") {
        engine::GameObject* o = engine.createObject(name);
        auto& face = o->addComponent<engine::ui::Sprite>();
        face.setAtlasName("ui");
        face.setSpriteName("button_green");
        face.setType(engine::ui::SpriteType::Sliced);
        o->addComponent<engine::ui::Button>().setTarget(&face);
        return o;
    }
    ApplyGameColorTheme& paint(engine::GameObject* o, Setting part, float m = 1, bool preserveAlpha = false,
                               bool setSprite = false) {
        auto& painter = o->addComponent<ApplyGameColorTheme>();
        painter.applyColor = part;
        painter.colorMultiply = m;
        painter.preserveAlpha = preserveAlpha;
        painter.setSprite = setSprite;
        // Has to come last: the fields are set after the component was added, so painting is asked
        // for once they hold the test's values.
        painter.ApplyColorScheme();
        return painter;
    }
};

// State colours derive from the painted one: hover is 1.25 times, pressed 1.5 times and disabled
// half of it, with alpha scaled too and nothing clamped at 1. Green 1 and alpha 1 thus both give
// 1.25 on hover.
TEST_F(ThemeFixture, APaintedButtonTakesItsFourStateColours) {
    struct Case {
        Setting part;
        float m;
        bool preserveAlpha;
        Color normal, hover, pressed, disabled;
    };
    // ButtonBold at m = 0.5 starts from green 1: normal is 0.5, hover 0.5 × 1.25 = 0.625, disabled
    // 1 × 0.5 × 0.5 × 0.5 = 0.125. The multiplier leaves alpha alone, so the disabled alpha is a
    // plain 0.5. With preserveAlpha the disabled alpha stays 1, while those of hover and pressed
    // are still raised.
    const Case cases[] = {
        // The built-in theme's button at m = 1.
        {Setting::Button, 1, false, {0.04f, 1, 0.58f, 1}, {0.05f, 1.25f, 0.725f, 1.25f}, {0.06f, 1.5f, 0.87f, 1.5f},
         {0.02f, 0.5f, 0.29f, 0.5f}},
        // Kept alpha: opaque in every state, the disabled look dimmed in colour only.
        {Setting::Button, 1, true, {0.04f, 1, 0.58f, 1}, {0.05f, 1.25f, 0.725f, 1.25f}, {0.06f, 1.5f, 0.87f, 1.5f},
         {0.02f, 0.5f, 0.29f, 1}},
        // The multiplier scales the colour once, and the disabled colour by its square.
        {Setting::ButtonBold, 0.5f, false, {0, 0.5f, 0.5f, 1}, {0, 0.625f, 0.625f, 1.25f}, {0, 0.75f, 0.75f, 1.5f},
         {0, 0.125f, 0.125f, 0.5f}},
        // The window background's own alpha goes into every state.
        {Setting::WindowBackground, 1, false, {0, 0, 0, 0.5f}, {0, 0, 0, 0.625f}, {0, 0, 0, 0.75f},
         {0, 0, 0, 0.25f}},
    };
    for (const Case& c : cases) {
        engine::GameObject* o = buttonObject();
        paint(o, c.part, c.m, c.preserveAlpha);
        auto* button = o->getComponent<engine::ui::Button>();
        const std::string what = std::string(gameColorThemeSettingName(c.part)) + " m=" + std::to_string(c.m);
        expectColor(button->stateColor(ButtonState::Normal), c.normal, what + " normal");
        expectColor(button->stateColor(ButtonState::Hover), c.hover, what + " hover");
        expectColor(button->stateColor(ButtonState::Pressed), c.pressed, what + " pressed");
        expectColor(button->stateColor(ButtonState::Disabled), c.disabled, what + " disabled");
        // The face shows the state it is in.
        expectColor(button->target()->color(), c.normal, what + " face");
        button->setIsEnabled(false);
        expectColor(button->target()->color(), c.disabled, what + " face disabled");
    }
}

// A part with no colour is painted with the white fallback instead of being skipped. The 0.7 alpha
// goes as well, since preserveAlpha is off.
TEST_F(ThemeFixture, AWidgetOfAPartWithoutAColourTurnsWhiteAndSaysSo) {
    engine::GameObject* o = engine.createObject("ExpFill");
    auto& fill = o->addComponent<engine::ui::Sprite>();
    fill.setColor({0.2f, 0.8f, 0.3f, 0.7f});
    paint(o, Setting::PlayerExprienceBar);
    expectColor(fill.color(), Color::white(), "experience bar");
    EXPECT_TRUE(log.contains("Color not implemented? GUIColorSchemeSettings.PlayerExprienceBar"));
}

TEST_F(ThemeFixture, AWidgetTakesThePartsColourTimesTheMultiplierAndItsSprite) {
    // Changed in place on the shared theme. Channels of 0.2, 0.4 and 0.6 at a multiplier of 0.5
    // give 0.1, 0.2 and 0.3, while the alpha of 0.8 is passed on unscaled.
    GameColorTheme::currentGameColorTheme()->Window = {0.2f, 0.4f, 0.6f, 0.8f};
    struct Case {
        bool preserveAlpha;
        engine::ui::SpriteType type;
        Color expected;
        std::string sprite;  // after painting with setSprite
    };
    const Case cases[] = {
        {false, engine::ui::SpriteType::Sliced, {0.1f, 0.2f, 0.3f, 0.8f}, "box_button"},
        {true, engine::ui::SpriteType::Simple, {0.1f, 0.2f, 0.3f, 0.3f}, "box_button"},
        // A bar that fills keeps its picture: only plain and sliced sprites are swapped.
        {false, engine::ui::SpriteType::Filled, {0.1f, 0.2f, 0.3f, 0.8f}, "panel"},
    };
    for (const Case& c : cases) {
        engine::GameObject* o = engine.createObject("Window");
        auto& window = o->addComponent<engine::ui::Sprite>();
        window.setSpriteName("panel");
        window.setType(c.type);
        // An alpha unlike the theme's 0.8 shows which one won: 0.3 survives with preserveAlpha and
        // is replaced without it.
        window.setColor({1, 1, 1, 0.3f});
        auto& painter = paint(o, Setting::Window, 0.5f, c.preserveAlpha, true);
        expectColor(window.color(), c.expected, "window");
        EXPECT_EQ(window.spriteName(), c.sprite);
        // lastSpriteUsed records a swap that took place, so it stays empty for the filled bar.
        EXPECT_EQ(painter.lastSpriteUsed, c.sprite == "panel" ? "" : c.sprite);
    }
}

TEST_F(ThemeFixture, ALabelTakesItsTextLookWithTheMultiplierSquaredOnTheColour) {
    GameColorTheme& theme = *GameColorTheme::currentGameColorTheme();
    // The label's channels are scaled twice by 0.5 and its alpha once: 0.8 × 0.25 = 0.2 and 0.9 ×
    // 0.5 = 0.45. The effect colour is scaled once throughout, so 0.2 gives 0.1 and its alpha of
    // 0.8 gives 0.4, with or without preserveAlpha.
    theme.ButtonText = {{0.8f, 0.6f, 0.4f, 0.9f}, engine::ui::LabelEffect::Outline, {0.2f, 0.4f, 0.6f, 0.8f}, {2, 3}};
    struct Case {
        bool preserveAlpha;
        Color colour;
    };
    for (const Case& c : {Case{false, {0.2f, 0.15f, 0.1f, 0.45f}}, Case{true, {0.2f, 0.15f, 0.1f, 0.25f}}}) {
        engine::GameObject* o = engine.createObject("Caption");
        auto& label = o->addComponent<engine::ui::Label>();
        // With preserveAlpha this 0.5 takes the place of the theme's 0.9 and is still multiplied:
        // 0.5 × 0.5 = 0.25.
        label.setColor({1, 1, 1, 0.5f});
        // A label on an object with a button is painted as a label only.
        o->addComponent<engine::ui::Button>();
        paint(o, Setting::Button, 0.5f, c.preserveAlpha);
        expectColor(label.color(), c.colour, "label");
        expectColor(label.effectColor(), {0.1f, 0.2f, 0.3f, 0.4f}, "effect");
        EXPECT_EQ(label.effect(), engine::ui::LabelEffect::Outline);
        EXPECT_EQ(label.effectDistance().x, 2);
        EXPECT_EQ(label.effectDistance().y, 3);
        // 0.88 is the hover colour a button has before painting, so finding it shows that the
        // painter stopped at the label.
        expectColor(o->getComponent<engine::ui::Button>()->stateColor(ButtonState::Hover), {0.88f, 0.88f, 0.88f, 1},
                    "the button's own hover colour");
    }
}

// The lookups fall back differently: GetColor and GetTextEffectColor answer white,
// GetTextColorSetting answers WindowText. Both can happen for one part: VIPLight gets the window's
// text look, yet its effect colour is white.
TEST_F(ThemeFixture, LookupsOutsideTheirPartsFallBackAndSaySo) {
    const GameColorTheme theme;
    struct Case {
        Setting part;
        const char* colourWarning;  // null when the part has a colour
        const char* textWarning;    // null when the part has a text look
        const char* effectWarning;  // null when the part has a text colour
    };
    // VIPBackground is the silent row: WindowText is its proper look and not a fallback, so the
    // same object is returned without a warning.
    const Case cases[] = {
        {Setting::VIPLight, nullptr, "Warning: Text setting not implemented for GUIColorSchemeSettings.VIPLight",
         "Text Color not implemented? GUIColorSchemeSettings.VIPLight"},
        {Setting::VIPBackground, nullptr, nullptr, nullptr},
        {Setting::GradientOverlay, "Color not implemented? GUIColorSchemeSettings.GradientOverlay",
         "Warning: Text setting not implemented for GUIColorSchemeSettings.GradientOverlay",
         "Text Color not implemented? GUIColorSchemeSettings.GradientOverlay"},
        {Setting::None, "Color not implemented? GUIColorSchemeSettings.None",
         "Warning: Text setting not implemented for GUIColorSchemeSettings.None",
         "Text Color not implemented? GUIColorSchemeSettings.None"},
    };
    for (const Case& c : cases) {
        log.clear();
        const Color colour = theme.GetColor(c.part);
        if (c.colourWarning) {
            expectColor(colour, Color::white(), c.colourWarning);
            EXPECT_TRUE(log.contains(c.colourWarning));
        }
        // Parts without a text look print like windows.
        const TextColorSetting& text = theme.GetTextColorSetting(c.part);
        // Addresses are compared, not values: the lookup hands out the theme's own member, so the
        // reference must not outlive the theme.
        EXPECT_EQ(&text, &theme.WindowText);
        if (c.textWarning) {
            EXPECT_TRUE(log.contains(c.textWarning)) << c.textWarning;
        }
        const Color effect = theme.GetTextEffectColor(c.part, true);
        if (c.effectWarning) {
            expectColor(effect, Color::white(), c.effectWarning);
            EXPECT_TRUE(log.contains(c.effectWarning)) << c.effectWarning;
        } else {
            expectColor(effect, theme.WindowText.effectColor, "effect colour");
        }
        if (!c.colourWarning && !c.textWarning) {
            EXPECT_TRUE(log.lines().empty());
        }
    }
    expectColor(theme.GetTextEffectColor(Setting::ButtonBold, false), theme.ButtonBoldText.color, "text colour");
}

TEST_F(ThemeFixture, WithoutAThemeNothingIsPaintedAndTheObjectIsNamed) {
    GameColorTheme::setCurrentGameColorTheme(nullptr);
    // The variable overrides the game's name from the settings. It must be set before paint,
    // because the lookup happens there; the final 1 replaces a value already present.
    setenv("BACCARAT_SETTING_GAMEPATHNAME", "NoSuchGame", 1);
    engine::GameObject* o = buttonObject("DealButton");
    paint(o, Setting::Button);
    unsetenv("BACCARAT_SETTING_GAMEPATHNAME");
    EXPECT_TRUE(log.contains("Color scheme not found: game/NoSuchGame/ColorScheme_NoSuchGame"));
    EXPECT_TRUE(log.contains("No current color scheme for DealButton in game NoSuchGame"));
    expectColor(o->getComponent<engine::ui::Button>()->stateColor(ButtonState::Hover), {0.88f, 0.88f, 0.88f, 1},
                "the toolkit's own hover colour");
}

TEST_F(ThemeFixture, AMissingThemeIsLookedForAndToldOnceForAllItsObjects) {
    GameColorTheme::setCurrentGameColorTheme(nullptr);
    setenv("BACCARAT_SETTING_GAMEPATHNAME", "NoSuchGame", 1);
    // Different names, so a message per object would show up as five lines. The first failure is
    // reported and the later paints stay quiet, though the theme is still missing.
    for (int i = 0; i < 5; ++i) paint(buttonObject("Button" + std::to_string(i)), Setting::Button);
    unsetenv("BACCARAT_SETTING_GAMEPATHNAME");
    int notFound = 0;
    int undressed = 0;
    for (const base::LogLine& line : log.lines()) {
        if (line.text.find("Color scheme not found") != std::string::npos) ++notFound;
        if (line.text.find("No current color scheme") != std::string::npos) ++undressed;
    }
    EXPECT_EQ(notFound, 1);
    EXPECT_EQ(undressed, 1);
}

TEST_F(ThemeFixture, TheSettingsNameTheGameWhoseThemeIsLoaded) {
    struct Case {
        const char* game;
        Color button;
        const char* buttonSprite;
        const char* windowSprite;
    };
    // The shipped game keeps the look it had before themes: white tints over its own pictures.
    const Case cases[] = {{"Baccarat", {1, 1, 1, 1}, "button_green", "panel"},
                          {"Midnight", {0.5f, 0.46f, 1, 1}, "button_white01", "panel_tint"}};
    for (const Case& c : cases) {
        // Forces a new lookup per round; otherwise the second game would be given the first one's
        // theme.
        GameColorTheme::setCurrentGameColorTheme(nullptr);
        setenv("BACCARAT_SETTING_GAMEPATHNAME", c.game, 1);
        const GameColorTheme* theme = GameColorTheme::currentGameColorTheme();
        // Unset before the ASSERT, which returns on failure and would otherwise leave the name set
        // for later tests.
        unsetenv("BACCARAT_SETTING_GAMEPATHNAME");
        ASSERT_NE(theme, nullptr) << c.game;
        expectColor(theme->Button, c.button, c.game);
        EXPECT_EQ(theme->buttonSpriteName, c.buttonSprite);
        EXPECT_EQ(theme->windowSpriteName, c.windowSprite);

        engine::GameObject* o = buttonObject();
        paint(o, Setting::Button, 1, true, true);
        const auto* button = o->getComponent<engine::ui::Button>();
        expectColor(button->stateColor(ButtonState::Normal), c.button, std::string(c.game) + " normal");
        EXPECT_EQ(o->getComponent<engine::ui::Sprite>()->spriteName(), c.buttonSprite);
    }
    // Every document field was read: none was left out or misspelt.
    for (const char* game : {"Baccarat", "Midnight"}) {
        log.clear();
        ASSERT_NE(GameColorTheme::LoadGameColorTheme(game), nullptr);
        EXPECT_TRUE(log.lines().empty()) << game;
    }
    // Copied by value, so it does not depend on how long the loaded theme lives. The document's
    // alpha of 0.55 differs from the built-in 0.5.
    const Color shippedDim = GameColorTheme::LoadGameColorTheme("Baccarat")->WindowBackground;
    expectColor(shippedDim, {0, 0, 0, 0.55f}, "the popups' dim");
}

TEST_F(ThemeFixture, ADocumentFieldOfTheWrongShapeKeepsItsDefault) {
    // A bad value costs that field alone. ButtonText shows it inside a nested object, where the
    // unknown effect is refused but the colour and distance beside it are taken.
    const nlohmann::json document = nlohmann::json::parse(R"({
        "Button": [0.1, 0.2, 0.3],
        "ButtonBold": "blue",
        "Window": [1, 2, 3, 4, 5],
        "buttonSpriteName": 7,
        "ButtonText": {"color": [0.5, 0.5, 0.5, 0.5], "effect": "Glow", "effectDistance": [2, 2]}
    })");
    const GameColorTheme theme = GameColorTheme::fromJson(document, "test");
    const GameColorTheme defaults;
    expectColor(theme.Button, {0.1f, 0.2f, 0.3f, 1}, "three numbers: opaque");
    expectColor(theme.ButtonBold, defaults.ButtonBold, "a text");
    expectColor(theme.Window, defaults.Window, "five numbers");
    EXPECT_EQ(theme.buttonSpriteName, defaults.buttonSpriteName);
    expectColor(theme.ButtonText.color, {0.5f, 0.5f, 0.5f, 0.5f}, "text colour");
    EXPECT_EQ(theme.ButtonText.effect, defaults.ButtonText.effect);
    EXPECT_EQ(theme.ButtonText.effectDistance.x, 2);
    // One line for each of ButtonBold, Window, buttonSpriteName and ButtonText.effect. The three
    // numbers for Button are an accepted short form and cause no line.
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(log.containsSubstring("ButtonText.effect is not"));
}

TEST_F(ThemeFixture, TheCurrencyLookFollowsTheMainCurrencyOncePerTheme) {
    struct Case {
        StoreCurrencySprites family;
        const char* suffix;
        const char* stack;
        const char* material;
    };
    // The family picks both a template and a material: Credits goes with greenCoin, Coins with
    // goldCoin, Cash with greenCash. Chips has a template but no material, so it gets an empty
    // name and one log line.
    const Case cases[] = {{StoreCurrencySprites::Credits, "", "credit", "green coin"},
                          {StoreCurrencySprites::Coins, "_gold", "coin", "gold coin"},
                          {StoreCurrencySprites::Chips, "_chips", "chip", ""},
                          {StoreCurrencySprites::Cash, "_cash", "cash", "green cash"}};
    for (const Case& c : cases) {
        log.clear();
        StoreConfig::current().mainCurrencyType = c.family;
        GameColorTheme theme;
        theme.stackedCreditTemplate = "credit";
        theme.stackedCoinTemplate = "coin";
        theme.stackedChipTemplate = "chip";
        theme.stackedCashTemplate = "cash";
        theme.goldCoin = "gold coin";
        theme.greenCoin = "green coin";
        theme.greenCash = "green cash";
        EXPECT_EQ(GameColorTheme::GetCurrencySpriteSuffix(), c.suffix);
        EXPECT_EQ(theme.GetCurrencyStackTemplate(), c.stack);
        EXPECT_EQ(theme.GetParticleMaterial(), c.material);
        EXPECT_EQ(log.count("GameColorTheme :: chips have no particle material"),
                  c.family == StoreCurrencySprites::Chips ? 1u : 0u);
        // Chosen once: a later change of currency leaves the theme's choice.
        StoreConfig::current().mainCurrencyType =
            c.family == StoreCurrencySprites::Coins ? StoreCurrencySprites::Cash : StoreCurrencySprites::Coins;
        // The currency now differs from the row's family (Coins went to Cash, the others to
        // Coins), so an unchanged answer can come only from the choice the theme kept.
        EXPECT_EQ(theme.GetCurrencyStackTemplate(), c.stack);
        EXPECT_EQ(theme.GetParticleMaterial(), c.material);
    }
}

TEST_F(ThemeFixture, ANameWrittenInTheSettingsFileRedressesTheGame) {
    // A data folder whose settings name the second theme, with that theme's document beside them.
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "theme-data";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "game" / "Midnight");
    std::filesystem::copy_file(std::filesystem::path(BACCARAT_SOURCE_DATA_DIR) / "game/Midnight/ColorScheme_Midnight.json",
                               root / "game/Midnight/ColorScheme_Midnight.json");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the settings are read again.
    std::ofstream(root / "settings.json") << R"({"gamePathName": "Midnight"})";
    // The order matters: new root, then settings read from it, then the old theme dropped, so that
    // the next lookup uses the file's name.
    engine::Resources::setDataRoot(root);
    engine::Settings::reload();
    GameColorTheme::setCurrentGameColorTheme(nullptr);

    EXPECT_EQ(GameColorTheme::gamePathName(), "Midnight");
    const GameColorTheme* theme = GameColorTheme::currentGameColorTheme();
    // Root and settings are put back before the ASSERT, which returns on failure and would leave
    // later tests reading the temporary folder.
    engine::Resources::setDataRoot({});
    engine::Settings::reload();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->windowSpriteName, "panel_tint");
}

}  // namespace
