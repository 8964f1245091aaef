/*
 * Turns system locale strings into culture names such as "pt-BR" and finds the locale the process
 * environment asks for. Both setCultureFromLocale and environmentLocale rely on cultureFromLocale,
 * whose empty result means that the text names no culture. environmentLocale changes nothing
 * itself: its result has to be passed to setCultureFromLocale to take effect.
 */
#include "engine/core/Device.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// An empty text passes, so callers check the length as well.
bool letters(std::string_view text) {
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string Device::cultureFromLocale(std::string_view locale) {
    // "language[_territory][.codeset][@modifier]", or the browser's "language-Region".
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t split = locale.find_first_of("_-");
    const std::string_view language = locale.substr(0, split);
    if (language.size() < 2 || language.size() > 3 || !letters(language)) return {};
    std::string culture = lower(language);
    if (split == std::string_view::npos) return culture;
    std::string_view rest = locale.substr(split + 1);
    // A script of four letters ("zh-Hans") comes before the region, written "Hans".
    const std::string_view script = rest.substr(0, rest.find_first_of("_-"));
    if (script.size() == 4 && letters(script)) {
        std::string name = lower(script);
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        culture += "-" + name;
        if (script.size() == rest.size()) return culture;
        // The rest is longer than the script here, so a separator follows it: "Hans-CN" leaves
        // "CN".
        rest = rest.substr(5);
    }
    // An unusable region is dropped without losing the language: "es-419" gives "es".
    if (rest.size() < 2 || rest.size() > 3 || !letters(rest)) return culture;
    return culture + "-" + upper(rest);
}

bool Device::setCultureFromLocale(std::string_view locale) {
    const std::string culture = cultureFromLocale(locale);
    if (culture.empty()) return false;
    // The parent is the bare language even when there is a script: "zh-Hans-CN" gets "zh".
    setCulture(culture, culture.substr(0, culture.find('-')));
    return true;
}

std::string Device::environmentLocale() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view text = value;
        // LANGUAGE is a list of preferences, "pt_BR:pt:en".
        text = text.substr(0, text.find(':'));
        // A value such as "C" does not end the search. The text is returned as written, with any
        // codeset.
        if (!cultureFromLocale(text).empty()) return std::string(text);
    }
    return {};
}

}  // namespace engine
