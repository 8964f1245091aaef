// A game's colour theme: the colours, sprite names and text looks that dress
// its buttons, windows and labels, and the currency look (stack template and
// particle material) that follows the store's main currency. One document per
// game, "game/<name>/ColorScheme_<name>", read on first request; a field the
// document leaves out keeps its built-in default.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/toolkit/Label.h"

// Which part of the look a painted object asks for.
enum class GameColorThemeSettings {
    None = 0,
    Button = 1,
    ButtonBold = 2,
    Trough = 3,
    Window = 4,
    WindowBackground = 5,
    VIP = 6,
    VIPBackground = 7,
    VIPWindow = 8,
    VIPLight = 9,
    BevelOverlay = 10,
    GradientOverlay = 11,
    SpecialOverlay = 12,
    PlayerExprienceBar = 13,
};

// The enumerator's name ("Button", "PlayerExprienceBar"), "Unknown" outside it.
std::string_view gameColorThemeSettingName(GameColorThemeSettings setting);

// How a label of a part of the look is printed.
struct TextColorSetting {
    engine::Color color = engine::Color::white();
    engine::ui::LabelEffect effect = engine::ui::LabelEffect::None;
    engine::Color effectColor{0.25f, 0.25f, 0.25f, 0.25f};
    engine::Vec2 effectDistance{1, 1};
};

class GameColorTheme {
public:
    engine::Color Button{0.04f, 1, 0.58f, 1};
    std::string buttonSpriteName = "box_fill";
    TextColorSetting ButtonText;
    engine::Color ButtonBold{0, 1, 1, 1};
    std::string buttonBoldSpriteName = "button_white01";
    TextColorSetting ButtonBoldText;
    engine::Color Trough{1, 1, 1, 1};
    std::string troughSpriteName = "box_trough";
    TextColorSetting TroughText;
    engine::Color Window{0, 0.13f, 0.16f, 1};
    std::string windowSpriteName = "box_button";
    TextColorSetting WindowText;
    engine::Color WindowBackground{0, 0, 0, 0.5f};
    std::string windowBackgroundSpriteName = "box_button";
    engine::Color VIP{0.46f, 0.149f, 0.717f, 1};
    engine::Color VIPBackground{0.46f, 0.149f, 0.717f, 1};
    engine::Color VIPWindow{0.46f, 0.149f, 0.717f, 1};
    engine::Color VIPLight{0.46f, 0.149f, 0.717f, 1};
    engine::Color BevelOverlay{1, 1, 1, 1};
    std::string bevelOverlaySprite = "button_white03_overlay";

    // Scene template paths of the stacked-currency sprite per currency family.
    std::string stackedCreditTemplate;
    std::string stackedCoinTemplate;
    std::string stackedChipTemplate;
    std::string stackedCashTemplate;
    // Filled on first request from the store's main currency.
    std::optional<std::string> preferredCurrencyTemplate;

    // Particle materials: the sprite a flying-currency particle is drawn with.
    std::string goldCoin;
    std::string greenCoin;
    std::string greenCash;
    std::optional<std::string> preferredParticleMaterial;

    // The theme of the running game: loaded on first request, and again whenever none is held,
    // from the game's resources. Null when the game has no theme document.
    static GameColorTheme* currentGameColorTheme() { return currentShared().get(); }
    // Loaded on first request; a game without a theme is looked for (and its
    // warning logged) once, until a theme is set.
    static std::shared_ptr<GameColorTheme> currentShared();
    // True once after a request found no theme: for the one warning of the
    // first object left unpainted.
    static bool firstUndressed();
    // Replaces (or with null drops) the held theme; the next request after a drop loads again.
    static void setCurrentGameColorTheme(std::shared_ptr<GameColorTheme> theme);
    // The name the game's resources are kept under: the application configuration's, else the
    // "gamePathName" setting.
    static std::string gamePathName();
    // "game/" + name + "/ColorScheme_" + name.
    static std::string resourcePath(std::string_view gameName);
    // The theme of `gameName`, or null (with a warning) when its document is missing or no
    // JSON object.
    static std::shared_ptr<GameColorTheme> LoadGameColorTheme(std::string_view gameName);
    // A theme from a document: every field present replaces its default; a field of the wrong
    // shape keeps its default and logs a warning.
    static GameColorTheme fromJson(const nlohmann::json& document, std::string_view source = {});

    engine::Color GetColor(GameColorThemeSettings setting) const;
    const TextColorSetting& GetTextColorSetting(GameColorThemeSettings setting) const;
    engine::Color GetTextEffectColor(GameColorThemeSettings setting, bool getEffectColor) const;
    // "_gold", "_chips", "_cash" or "" for the store's main currency.
    static std::string GetCurrencySpriteSuffix();
    const std::string& GetCurrencyStackTemplate();
    // Empty for chips, which have no particle material (logged as an error).
    const std::string& GetParticleMaterial();
};
