// The game in the browser: the page loads this module, reads the player's records from the
// browser's database, and calls baccarat_start(); from then on it calls baccarat_turn() from
// requestAnimationFrame for as long as the table asks for frames, hands over input as it
// comes, and answers window.baccarat.command(line) through the same line protocol as the
// desktop's --headless mode (see engine/driver/HeadlessDriver.h).
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "art/ProceduralArt.h"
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
#include "scenes/GameState.h"
#include "scenes/Scenes.h"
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
        game->driver->setScreenshotCallback([](const std::string& file) -> std::optional<std::string> {
            engine::DrawList list;
            game->renderer->build(game->engine, list);
            if (!game->backend->screenshot(list, file)) return "could not write " + file;
            return std::nullopt;
        });
    }
    return *game->driver;
}

}  // namespace

extern "C" {

// Answers 1 when the table can be shown, 0 when the browser has no WebGL 2 for it.
EMSCRIPTEN_KEEPALIVE int baccarat_start(double cssWidth, double cssHeight, double devicePixelRatio) {
    if (game) return 1;
    game = new Game();
    // The game's session: everything the game keeps between calls, ended with the engine.
    halvorn::storage::GameSession::open(game->engine);
    // The browser's language, which the game shows until the player picks one.
    if (char* language = baccarat_navigator_language()) {
        game->engine.device().setCultureFromLocale(language);
        std::free(language);
    }
    engine::DataPaths::setPersistentDataPath(DATA_FOLDER);
    game->engine.screen().setSize(1280, 720);
    engine::WebBackend::Options options;
    options.art = ProceduralArt::painters();
    options.logicalWidth = 1280;
    options.logicalHeight = 720;
    game->backend = std::make_unique<engine::WebBackend>(std::move(options));
    if (!game->backend->ok()) return 0;
    game->backend->resize(cssWidth, cssHeight, devicePixelRatio);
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
    game->engine.sceneManager().loadScene(0);
    return 1;
}

EMSCRIPTEN_KEEPALIVE double baccarat_turn() { return game && game->loop ? game->loop->turn() : -1; }

// type: 0 press, 1 move, 2 release; coordinates in CSS pixels from the canvas's top left.
EMSCRIPTEN_KEEPALIVE void baccarat_pointer(int type, double x, double y, int pointerId) {
    if (!game || !game->backend) return;
    const auto kind = type == 0 ? engine::BackendEvent::Type::PointerDown
                      : type == 1 ? engine::BackendEvent::Type::PointerMove
                                  : engine::BackendEvent::Type::PointerUp;
    game->backend->queueEvent(kind, static_cast<float>(x), static_cast<float>(y), pointerId);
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
