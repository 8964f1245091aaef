// Chooses the language the game is shown in: at start, when the host starts,
// after every scene load and on resume. The request is the preference "i18n",
// which the language picker writes; while the player has never chosen, it is
// the device's language, so the game follows the phone's setting until the
// player picks one. The request is matched against the languages the tables
// have ("pt-BR" finds "pt"), English when none matches, and the language in
// use is kept in the preference "Language".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Localization;
}

class SetLanguageFromOS : public engine::Component {
public:
    static constexpr const char* REQUEST_PREF = "i18n";
    static constexpr const char* LANGUAGE_PREF = "Language";
    static constexpr const char* DEFAULT_LANGUAGE = "en";

    bool disableLanguageSelection = true;
    // The language-selection control; shown only when selection is enabled (or in the editor).
    engine::WeakRef<engine::GameObject> languageSelection;
    // The localisation component on this object (taken when missing).
    engine::WeakRef<engine::ui::Localization> localization;
    std::string Language = DEFAULT_LANGUAGE;  // the language set last
    std::string previousLanguage;             // the result of the last set-up
    // A language name with a region, "pt-BR".
    std::vector<std::string> complexLanguagePatterns = {"[a-z]{2}-[A-Z]{2}[A-Z]?"};

    // The live one of the current engine, if any.
    static SetLanguageFromOS* Instance();

    // The available language for a requested name: with a region ("pt-BR") a
    // regional language must equal it and any other must equal its base ("pt");
    // the last language that matches wins; none when nothing does.
    static std::optional<std::string> FindAvailableLanguage(std::string_view requested,
                                                            const std::vector<std::string>& available,
                                                            const std::vector<std::string>& patterns);

    // "i18n", or the device's culture while it is empty.
    std::string RequestedLanguage() const;
    // Matches the request and sets the result, unless it is the one set last.
    void SetupLanguage();
    // Logs it, keeps it in "Language", and makes it the tables' starting and current language.
    void SetLanguage(const std::string& language);
    // The player's choice: kept in "i18n" (so it holds after a restart), then set.
    void ChooseLanguage(const std::string& language);

protected:
    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;

private:
    engine::ui::Localization* takeLocalization();
};
