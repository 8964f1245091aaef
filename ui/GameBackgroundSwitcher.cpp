/*
 * Replaces everything under its object with the background template of the named game, which at
 * start is the name GameColorTheme reports.
 */
#include "ui/GameBackgroundSwitcher.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/GameColorTheme.h"

std::string GameBackgroundSwitcher::templatePath(std::string_view gameName) {
    return "game/" + std::string(gameName) + "/Background_" + std::string(gameName);
}

void GameBackgroundSwitcher::start() { LoadBackground(GameColorTheme::gamePathName()); }

void GameBackgroundSwitcher::LoadBackground(std::string_view gameName) {
    engine::GameObject& self = gameObject();
    // The index moves forward while children are destroyed, so reaching each one relies on destroy
    // not shortening the child list at once.
    for (std::size_t i = 0; i < self.childCount(); ++i) engine::GameObject::destroy(self.child(i));
    const std::string path = templatePath(gameName);
    // The old children are already given up by now, so a missing template leaves no background.
    if (!engine().templates().has(path)) {
        base::Log::warning("No background found (" + path);
        return;
    }
    engine().templates().instantiate(path, &self);
}
