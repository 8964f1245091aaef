// The game: `baccarat` opens the table in a window; `baccarat --headless` runs
// it without one, driven one command a line on standard input (see
// engine/driver/HeadlessDriver.h), for tests and for playing from a terminal.
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "art/ProceduralArt.h"
#include "art/TableSounds.h"
#include "base/DateTime.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/WallClock.h"
#include "engine/driver/HeadlessDriver.h"
#include "engine/driver/LayoutReport.h"
#include "engine/render/SceneRenderer.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlMainLoop.h"
#include "scenes/EconomyState.h"
#include "scenes/GameState.h"
#include "scenes/Scenes.h"
#include "scenes/SqueezeState.h"
#include "scenes/StoreState.h"
#include "storage/GameSession.h"
#include "scenes/WindowsCommand.h"

namespace {

constexpr const char* USAGE =
    "usage: baccarat [--headless] [--data-dir DIR] [--seed N] [--size WxH] [--utc ISO8601] [--pointer touch|mouse]\n"
    "  --headless      no window: commands on standard input, one JSON answer a line on standard output\n"
    "  --data-dir DIR  keep the player's data in DIR instead of the per-user data folder\n"
    "  --seed N        seed the shuffles and the table's random choices (a whole number)\n"
    "  --size WxH      screen size in pixels (default 1280x720)\n"
    "  --utc ISO8601   start the wall clock at this time, e.g. 2024-03-01T12:00:00Z\n"
    "  --pointer KIND  played by touch (a phone or a tablet) or with a mouse; the default is the platform's\n"
    "One copy plays a data folder at a time: a second one on the same folder exits with code 3, as does\n"
    "one that cannot take the folder's lock file.\n";

// The exit code when another process already plays the data folder (or may: its lock cannot be taken).
constexpr int DATA_FOLDER_IN_USE = 3;

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    int width = 1280;
    int height = 720;
    std::optional<base::DateTime> utc;
    std::optional<bool> touch;
};

// Thrown by parse() at the first argument it cannot use. main() catches it, prints the message
// with the usage text and exits with code 2.
struct BadArguments {
    std::string message;
};

// Reads a number only if it takes up the whole text: "12x" stops at the x and is refused, as are
// an empty text, a leading plus and a value too large for T. An unsigned T also refuses a minus
// sign.
template <class T>
std::optional<T> wholeNumber(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw BadArguments{std::string(arg) + " needs a value"};
            return argv[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir") {
            const std::string_view dir = value();
            if (dir.empty()) throw BadArguments{"--data-dir needs a folder"};
            options.dataDir = std::string(dir);
        } else if (arg == "--seed") {
            const std::string_view text = value();
            options.seed = wholeNumber<std::uint64_t>(text);
            if (!options.seed) throw BadArguments{"--seed takes a whole number from 0 up, not '" + std::string(text) + "'"};
        } else if (arg == "--size") {
            const std::string_view text = value();
            const std::size_t x = text.find('x');
            const auto w = x == std::string_view::npos ? std::nullopt : wholeNumber<int>(text.substr(0, x));
            const auto h = x == std::string_view::npos ? std::nullopt : wholeNumber<int>(text.substr(x + 1));
            if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192)
                throw BadArguments{"--size takes WIDTHxHEIGHT in pixels, each from 64 to 8192, not '" +
                                   std::string(text) + "'"};
            options.width = *w;
            options.height = *h;
        } else if (arg == "--utc") {
            const std::string_view text = value();
            options.utc = base::DateTime::parse(text);
            if (!options.utc) throw BadArguments{"--utc takes a date and time such as 2024-03-01T12:00:00Z, not '" +
                                                 std::string(text) + "'"};
            if (!engine::WallClock::isPlayable(options.utc->toUniversalTime()))
                throw BadArguments{std::string("--utc takes a time ") + engine::WallClock::playableRangeText() +
                                   ", not '" + std::string(text) + "'"};
        } else if (arg == "--pointer") {
            const std::string_view text = value();
            if (text != "touch" && text != "mouse")
                throw BadArguments{"--pointer takes touch or mouse, not '" + std::string(text) + "'"};
            options.touch = text == "touch";
        } else {
            throw BadArguments{"unknown argument '" + std::string(arg) + "'"};
        }
    }
    return options;
}

// One variable that is set and not empty is enough. SDL_VIDEODRIVER counts too, so a driver chosen
// by hand gets past this check without a DISPLAY.
bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

void noDisplay() {
    std::cerr << "baccarat: there is no display to open the game's window on.\n"
                 "Play without a window with `baccarat --headless` (or `make play ARGS=--headless`): it reads\n"
                 "one command a line on standard input (advance, tap, drag, state, screenshot, quit, ...)\n"
                 "and answers each with one line of JSON.\n";
}

// Muted (headless) the clips are only named; with sound they are written once as WAV files.
void registerSounds(engine::Engine& engine) {
    TableSounds::registerClips(engine.sounds(), engine::DataPaths::persistentDataPath() + "/sounds");
}

int runHeadless(engine::Engine& engine, engine::SdlBackend& backend, engine::SceneRenderer& renderer) {
    // No window: the screen takes the whole screen and leaves it as the window would, for the
    // driver and the tests.
    engine.screen().setFullscreenSwitch([&engine](bool on) { engine.screen().setFullscreen(on); });
    engine::HeadlessDriver driver(engine);
    GameState state(engine);
    driver.setStateCallback([&state] { return state.report(); });
    driver.addCommand("iap", &StoreState::command);
    driver.addCommand("network", &EconomyState::networkCommand);
    driver.addCommand("squeeze", &SqueezeState::command);
    driver.addCommand("open", &WindowsCommand::open);
    driver.addCommand("close", &WindowsCommand::close);
    driver.addCommand("layout", [&](const std::vector<std::string>& args) -> nlohmann::json {
        if (args.size() > 2) return {{"ok", false}, {"error", "layout takes at most one object name"}};
        const engine::GameObject* root = args.size() == 2 ? engine.findByName(args[1], true) : nullptr;
        if (args.size() == 2 && !root) return {{"ok", false}, {"error", "no object named " + args[1]}};
        engine::DrawList list;
        std::vector<engine::PrintedText> printed;
        renderer.build(engine, list, printed);
        return engine::layoutReport(engine, printed, root);
    });
    driver.setScreenshotCallback([&](const std::string& file) -> std::optional<std::string> {
        engine::DrawList list;
        renderer.build(engine, list);
        if (!backend.screenshot(list, file)) return "could not write " + file;
        return std::nullopt;
    });
    // A resize command turns the screen; screenshots are taken at its new size.
    engine.screen().addResizeListener([&backend](int width, int height) { backend.setLogicalSize(width, height); });
    engine.sceneManager().loadScene(0);
    return driver.run(std::cin, std::cout);
}

int runWindowed(engine::Engine& engine, engine::SdlBackend& backend, engine::SceneRenderer& renderer) {
    engine::SdlMainLoop loop(engine, backend, [&](engine::DrawList& list) { renderer.build(engine, list); });
    // The settings' fullscreen button. The window manager may switch it too (its own keys): the
    // screen reads it again whenever the window's size changes.
    engine.screen().setFullscreenSwitch([&engine, &backend](bool on) {
        backend.setFullscreen(on);
        engine.screen().setFullscreen(backend.fullscreen());
        engine.requestRedraw();
    });
    engine.screen().addResizeListener(
        [&engine, &backend](int, int) { engine.screen().setFullscreen(backend.fullscreen()); });
    engine.screen().setFullscreen(backend.fullscreen());
    // The sound device can take a tenth of a second to open (longer without sound hardware);
    // the loading screen needs none, so it opens once that screen is shown.
    loop.afterFirstFrame([&engine] {
        registerSounds(engine);
        engine::SdlAudio::install(engine.sounds());
    });
    engine.sceneManager().loadScene(0);
    loop.run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        }
    }
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const BadArguments& bad) {
        std::cerr << "baccarat: " << bad.message << "\n" << USAGE;
        return 2;
    }
    if (!options.headless && !displayAvailable()) {
        noDisplay();
        return 1;
    }

    if (options.dataDir) engine::DataPaths::setPersistentDataPath(*options.dataDir);
    if (options.seed) base::Random::seedShared(*options.seed);

    // One process plays one data folder, for as long as it runs.
    const std::string dataFolder = engine::DataPaths::persistentDataPath();
    // A lock that cannot be taken (the lock file is a folder, the folder is
    // read-only) stops the start as a held one does: unlocked, a second copy
    // could play the same folder and each would save over the other.
    const engine::DataFolderLock folderLock(dataFolder);
    if (!folderLock.held()) {
        const bool heldElsewhere = folderLock.state() == engine::DataFolderLock::State::HeldElsewhere;
        const std::string message =
            heldElsewhere ? "Another copy of the game is already playing with the data folder " + dataFolder +
                                ".\nClose it first; two copies would each save over the other's credits."
                          : "Another copy of the game may be playing with the data folder " + dataFolder +
                                ": its lock file " + folderLock.file().string() +
                                " cannot be taken.\nClose any other copy and make the lock file a plain file "
                                "the game can write; two copies would each save over the other's credits.";
        std::cerr << "baccarat: " << message << "\n(" << folderLock.error() << ")\n";
        if (!options.headless) engine::SdlBackend::showError("Baccarat is already running", message);
        return DATA_FOLDER_IN_USE;
    }

    engine::Engine engine(options.headless ? engine::ClockMode::FixedStep : engine::ClockMode::RealTime);
    // The game's session: everything the game keeps between calls, ended with the engine.
    halvorn::storage::GameSession::open(engine);
    // The device's language, which the game shows until the player picks one.
    engine.device().setCultureFromLocale(engine::Device::environmentLocale());
    engine.device().setTouchScreen(options.touch.value_or(engine::SdlBackend::handheldPlatform()));
    if (options.utc) {
        engine.wallClock().set(*options.utc);
        engine.wallClock().setFollowsGameTime(true);
    }
    engine.screen().setSize(options.width, options.height);

    // The game's own pictures, painted at start-up and handed to the back end.
    engine::SdlBackend::Options backendOptions;
    backendOptions.window = !options.headless;
    backendOptions.art = ProceduralArt::painters();
    backendOptions.logicalWidth = options.width;
    backendOptions.logicalHeight = options.height;
    engine::SdlBackend backend(backendOptions);
    if (!backend.ok()) {
        if (!options.headless) {
            noDisplay();
            return 1;
        }
        std::cerr << "baccarat: the drawing back end could not start (see the log above)\n";
        return 1;
    }
    if (options.headless) backend.loadAllArt();
    engine::SceneRenderer renderer(backend);
    renderer.mapTexture("UIImages/Background", "table", "felt");
    for (const ProceduralArt::TexturePicture& picture : ProceduralArt::texturePictures())
        renderer.mapTexture(picture.path, picture.atlas, picture.sprite);
    renderer.syncCatalogue();
    if (options.headless) {
        // Only named, no files written; with no device nothing is heard, but
        // what the game plays is counted for the driver's state.
        engine.sounds().setMuted(true);
        registerSounds(engine);
        engine.sounds().setMuted(false);
    }
    registerScenes(engine);

    const int code = options.headless ? runHeadless(engine, backend, renderer) : runWindowed(engine, backend, renderer);
    engine::Prefs::close();
    return code;
}
