// The game's texts in every language, and which language is shown. One lives
// in the scene (with the language set-up beside it); `get` answers through it.
// A key the current language lacks shows its English text (logged once), and a
// key no table has shows the key itself (logged once), so nothing is ever
// blank. Changing the language sends "OnLocalize" to every active object, so
// localised labels and helpers re-read their texts.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/LocaleFormat.h"
#include "engine/core/Component.h"
#include "engine/toolkit/LocalizationTable.h"

namespace engine::ui {

class Localization : public Component {
public:
    static constexpr const char* DEFAULT_RESOURCE = "data/localization";
    static constexpr const char* LOCALIZE_MESSAGE = "OnLocalize";
    // The language every key must have; a text missing elsewhere is shown in it.
    static constexpr const char* FALLBACK_LANGUAGE = "en";

    // The live localisation component of the current engine, if any.
    static Localization* instance();
    // The text of `key` in the current language through the instance; the key itself
    // when there is no instance or no such text.
    static std::string text(std::string_view key);
    // The text of `key` with its placeholders {0}, {1}, ... filled with `values`
    // (base::formatPlaceholders: a text that cannot be filled shows unfilled).
    static std::string format(std::string_view key, const std::vector<std::string>& values);
    // How the current language writes numbers, money and times (English's without an instance).
    static const base::LocaleFormat& numbers();

    // Replaces the tables with a JSON document (see LocalizationTable) or a text
    // resource. The current language is kept when the new tables have it,
    // otherwise it becomes the starting language (or the first one) and the
    // change is broadcast.
    bool load(std::string_view jsonText);
    bool loadResource(std::string_view path = DEFAULT_RESOURCE);
    const LocalizationTable& table() const { return table_; }

    const std::vector<std::string>& languages() const { return table_.languages(); }
    bool hasLanguage(std::string_view language) const { return table_.hasLanguage(language); }

    // The language chosen when nothing else is (taken at load when the current is unknown).
    const std::string& startingLanguage() const { return startingLanguage_; }
    void setStartingLanguage(std::string language) { startingLanguage_ = std::move(language); }

    const std::string& currentLanguage() const { return currentLanguage_; }
    // Switches and broadcasts "OnLocalize"; a language without a table is
    // refused with a warning. Setting the current language again sends nothing.
    bool setCurrentLanguage(const std::string& language);

    std::string get(std::string_view key) const;
    // Whether the current language itself has the key (no fallback).
    bool has(std::string_view key) const;

    // Sends "OnLocalize" to every active object now.
    void broadcast();

protected:
    void awake() override;

private:
    void chooseLanguageAfterLoad();

    LocalizationTable table_;
    std::string startingLanguage_ = "en";
    std::string currentLanguage_;
    // Language and key of every miss already logged, so a label refreshed
    // every frame logs its missing text once.
    mutable std::set<std::string, std::less<>> loggedMisses_;
};

}  // namespace engine::ui
