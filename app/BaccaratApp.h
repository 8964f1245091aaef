// The game's host: its name, its dynamic data (the happy-hour schedule) and
// its data handler.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "storage/BaccaratDataHandler.h"

enum class GameNames { Baccarat = 0 };

class BaccaratApp : public App {
public:
    static constexpr const char* NATIVE_CALLBACKS = "NativeCallbacks";

    using App::App;

    GameNames game = GameNames::Baccarat;
    // Runs when the game starts, before "OnDataReady" is posted: the scene sets up the
    // systems whose state every scene's first frame must see (the happy hours' boosts).
    std::function<void()> beforeDataReady;

    // None until the first host has made it (and when no engine runs).
    static BaccaratData::BaccaratDataHandler* Data();
    // "Baccarat" while the surviving host plays Baccarat; no name otherwise.
    static std::optional<std::string> GameName();
    static std::optional<std::string> GetGameName(GameNames game);

protected:
    std::vector<std::string> GameComponentArguments() const override;
    halvorn::storage::DataPathMap DataPaths() const override;
    void startApp() override;
    void initCustomBackend() override;

private:
    // The game's data handler, kept for the game's session.
    static std::unique_ptr<BaccaratData::BaccaratDataHandler>& dataHandler();
};
