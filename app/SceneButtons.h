// Buttons that change scenes or leave the game.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"

// Loads a scene shortly after a click: `sceneName` when saveLastLoadedScene is
// set (and then remembers the scene it started in), else the remembered one.
class LoadSceneButton : public engine::Component {
public:
    std::string sceneName;
    double delay = 0.1;
    bool saveLastLoadedScene = false;

    // The last scene a saving button started in (kept for the game's session).
    static std::string& lastSceneLoaded();

    const engine::MessageTable& messages() const override;
    void OnClick();
    bool enabledButton = true;

protected:
    void start() override;
    void onDestroy() override;

private:
    void load();
    engine::TimerId pending_;
};

class QuitGameButton : public engine::Component {
public:
    const engine::MessageTable& messages() const override;
    void OnClick();
};
