// The game in the browser: the page loads this module, reads the player's records from the
// browser's database, and calls baccarat_start(); from then on it calls baccarat_turn() from
// requestAnimationFrame for as long as the table asks for frames, hands over input as it
// comes, and answers window.baccarat.command(line) through the same line protocol as the
// desktop's --headless mode (see engine/driver/HeadlessDriver.h).
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "art/ProceduralArt.h"
#include "app/LoadingHandler.h"
#include "art/TableSounds.h"
#include "base/Log.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/driver/HeadlessDriver.h"
#include "engine/platform/web/WebAudio.h"
#include "engine/platform/web/WebBackend.h"
#include "engine/platform/web/WebMainLoop.h"
#include "engine/render/SceneRenderer.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/ButtonMessage.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/UIInput.h"
#include "scenes/GameState.h"
#include "scenes/Scenes.h"
#include "scenes/SqueezeState.h"
#include "scenes/StoreState.h"
#include "storage/GameSession.h"

namespace {

// clang-format off
EM_JS(char*, baccarat_navigator_language, (), {
    const text = (typeof navigator !== "undefined" && navigator.language) || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Whether the browser's main pointer is a finger (a phone or a tablet) rather than a mouse.
EM_JS(int, baccarat_coarse_pointer, (), {
    return typeof matchMedia === "function" && matchMedia("(pointer: coarse)").matches ? 1 : 0;
});

// The page holds the screen in landscape where it can (fullscreen or installed).
EM_JS(void, baccarat_hold_orientation, (int landscape), {
    if (Module.baccaratHoldOrientation) Module.baccaratHoldOrientation(landscape !== 0);
});

// The page's whole screen: whether the settings may offer it (the page says: not where the
// browser has no fullscreen, nor in an installed app, which has it already), and the request,
// made while the tap that asked for it still counts as the player's.
EM_JS(int, baccarat_page_can_fullscreen, (), {
    return Module.baccaratCanFullscreen && Module.baccaratCanFullscreen() ? 1 : 0;
});
EM_JS(void, baccarat_page_fullscreen, (int on), {
    if (Module.baccaratFullscreen) Module.baccaratFullscreen(on !== 0);
});

// The game's log in the console at each line's own level.
EM_JS(void, baccarat_log, (int level, const char* text), {
    const line = UTF8ToString(text);
    if (level >= 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.info(line);
});
// clang-format on

// The player's data folder: its preferences and the store's ledger are records of the
// browser's database named by their paths here; other files live for the visit only.
constexpr const char* DATA_FOLDER = "/player";

struct Game {
    engine::Engine engine{engine::ClockMode::RealTime};
    std::unique_ptr<engine::WebBackend> backend;
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::unique_ptr<engine::WebMainLoop> loop;
    std::unique_ptr<GameState> state;
    // Made at the first command. The page's loop keeps the game on real time: an advance
    // runs its 60 Hz steps at once, and time goes on with the page between commands.
    std::unique_ptr<engine::HeadlessDriver> driver;
    std::string answer;
    std::string language;  // the last language the page was told
    bool askedToKeepStorage = false;
};

Game* game = nullptr;

void registerSounds(engine::Engine& engine) {
    for (std::string_view name : TableSounds::clipNames()) {
        engine::WebAudio::addClip(std::string(name), TableSounds::synthesise(name), TableSounds::SAMPLE_RATE);
        engine.sounds().registerClip(std::string(name));
    }
    engine::WebAudio::install(engine.sounds());
}

engine::HeadlessDriver& driver() {
    if (!game->driver) {
        game->driver = std::make_unique<engine::HeadlessDriver>(game->engine);
        game->engine.clock().setMode(engine::ClockMode::RealTime);
        game->engine.wallClock().followSystem();
        game->driver->setStateCallback([] { return game->state->report(); });
        game->driver->addCommand("iap", &StoreState::command);
        game->driver->addCommand("squeeze", &SqueezeState::command);
        game->driver->setScreenshotCallback([](const std::string& file) -> std::optional<std::string> {
            engine::DrawList list;
            game->renderer->build(game->engine, list);
            if (!game->backend->screenshot(list, file)) return "could not write " + file;
            return std::nullopt;
        });
    }
    return *game->driver;
}

// Whether a tap at this point of the drawing reaches a control (a button or a stake spot), for
// the pointer's hand; `point` in the game's screen pixels.
bool tappableAt(engine::Vec2 point) {
    const engine::ui::UIInput* router = engine::ui::UIInput::installed();
    for (const engine::GameObject* at = router ? router->hitTest(point.x, point.y) : nullptr; at; at = at->parent())
        if (at->getComponent<engine::ui::Button>() || at->getComponent<engine::ui::ButtonMessage>()) return true;
    return false;
}

// The control a key stands for: Space or Enter deals (the same button reads REBET after a
// round), Backspace clears, 1 to 9 pick the rack's chips.
std::string controlForKey(const std::string& key) {
    if (key == " " || key == "Enter") return "DealButton";
    if (key == "Backspace") return "ClearButton";
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') return "RackChip" + std::to_string(key[0] - '1');
    return {};
}

// A key presses its control as a tap would, only where a tap would reach it: not while a
// window covers it, not while it is hidden or switched off.
bool pressKey(const std::string& key) {
    const std::string name = controlForKey(key);
    if (name.empty()) return false;
    const nlohmann::json found = nlohmann::json::parse(driver().answer("find " + name), nullptr, false);
    if (found.is_discarded() || !found.value("ok", false) || !found.value("active", false) ||
        !found.contains("rect") || !found["rect"].is_object())
        return false;
    const nlohmann::json& r = found["rect"];
    const float x = r.value("x", 0.f) + r.value("width", 0.f) / 2;
    const float y = r.value("y", 0.f) + r.value("height", 0.f) / 2;
    const engine::ui::UIInput* router = engine::ui::UIInput::installed();
    const engine::GameObject* hit = router ? router->hitTest(x, y) : nullptr;
    const engine::GameObject* control = game->engine.findByName(name, false);
    bool reaches = false;
    for (const engine::GameObject* at = hit; at && !reaches; at = at->parent()) reaches = at == control;
    if (!reaches) return false;
    driver().answer("tap_at " + std::to_string(x) + " " + std::to_string(y));
    return true;
}

}  // namespace

extern "C" {

// Answers 1 when the table can be shown, 0 when the browser has no WebGL 2 for it.
// `loadedShare`: how much of the loading bar the page has shown (the download); the game's
// loading screen goes on from there.
EMSCRIPTEN_KEEPALIVE int baccarat_start(double cssWidth, double cssHeight, double devicePixelRatio,
                                        double loadedShare) {
    if (game) return 1;
    base::Log::setSink([](base::LogLevel level, std::string_view text) {
        baccarat_log(static_cast<int>(level), std::string(text).c_str());
    });
    game = new Game();
    // The game's session: everything the game keeps between calls, ended with the engine.
    halvorn::storage::GameSession::open(game->engine);
    // The browser's language, which the game shows until the player picks one.
    if (char* language = baccarat_navigator_language()) {
        game->engine.device().setCultureFromLocale(language);
        std::free(language);
    }
    engine::DataPaths::setPersistentDataPath(DATA_FOLDER);
    game->engine.device().setTouchScreen(baccarat_coarse_pointer() != 0);
    game->engine.screen().setOrientationHoldHandler([](engine::Screen::Hold hold) {
        baccarat_hold_orientation(hold == engine::Screen::Hold::Landscape ? 1 : 0);
    });
    // The browser keeps the record or not once asked; the page tells its answer as it comes.
    game->engine.device().setStorageKeeping(engine::StorageKeeping::NotAsked);
    if (baccarat_page_can_fullscreen())
        game->engine.screen().setFullscreenSwitch([](bool on) { baccarat_page_fullscreen(on ? 1 : 0); });
    game->engine.screen().setSize(1280, 720);
    engine::WebBackend::Options options;
    options.art = ProceduralArt::painters();
    options.logicalWidth = 1280;
    options.logicalHeight = 720;
    game->backend = std::make_unique<engine::WebBackend>(std::move(options));
    if (!game->backend->ok()) return 0;
    game->backend->resize(cssWidth, cssHeight, devicePixelRatio);
    // A face the data file does not carry (the regular one, the Chinese ones) is fetched by the
    // page the first time a text needs it, and set from once it is written into the font folder.
    game->backend->fonts().onWanted([](const std::string& file) {
        EM_ASM({ if (Module.baccaratWantFont) Module.baccaratWantFont(UTF8ToString($0)); }, file.c_str());
    });
    game->renderer = std::make_unique<engine::SceneRenderer>(*game->backend);
    game->renderer->mapTexture("UIImages/Background", "table", "felt");
    for (const ProceduralArt::TexturePicture& picture : ProceduralArt::texturePictures())
        game->renderer->mapTexture(picture.path, picture.atlas, picture.sprite);
    game->renderer->syncCatalogue();
    registerScenes(game->engine);
    game->state = std::make_unique<GameState>(game->engine);
    game->loop = std::make_unique<engine::WebMainLoop>(
        game->engine, *game->backend, [](engine::DrawList& list) { game->renderer->build(game->engine, list); });
    // The clips are synthesised once the loading screen shows.
    game->loop->afterFirstFrame([] { registerSounds(game->engine); });
    // The page learns which scene shows, for its figures.
    game->engine.sceneManager().addSceneLoadedListener([](engine::Scene& scene) {
        EM_ASM({ if (Module.onSceneLoaded) Module.onSceneLoaded(UTF8ToString($0)); }, scene.name().c_str());
    });
    // The loading screen goes on from the share of the bar the page showed.
    const float share = static_cast<float>(loadedShare);
    game->engine.sceneManager().addSceneLoadedListener([share](engine::Scene& scene) {
        if (scene.buildIndex() != 0) return;
        if (LoadingHandler* loading = game->engine.findObjectOfType<LoadingHandler>(true)) loading->startShare = share;
    });
    game->engine.sceneManager().loadScene(0);
    return 1;
}

// The page's own texts (a second tab's notice, the update offer) and its lang attribute
// follow the language the game shows.
void tellLanguage() {
    const engine::ui::Localization* texts = engine::ui::Localization::instance();
    if (!texts || texts->currentLanguage().empty() || texts->currentLanguage() == game->language) return;
    game->language = texts->currentLanguage();
    EM_ASM({ if (Module.onLanguage) Module.onLanguage(UTF8ToString($0)); }, game->language.c_str());
}

// Once the record holds something worth keeping (a level reached or a purchase), the browser is
// asked to keep the site's storage when space runs low instead of clearing it.
void askToKeepStorage() {
    if (game->askedToKeepStorage || !engine::Prefs::isOpen() || !engine::Prefs::store().isBackedByFile()) return;
    if (engine::Prefs::getInt("player_level", 1) < 2 && engine::Prefs::getInt("player_num_purchase", 0) < 1) return;
    game->askedToKeepStorage = true;
    EM_ASM({ if (Module.baccaratKeepStorage) Module.baccaratKeepStorage(); });
}

EMSCRIPTEN_KEEPALIVE double baccarat_turn() {
    if (!game || !game->loop) return -1;
    const double wait = game->loop->turn();
    tellLanguage();
    askToKeepStorage();
    return wait;
}

// type: 0 press, 1 move, 2 release; coordinates in CSS pixels from the canvas's top left.
EMSCRIPTEN_KEEPALIVE void baccarat_pointer(int type, double x, double y, int pointerId) {
    if (!game || !game->backend) return;
    const auto kind = type == 0 ? engine::BackendEvent::Type::PointerDown
                      : type == 1 ? engine::BackendEvent::Type::PointerMove
                                  : engine::BackendEvent::Type::PointerUp;
    game->backend->queueEvent(kind, static_cast<float>(x), static_cast<float>(y), pointerId);
}

// The page hid (1) or showed again (0): the application's pause and resume, as a phone's
// app going to the background and coming back.
EMSCRIPTEN_KEEPALIVE void baccarat_pause(int paused) {
    if (!game) return;
    game->engine.setApplicationPaused(paused != 0);
    if (!paused) game->engine.requestRedraw();
}

// The browser's answer on keeping the site's storage: 0 not asked yet, 1 kept, 2 refused.
EMSCRIPTEN_KEEPALIVE void baccarat_storage_kept(int answer) {
    if (!game) return;
    game->engine.device().setStorageKeeping(answer == 1   ? engine::StorageKeeping::Kept
                                            : answer == 2 ? engine::StorageKeeping::NotKept
                                                          : engine::StorageKeeping::NotAsked);
    game->engine.requestRedraw();
}

// The page entered (1) or left (0) the whole screen, asked by the game or not.
EMSCRIPTEN_KEEPALIVE void baccarat_fullscreen(int on) {
    if (!game) return;
    game->engine.screen().setFullscreen(on != 0);
    game->engine.requestRedraw();
}

// The page wrote a font the first frame did not need (a Chinese or the regular face) into the
// font folder: text is measured and set again with it.
EMSCRIPTEN_KEEPALIVE void baccarat_fonts_arrived() {
    if (!game || !game->backend) return;
    game->backend->fontsArrived();
    if (game->renderer) game->renderer->forgetMeasures();
    game->engine.requestRedraw();
}

// Draws the last frame again whole over the one drawn from its damage, so that the page can
// compare the two; answers how many pixels the frame drawn from its damage drew.
EMSCRIPTEN_KEEPALIVE double baccarat_redraw_whole() {
    if (!game || !game->backend || !game->loop) return 0;
    return static_cast<double>(game->backend->drawWhole(game->loop->lastList()));
}

// 1 when a tap at this point (CSS pixels from the canvas's top left) reaches a control.
EMSCRIPTEN_KEEPALIVE int baccarat_tappable_at(double x, double y) {
    if (!game || !game->backend) return 0;
    return tappableAt(game->backend->toLogical(static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
}

// A key the table has a shortcut for; 1 when it pressed a control.
EMSCRIPTEN_KEEPALIVE int baccarat_key(const char* key) {
    if (!game || !key) return 0;
    const bool pressed = pressKey(key);
    if (pressed) game->engine.requestRedraw();
    return pressed ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void baccarat_back() {
    if (game && game->backend) game->backend->queueEvent(engine::BackendEvent::Type::Back, 0, 0, 0);
}

EMSCRIPTEN_KEEPALIVE void baccarat_resize(double cssWidth, double cssHeight, double devicePixelRatio) {
    if (!game || !game->backend) return;
    game->backend->resize(cssWidth, cssHeight, devicePixelRatio);
    game->backend->queueEvent(engine::BackendEvent::Type::Redraw, 0, 0, 0);
}

// One line of the driver's protocol; the answer stays valid until the next command.
EMSCRIPTEN_KEEPALIVE const char* baccarat_command(const char* line) {
    if (!game) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    game->answer = driver().answer(line ? line : "");
    // What the command changed is shown at the next turn.
    game->engine.requestRedraw();
    return game->answer.c_str();
}

}  // extern "C"

int main() { return 0; }
