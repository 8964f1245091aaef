// The language picker: one radio button per language of the tables, under a
// grid, the current one checked, each labelled with the language's own name
// ("Português" whatever the language shown). A tap chooses that language
// through the language set-up (so the choice is saved) and closes the window
// a quarter of a second later.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Tween;
}
namespace engine::ui {
class Grid;
}

class LanguageRadioButtons : public engine::Component {
public:
    static constexpr const char* BUTTON_PREFIX = "LanguageOption_";
    // The key whose text, in each language's own table, is that language's name.
    static constexpr const char* NAME_KEY = "LANGUAGE_NAME";
    static constexpr int RADIO_GROUP = 1704;
    static constexpr double CLOSE_DELAY_SECONDS = 0.25;

    engine::WeakRef<engine::ui::Grid> grid;
    // A template with a Checkbox on its root and a Label named "Label" below it.
    std::string buttonTemplate;
    engine::WeakRef<engine::GameObject> windowRoot;
    engine::WeakRef<engine::Tween> closeTween;

    // The language's name as its own table writes it; the language code without one.
    static std::string DisplayName(const std::string& language);

    void Select(const std::string& language);
    // Plays the closing tween backwards, then closes once it has run.
    void TweenAndClose();
    void Close();

protected:
    void start() override;
    void onEnable() override;

private:
    void checkCurrent();

    engine::TimerId closeCall_;
};
