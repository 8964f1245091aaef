// Feeds command lines to the headless driver over the game's own scenes. Every
// line must be answered with one valid JSON text, and nothing may end the
// process. Time moves a little at most per line, so one input stays quick.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/driver/HeadlessDriver.h"
#include "scenes/GameScene.h"
#include "scenes/GameState.h"
#include "scenes/Scenes.h"

namespace {

// A session: the game on its scene, with the loading screen and the first
// shuffle behind it, and texts that are not UTF-8 among the preferences.
struct Session {
    engine::ScopedPrefs prefs;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    GameState state{engine};

    Session() {
        base::Log::setSink([](base::LogLevel, std::string_view) {});
        engine::Prefs::setString("damaged", "caf\xc3 \xff");
        engine::Prefs::setInt("Tutorial", 1);
        registerScenes(engine);
        engine.sceneManager().loadScene(GameScene::INDEX);
        driver.setStateCallback([this] { return state.report(); });
        engine.advance(8);
    }
};

Session* session = nullptr;

// Lines that would run many frames are left out: the fuzzer is after the
// parser and the answers, not the game's long waits.
bool tooSlow(const std::vector<std::string>& words) {
    if (words.empty()) return false;
    if (words[0] == "advance" && words.size() == 2) {
        char* end = nullptr;
        const double seconds = std::strtod(words[1].c_str(), &end);
        return !(seconds <= 0.25);
    }
    return words[0] == "screenshot";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    session = new Session();  // kept for the whole run, as a player's session is
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        const auto words = engine::HeadlessDriver::split(line);
        if (words && tooSlow(*words)) continue;
        const std::string answer = session->driver.answer(line);
        if (!nlohmann::json::accept(answer)) std::abort();
        if (session->engine.quitRequested()) {
            // A quit ends a real session; here the next input plays on.
            delete session;
            session = new Session();
        }
    }
    return 0;
}
