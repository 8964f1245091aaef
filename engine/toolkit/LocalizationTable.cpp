/*
 * Reads a JSON document into texts held per language, within fixed bounds, and answers lookups
 * from them. A list keeps the languages in the order they were added while sorted maps hold the
 * texts, and both are filled together so that a listed language has a table. Loading empties both
 * first, so nothing survives from an earlier document even when the new one fails.
 */
#include "engine/toolkit/LocalizationTable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/core/JsonReader.h"

namespace engine::ui {

bool LocalizationTable::load(std::string_view jsonText) {
    clear();
    // The ordered variant keeps members as written; the default nlohmann object sorts by name,
    // which would lose the document's language order.
    const nlohmann::ordered_json document = JsonReader::readOrdered(jsonText).value;
    if (!document.is_object()) {
        base::Log::error("Localization :: the localisation document is not a JSON object");
        return false;
    }
    if (document.size() > MAX_LANGUAGES)
        base::Log::warning("Localization :: the document names " + std::to_string(document.size()) +
                           " languages; only the first " + std::to_string(MAX_LANGUAGES) + " are read");
    std::size_t seen = 0;
    for (const auto& [language, table] : document.items()) {
        // Members that turn out not to be tables count too, so a 17th is not read even if an
        // earlier one was skipped.
        if (++seen > MAX_LANGUAGES) break;
        if (table.is_object() && table.size() > MAX_TEXTS_PER_LANGUAGE)
            base::Log::warning("Localization :: language " + language.substr(0, 64) + " holds " +
                               std::to_string(table.size()) + " texts; only the first " +
                               std::to_string(MAX_TEXTS_PER_LANGUAGE) + " are read");
        if (!table.is_object()) {
            base::Log::warning("Localization :: language " + language + " is not a table of texts, skipped");
            continue;
        }
        bool listed = false;
        std::size_t texts = 0;
        std::size_t tooLong = 0;
        for (const auto& [key, text] : table.items()) {
            if (++texts > MAX_TEXTS_PER_LANGUAGE) break;
            // The type test must come first, since get_ref throws on a value that is not a string.
            // Sizes are in bytes, not characters; a text of exactly 4096 still passes.
            if (text.is_string() && (text.get_ref<const std::string&>().size() > MAX_TEXT_BYTES || key.size() > MAX_TEXT_BYTES)) {
                ++tooLong;
                continue;
            }
            if (!text.is_string()) {
                base::Log::warning("Localization :: " + language + "." + key + " is not a text, skipped");
                continue;
            }
            set(language, key, text.get<std::string>());
            listed = true;
        }
        if (tooLong > 0)
            base::Log::warning("Localization :: " + std::to_string(tooLong) + " texts of " + language.substr(0, 64) +
                               " are longer than " + std::to_string(MAX_TEXT_BYTES) + " bytes, skipped");
        // Also reached when all the entries were skipped. A document of just {"pt": {}} therefore
        // lists "pt" and makes load() return true.
        if (!listed && !hasLanguage(language)) {
            // An empty table still names a language the player may pick.
            languages_.push_back(language);
            texts_[language];
        }
    }
    return !languages_.empty();
}

void LocalizationTable::set(const std::string& language, const std::string& key, const std::string& text) {
    if (!hasLanguage(language)) {
        languages_.push_back(language);
    }
    texts_[language][key] = text;
}

bool LocalizationTable::hasLanguage(std::string_view language) const {
    return std::find(languages_.begin(), languages_.end(), language) != languages_.end();
}

const std::string* LocalizationTable::find(std::string_view language, std::string_view key) const {
    auto table = texts_.find(language);
    if (table == texts_.end()) {
        return nullptr;
    }
    // The result points into the map: adding other keys leaves it valid, clear() or load() does
    // not, and set() on the same key changes the text behind it.
    auto text = table->second.find(key);
    return text == table->second.end() ? nullptr : &text->second;
}

std::vector<std::string> LocalizationTable::keys(std::string_view language) const {
    std::vector<std::string> found;
    auto table = texts_.find(language);
    if (table == texts_.end()) {
        return found;
    }
    for (const auto& [key, text] : table->second) {
        found.push_back(key);
    }
    return found;
}

void LocalizationTable::clear() {
    languages_.clear();
    texts_.clear();
}

}  // namespace engine::ui
