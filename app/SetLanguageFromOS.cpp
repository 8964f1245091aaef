/*
 * Turns a requested language name into one the tables have and applies it. start(), a resume and
 * ChooseLanguage() all lead to SetupLanguage(), which matches the request through
 * FindAvailableLanguage() and calls SetLanguage() only when the result differs from the previous
 * one. SetLanguage() then passes the name to the localisation component. The instance that
 * Instance() returns is held weakly in the game session.
 */
#include "app/SetLanguageFromOS.h"

#include <algorithm>
#include <regex>

#include "app/App.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Localization.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<SetLanguageFromOS>& cached() {
    return halvorn::storage::GameSession::current().instanceOf<SetLanguageFromOS>();
}

// A pattern may match anywhere in the name, not just the whole of it. With no patterns nothing
// matches, so every name counts as one without a region.
bool matchesAny(std::string_view name, const std::vector<std::regex>& patterns) {
    for (const std::regex& pattern : patterns)
        if (std::regex_search(name.begin(), name.end(), pattern)) return true;
    return false;
}

std::vector<std::regex> compile(const std::vector<std::string>& patterns) {
    std::vector<std::regex> out;
    for (const std::string& pattern : patterns) {
        try {
            out.emplace_back(pattern);
        } catch (const std::regex_error&) {
            // A bad pattern is logged and left out, and the others still apply.
            base::Log::error("SetLanguageFromOS :: the language pattern \"" + pattern +
                             "\" is no regular expression");
        }
    }
    return out;
}

struct ScriptedRequest {
    std::string withoutScript;  // "zh-Hans-CN" as "zh-CN"
    std::string scripted;       // the table that request reads, "zh-Hans"; empty when none
};

// Chinese is written in two scripts, and its tables are named for them: a request
// names its script ("zh-Hans") or has the one its region writes (Traditional in
// Taiwan, Hong Kong and Macao, Simplified elsewhere).
ScriptedRequest scriptOf(std::string_view requested) {
    std::vector<std::string> parts;
    // The test is <= so that an empty request still yields one empty part, which parts[0] below
    // relies on. After the last part, start is size + 1 and the loop ends.
    for (std::size_t start = 0; start <= requested.size();) {
        const std::size_t end = std::min(requested.find('-', start), requested.size());
        parts.emplace_back(requested.substr(start, end - start));
        start = end + 1;
    }
    ScriptedRequest out;
    std::string script;
    std::string region;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // A part of four characters is taken as the script and any other as the region:
        // "zh-Hans-CN" gives "Hans" and "CN".
        if (parts[i].size() == 4) script = parts[i];
        else region = parts[i];
    }
    out.withoutScript = parts[0] + (region.empty() ? "" : "-" + region);
    if (parts[0] != "zh") return out;
    // A script named in the request wins over the region: "zh-Hans-TW" stays "zh-Hans", while
    // "zh-TW" becomes "zh-Hant" and a bare "zh" becomes "zh-Hans".
    if (script.empty()) script = region == "TW" || region == "HK" || region == "MO" ? "Hant" : "Hans";
    out.scripted = "zh-" + script;
    return out;
}

}  // namespace

SetLanguageFromOS* SetLanguageFromOS::Instance() {
    // A weak reference can still reach an instance that is being destroyed, so that case is passed
    // over and the engine is searched again.
    if (SetLanguageFromOS* live = cached().get(); live && !live->isDestroying()) return live;
    if (!engine::Engine::exists()) return nullptr;
    cached() = engine::Engine::current().findObjectOfType<SetLanguageFromOS>(true);
    return cached().get();
}

std::optional<std::string> SetLanguageFromOS::FindAvailableLanguage(
    std::string_view requested, const std::vector<std::string>& available,
    const std::vector<std::string>& patterns) {
    // The script's own table is tried first. If "zh-Hans" is not available, "zh-Hans-CN" goes on
    // as "zh-CN" and can still find "zh-CN" or "zh".
    const ScriptedRequest scripted = scriptOf(requested);
    if (!scripted.scripted.empty() &&
        std::find(available.begin(), available.end(), scripted.scripted) != available.end())
        return scripted.scripted;
    // The view now points into the local scripted, which must therefore live until the matching is
    // done.
    requested = scripted.withoutScript;
    const std::vector<std::regex> complex = compile(patterns);
    std::string base(requested);
    std::string region;
    if (matchesAny(requested, complex)) {
        // The patterns decide whether a name has a region; this expression decides where it is
        // cut. If it finds nothing, base remains the whole name and region stays empty.
        static const std::regex SPLIT("([a-z]{2})-([A-Z]{2}[A-Z]?)");
        std::match_results<std::string_view::const_iterator> parts;
        if (std::regex_search(requested.begin(), requested.end(), parts, SPLIT)) {
            base = parts[1].str();
            region = parts[2].str();
        }
    }
    std::optional<std::string> found;
    for (const std::string& language : available) {
        const bool regional = matchesAny(language, complex);
        // For "pt-BR", both "pt" and "pt-BR" match, so with both available the order of the list
        // decides. A plain "pt" leaves region empty, so it is compared with "pt-" here and does
        // not find "pt-BR".
        if (regional ? language == base + "-" + region : language == base) found = language;
    }
    return found;
}

std::string SetLanguageFromOS::RequestedLanguage() const {
    std::string requested = engine::Prefs::getString(REQUEST_PREF);
    if (requested.empty()) requested = engine().device().cultureName();
    return requested;
}

engine::ui::Localization* SetLanguageFromOS::takeLocalization() {
    if (!localization) localization = gameObject().getComponent<engine::ui::Localization>();
    return localization.get();
}

void SetLanguageFromOS::awake() {
    // The first instance to awake takes the slot; a later one leaves it alone while the first is
    // alive.
    if (!cached()) cached() = this;
    const engine::Device& device = engine().device();
    base::Log::info(device.cultureName());
    base::Log::info("SetLanguageFromOS - System culture : " + device.cultureName() +
                    "  Parent culture : " + device.parentCultureName());
    takeLocalization();
    if (engine::GameObject* selection = languageSelection.get())
        selection->setActive(!disableLanguageSelection || device.isEditor());
}

void SetLanguageFromOS::start() {
    SetupLanguage();
}

void SetLanguageFromOS::SetupLanguage() {
    engine::ui::Localization* tables = takeLocalization();
    const std::vector<std::string> none;
    const std::string language =
        FindAvailableLanguage(RequestedLanguage(), tables ? tables->languages() : none,
                              complexLanguagePatterns)
            .value_or(DEFAULT_LANGUAGE);
    // previousLanguage starts empty, so the first run always applies its result, even the default.
    // Later runs with the same result neither save nor touch the tables.
    if (language == previousLanguage) return;
    previousLanguage = language;
    SetLanguage(language);
}

void SetLanguageFromOS::SetLanguage(const std::string& language) {
    base::Log::info("Set Language : " + language);
    // While the saved record is out of reach nothing may be written over it.
    if (!App::recordUnreachable()) {
        engine::Prefs::setString(LANGUAGE_PREF, language);
        engine::Prefs::save();
    }
    if (engine::ui::Localization* tables = takeLocalization()) {
        tables->setStartingLanguage(language);
        tables->setCurrentLanguage(language);
    }
    Language = language;
}

void SetLanguageFromOS::ChooseLanguage(const std::string& language) {
    if (!App::recordUnreachable()) {
        // The choice has to be stored before SetupLanguage() runs, since that reads the request
        // back from this preference.
        engine::Prefs::setString(REQUEST_PREF, language);
        engine::Prefs::save();
    }
    SetupLanguage();
}

void SetLanguageFromOS::onApplicationPause(bool paused) {
    // The request can differ from the language in use without any change: "pt-BR" may be shown as
    // "pt". SetupLanguage() then gets the same result and stops. An empty request also differs, so
    // the device's culture is asked for again on resume.
    if (!paused && engine::Prefs::getString(REQUEST_PREF) != Language) SetupLanguage();
}
