// The settings window the gear opens: the language picker, the sound switch,
// the notification switches, and the version and support id, each from its
// component; and the template of a language button.
#pragma once

#include "engine/core/GameObject.h"

class SettingsWindow {
public:
    static constexpr const char* LANGUAGE_BUTTON_TEMPLATE = "LanguageRadioButton";
    static constexpr const char* NAME = "SettingsWindow";

    static void registerTemplates();
    // The window (hidden) under `popups`.
    static engine::GameObject* build(engine::GameObject* popups);
};
