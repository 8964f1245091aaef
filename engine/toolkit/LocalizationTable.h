// Texts by key for every language the game ships, read from one JSON document:
// an object whose members are language names, each an object of key to text.
// Languages keep the order of the document (the language picker lists them so).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class LocalizationTable {
public:
    // What one document may hold: every language costs the game pictures of its
    // own (the felt in its words), so a document naming thousands would take
    // the memory of the device. What passes a bound is skipped, with one log
    // line naming how much there was.
    static constexpr std::size_t MAX_LANGUAGES = 16;
    static constexpr std::size_t MAX_TEXTS_PER_LANGUAGE = 4096;
    static constexpr std::size_t MAX_TEXT_BYTES = 4096;

    // Replaces every table with the ones in `jsonText`. A malformed document, or
    // members that are not objects of texts, are logged and skipped; the valid
    // languages of the document are kept. Returns false when nothing was usable.
    bool load(std::string_view jsonText);

    // Adds or replaces one text (used by tests and by code that builds tables).
    void set(const std::string& language, const std::string& key, const std::string& text);

    const std::vector<std::string>& languages() const { return languages_; }
    bool hasLanguage(std::string_view language) const;

    // The keys of one language, sorted; empty for an unknown language.
    std::vector<std::string> keys(std::string_view language) const;

    // The text of `key` in `language`, or nullptr when either is missing.
    const std::string* find(std::string_view language, std::string_view key) const;

    void clear();

private:
    std::vector<std::string> languages_;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts_;
};

}  // namespace engine::ui
