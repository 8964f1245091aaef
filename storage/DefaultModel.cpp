/*
 * Settles the version of a JSON document once, at construction, and drops the document when that
 * version cannot be read as a 32-bit integer. Afterwards getVersion reports "0", just as for a
 * missing document.
 */
#include "storage/DefaultModel.h"

#include <variant>

#include "base/Log.h"
#include "storage/TextNumbers.h"

namespace halvorn::storage {

namespace {

constexpr const char* VERSION_KEY = "version";

}  // namespace

DefaultModel::DefaultModel(std::shared_ptr<Json> data) : mainDataSource_(std::move(data)) {
    const std::string versionText = getVersion();
    const auto parsed = parseInt32(versionText);
    if (const auto* value = std::get_if<std::int32_t>(&parsed)) {
        version_ = *value;
        return;
    }
    base::Log::error("DefaultModel :: the document's version \"" + versionText +
                     "\" is not an integer; the document is ignored");
    mainDataSource_.reset();
    version_ = 0;
}

std::string DefaultModel::getVersion() const {
    if (mainDataSource_ == nullptr || !mainDataSource_->is_object()) {
        return "0";
    }
    const auto it = mainDataSource_->find(VERSION_KEY);
    if (it == mainDataSource_->end()) {
        return "0";
    }
    if (it->is_string()) {
        // Taken without dump(), which would add quotes: the text "3" and the number 3 both yield
        // 3.
        return it->get<std::string>();
    }
    try {
        return it->dump();  // null reads as "null" and objects as JSON: neither is an integer
    } catch (const Json::exception&) {
        // Not an integer either, so the constructor drops the document.
        return "?";
    }
}

void DefaultModel::PostPlayerCreation(Player&) {}

}  // namespace halvorn::storage
