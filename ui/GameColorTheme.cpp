#include "ui/GameColorTheme.h"

#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "base/Log.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "app/StoreConfig.h"
#include "storage/GameSession.h"

namespace {

using engine::Color;
using nlohmann::json;

struct HeldTheme {
    std::shared_ptr<GameColorTheme> theme;
    // The game whose theme was looked for and not found: it is not looked for
    // (nor reported) again at every painted object.
    std::optional<std::string> missing;
    // The missing game an undressed object was reported for.
    std::optional<std::string> undressedTold;
};

// The theme in force for the game's session.
std::shared_ptr<GameColorTheme>& heldTheme() { return halvorn::storage::GameSession::current().get<HeldTheme>().theme; }

std::optional<std::string>& missingTheme() { return halvorn::storage::GameSession::current().get<HeldTheme>().missing; }

std::optional<std::string>& undressedTold() {
    return halvorn::storage::GameSession::current().get<HeldTheme>().undressedTold;
}

void warnField(std::string_view source, std::string_view field, std::string_view wanted) {
    base::Log::warning("GameColorTheme :: " + std::string(source) + ": " + std::string(field) + " is not " +
                       std::string(wanted) + "; keeping its default");
}

// Three or four numbers (alpha 1 when left out).
std::optional<Color> colorFrom(const json& value) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    // Starting from ones is what supplies the missing alpha: [0.2, 0.4, 0.6] becomes 0.2, 0.4,
    // 0.6, 1. The numbers are taken as written, with no clamping to 0..1.
    std::array<float, 4> parts{1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        // One entry that is not a number rejects the whole colour, so a half-read one never
        // reaches the theme.
        if (!value[i].is_number()) return std::nullopt;
        parts[i] = value[i].get<float>();
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// The names are compared exactly, so "shadow" in lower case is refused and the caller keeps its
// default.
std::optional<engine::ui::LabelEffect> effectFrom(const json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string name = value.get<std::string>();
    if (name == "None") return engine::ui::LabelEffect::None;
    if (name == "Shadow") return engine::ui::LabelEffect::Shadow;
    if (name == "Outline") return engine::ui::LabelEffect::Outline;
    return std::nullopt;
}

// Copies single fields of a document into a theme. An absent field is passed over silently, while
// one of the wrong shape logs a warning; in both cases the target keeps its value. The document is
// held by reference and must outlive the reader, whereas the source name is copied.
class Reader {
public:
    Reader(const json& document, std::string_view source) : document_(document), source_(source) {}

    void color(const char* field, Color& into) const {
        const json* value = find(field);
        if (!value) return;
        if (auto c = colorFrom(*value))
            into = *c;
        else
            warnField(source_, field, "a colour of three or four numbers");
    }

    void text(const char* field, std::string& into) const {
        const json* value = find(field);
        if (!value) return;
        if (value->is_string())
            into = value->get<std::string>();
        else
            warnField(source_, field, "a text");
    }

    // Each part is checked on its own, so a bad "color" costs only the colour, and "effect",
    // "effectColor" and "effectDistance" are still read. Warnings name the part with its parent,
    // as in "ButtonText.color".
    void textSetting(const char* field, TextColorSetting& into) const {
        const json* value = find(field);
        if (!value) return;
        if (!value->is_object()) {
            warnField(source_, field, "an object");
            return;
        }
        const std::string name(field);
        if (auto it = value->find("color"); it != value->end()) {
            if (auto c = colorFrom(*it))
                into.color = *c;
            else
                warnField(source_, name + ".color", "a colour of three or four numbers");
        }
        if (auto it = value->find("effect"); it != value->end()) {
            if (auto e = effectFrom(*it))
                into.effect = *e;
            else
                warnField(source_, name + ".effect", "\"None\", \"Shadow\" or \"Outline\"");
        }
        if (auto it = value->find("effectColor"); it != value->end()) {
            if (auto c = colorFrom(*it))
                into.effectColor = *c;
            else
                warnField(source_, name + ".effectColor", "a colour of three or four numbers");
        }
        if (auto it = value->find("effectDistance"); it != value->end()) {
            if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
                into.effectDistance = {(*it)[0].get<float>(), (*it)[1].get<float>()};
            else
                warnField(source_, name + ".effectDistance", "two numbers");
        }
    }

private:
    // Returns a pointer into the document, or null when the key is absent. A key present with a
    // JSON null counts as found, so it ends in a wrong-shape warning.
    const json* find(const char* field) const {
        auto it = document_.find(field);
        return it == document_.end() ? nullptr : &*it;
    }

    const json& document_;
    std::string source_;
};

}  // namespace

std::string_view gameColorThemeSettingName(GameColorThemeSettings setting) {
    // The position in this list is the enumerator's number, so a new enumerator needs its name at
    // the same index and a larger array size.
    static constexpr std::array<const char*, 14> NAMES = {
        "None",          "Button",       "ButtonBold",   "Trough",          "Window",
        "WindowBackground", "VIP",       "VIPBackground", "VIPWindow",      "VIPLight",
        "BevelOverlay",  "GradientOverlay", "SpecialOverlay", "PlayerExprienceBar"};
    // A negative value turns into a huge index in this cast, so the one comparison below catches
    // both ends of the range.
    const auto index = static_cast<std::size_t>(setting);
    return index < NAMES.size() ? NAMES[index] : "Unknown";
}

std::shared_ptr<GameColorTheme> GameColorTheme::currentShared() {
    std::shared_ptr<GameColorTheme>& held = heldTheme();
    if (held) return held;
    const std::string game = gamePathName();
    if (missingTheme() == game) return nullptr;
    held = LoadGameColorTheme(game);
    if (!held) missingTheme() = game;
    return held;
}

bool GameColorTheme::firstUndressed() {
    const bool first = missingTheme().has_value() && undressedTold() != missingTheme();
    if (first) undressedTold() = missingTheme();
    return first;
}

void GameColorTheme::setCurrentGameColorTheme(std::shared_ptr<GameColorTheme> theme) {
    heldTheme() = std::move(theme);
    missingTheme().reset();
    undressedTold().reset();
}

std::string GameColorTheme::gamePathName() {
    // The configuration is asked for only once the application exists. An empty name there counts
    // as not set and falls through to the setting.
    if (App::created())
        if (const ApplicationConfig* config = App::Config(); config && !config->gamePathName.empty())
            return config->gamePathName;
    return engine::Settings::get("gamePathName", "");
}

// For the name "demo" this gives "game/demo/ColorScheme_demo".
std::string GameColorTheme::resourcePath(std::string_view gameName) {
    return "game/" + std::string(gameName) + "/ColorScheme_" + std::string(gameName);
}

std::shared_ptr<GameColorTheme> GameColorTheme::LoadGameColorTheme(std::string_view gameName) {
    const std::string path = resourcePath(gameName);
    // An empty name is never looked up; it takes the same warning and null result as a missing
    // document.
    const std::optional<std::string> text = gameName.empty() ? std::nullopt : engine::Resources::loadText(path);
    if (!text) {
        base::Log::warning("Color scheme not found: " + path);
        return nullptr;
    }
    const auto read = engine::JsonReader::read(*text);
    // Text that does not parse and valid JSON that is not an object both end here, and the warning
    // says which of the two it was.
    if (!read.ok() || !read.value.is_object()) {
        base::Log::warning("Color scheme not found: " + path + " (" +
                           (read.ok() ? std::string("not a JSON object") : engine::JsonReader::describe(read.failure)) +
                           ")");
        return nullptr;
    }
    // The path travels along as the source, so warnings about single fields name the document they
    // came from.
    return std::make_shared<GameColorTheme>(fromJson(read.value, path));
}

// Begins with a theme made of defaults and overwrites only what the document supplies in the right
// shape. A document that is no object gives the plain defaults without a warning. The keys match
// the member names, including their mixed capitals, so renaming a key here stops existing
// documents from setting that field.
GameColorTheme GameColorTheme::fromJson(const json& document, std::string_view source) {
    GameColorTheme theme;
    if (!document.is_object()) return theme;
    const Reader r(document, source.empty() ? std::string_view("colour theme") : source);
    r.color("Button", theme.Button);
    r.text("buttonSpriteName", theme.buttonSpriteName);
    r.textSetting("ButtonText", theme.ButtonText);
    r.color("ButtonBold", theme.ButtonBold);
    r.text("buttonBoldSpriteName", theme.buttonBoldSpriteName);
    r.textSetting("ButtonBoldText", theme.ButtonBoldText);
    r.color("Trough", theme.Trough);
    r.text("troughSpriteName", theme.troughSpriteName);
    r.textSetting("TroughText", theme.TroughText);
    r.color("Window", theme.Window);
    r.text("windowSpriteName", theme.windowSpriteName);
    r.textSetting("WindowText", theme.WindowText);
    r.color("WindowBackground", theme.WindowBackground);
    r.text("windowBackgroundSpriteName", theme.windowBackgroundSpriteName);
    r.color("VIP", theme.VIP);
    r.color("VIPBackground", theme.VIPBackground);
    r.color("VIPWindow", theme.VIPWindow);
    r.color("VIPLight", theme.VIPLight);
    r.color("BevelOverlay", theme.BevelOverlay);
    r.text("bevelOverlaySprite", theme.bevelOverlaySprite);
    r.text("stackedCreditTemplate", theme.stackedCreditTemplate);
    r.text("stackedCoinTemplate", theme.stackedCoinTemplate);
    r.text("stackedChipTemplate", theme.stackedChipTemplate);
    r.text("stackedCashTemplate", theme.stackedCashTemplate);
    r.text("goldCoin", theme.goldCoin);
    r.text("greenCoin", theme.greenCoin);
    r.text("greenCash", theme.greenCash);
    return theme;
}

Color GameColorTheme::GetColor(GameColorThemeSettings setting) const {
    switch (setting) {
        case GameColorThemeSettings::Button: return Button;
        case GameColorThemeSettings::ButtonBold: return ButtonBold;
        case GameColorThemeSettings::Trough: return Trough;
        case GameColorThemeSettings::Window: return Window;
        case GameColorThemeSettings::WindowBackground: return WindowBackground;
        case GameColorThemeSettings::VIP: return VIP;
        case GameColorThemeSettings::VIPBackground: return VIPBackground;
        case GameColorThemeSettings::VIPWindow: return VIPWindow;
        case GameColorThemeSettings::VIPLight: return VIPLight;
        case GameColorThemeSettings::BevelOverlay: return BevelOverlay;
        // None, GradientOverlay, SpecialOverlay and PlayerExprienceBar have no colour in the
        // theme, so they get the warning and white.
        default: break;
    }
    base::Log::warning("Color not implemented? GUIColorSchemeSettings." + std::string(gameColorThemeSettingName(setting)));
    return Color::white();
}

// The window and its background share WindowText with VIP and VIPBackground. WindowText is also
// the fallback, after a warning, for a setting without a text look. The result refers into this
// theme and is valid only as long as the theme lives.
const TextColorSetting& GameColorTheme::GetTextColorSetting(GameColorThemeSettings setting) const {
    switch (setting) {
        case GameColorThemeSettings::Button: return ButtonText;
        case GameColorThemeSettings::ButtonBold: return ButtonBoldText;
        case GameColorThemeSettings::Trough: return TroughText;
        case GameColorThemeSettings::Window:
        case GameColorThemeSettings::WindowBackground:
        case GameColorThemeSettings::VIP:
        case GameColorThemeSettings::VIPBackground: return WindowText;
        default: break;
    }
    base::Log::warning("Warning: Text setting not implemented for GUIColorSchemeSettings." +
                       std::string(gameColorThemeSettingName(setting)));
    return WindowText;
}

Color GameColorTheme::GetTextEffectColor(GameColorThemeSettings setting, bool getEffectColor) const {
    const int index = static_cast<int>(setting);
    // The range 1 to 7 runs from Button to VIPBackground, the same settings GetTextColorSetting
    // has a case for. VIPWindow, at 8, therefore warns and gives white here instead of falling
    // back to WindowText. Renumbering the enumerators would require changing these bounds.
    if (index < 1 || index > 7) {
        base::Log::warning("Text Color not implemented? GUIColorSchemeSettings." +
                           std::string(gameColorThemeSettingName(setting)));
        return Color::white();
    }
    const TextColorSetting& text = GetTextColorSetting(setting);
    return getEffectColor ? text.effectColor : text.color;
}

// Read from the store configuration on each call, unlike the template and material below, which
// are remembered.
std::string GameColorTheme::GetCurrencySpriteSuffix() {
    return std::string(StoreConfig::currencySuffix(StoreConfig::current().mainCurrencyType));
}

// The first call settles the choice and stores it in the theme. A later change of the main
// currency has no effect on this theme until preferredCurrencyTemplate is reset. The returned
// reference points into that member.
const std::string& GameColorTheme::GetCurrencyStackTemplate() {
    if (!preferredCurrencyTemplate) {
        switch (StoreConfig::current().mainCurrencyType) {
            case StoreCurrencySprites::Credits: preferredCurrencyTemplate = stackedCreditTemplate; break;
            case StoreCurrencySprites::Coins: preferredCurrencyTemplate = stackedCoinTemplate; break;
            case StoreCurrencySprites::Chips: preferredCurrencyTemplate = stackedChipTemplate; break;
            case StoreCurrencySprites::Cash: preferredCurrencyTemplate = stackedCashTemplate; break;
        }
        // Catches a currency value outside the four cases. A template path that is merely empty
        // still counts as chosen: with Chips and no stackedChipTemplate the result is empty, not
        // the coin template.
        if (!preferredCurrencyTemplate) preferredCurrencyTemplate = stackedCoinTemplate;
    }
    return *preferredCurrencyTemplate;
}

// Chosen once and remembered, like the stack template. The pairing is not by name: Credits use
// greenCoin, while Coins use goldCoin.
const std::string& GameColorTheme::GetParticleMaterial() {
    if (!preferredParticleMaterial) {
        switch (StoreConfig::current().mainCurrencyType) {
            case StoreCurrencySprites::Credits: preferredParticleMaterial = greenCoin; break;
            case StoreCurrencySprites::Coins: preferredParticleMaterial = goldCoin; break;
            case StoreCurrencySprites::Cash: preferredParticleMaterial = greenCash; break;
            case StoreCurrencySprites::Chips:
                base::Log::error("GameColorTheme :: chips have no particle material");
                // Storing an empty string marks the choice as made, so the error is logged on the
                // first request and not on each one after it.
                preferredParticleMaterial = std::string();
                break;
        }
        // Gives the optional a value for a currency outside the cases above, since it is
        // dereferenced next.
        if (!preferredParticleMaterial) preferredParticleMaterial = std::string();
    }
    return *preferredParticleMaterial;
}
