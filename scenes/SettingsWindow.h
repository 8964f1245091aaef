// The settings window the gear opens: the language picker, the sound switch,
// the notification switches, the version and support id, whether the saved game
// is kept, and the fullscreen button where the host can switch, each from its
// component; and the template of a language button.
#pragma once

#include "engine/core/GameObject.h"

class SettingsWindow {
public:
    static constexpr const char* LANGUAGE_BUTTON_TEMPLATE = "LanguageRadioButton";
    static constexpr const char* NAME = "SettingsWindow";
    static constexpr const char* STORAGE_LINE = "StorageLine";
    static constexpr const char* FULLSCREEN_BUTTON = "FullscreenButton";

    static void registerTemplates();
    // The window (hidden) under `popups`.
    static engine::GameObject* build(engine::GameObject* popups);
};
