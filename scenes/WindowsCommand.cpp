/*
 * Carries out the driver's commands to queue and dismiss a window by name. Both look the object up
 * through the engine and answer a missing name with an error in the JSON, so a caller reads "ok"
 * first.
 */
#include "scenes/WindowsCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/AbstractWindowsManager.h"

nlohmann::json WindowsCommand::open(const std::vector<std::string>& args) {
    // The name is args[1], so the list must hold exactly two entries; a name split at a space is
    // refused.
    if (args.size() != 2) return {{"ok", false}, {"error", "open takes one window name"}};
    engine::GameObject* window = engine::Engine::current().findByName(args[1], true);
    if (!window) return {{"ok", false}, {"error", "no window named " + args[1]}};
    AbstractWindowsManager* manager = AbstractWindowsManager::Instance();
    if (!manager) return {{"ok", false}, {"error", "no window manager"}};
    manager->AddToQueue(window);
    return {{"ok", true}, {"window", window->name()}};
}

nlohmann::json WindowsCommand::close(const std::vector<std::string>& args) {
    if (args.size() != 2) return {{"ok", false}, {"error", "close takes one window name"}};
    engine::GameObject* window = engine::Engine::current().findByName(args[1], true);
    if (!window) return {{"ok", false}, {"error", "no window named " + args[1]}};
    // Unlike open, this goes on without a window manager: the window is still hidden and the
    // answer is still ok.
    if (AbstractWindowsManager* manager = AbstractWindowsManager::Instance()) manager->RemoveFromQueue(window);
    window->setActive(false);
    return {{"ok", true}, {"window", window->name()}};
}
