/*
 * Keeps a map from data key to model type and builds a model from a JSON document through the type
 * found there. Lookups compare the string_view directly, so a std::string key is made only to
 * store or log it.
 */
#include "storage/ModelFactory.h"

#include "base/Log.h"

namespace halvorn::storage {

void ModelFactory::AddDataType(std::string_view key, const ModelType& type) {
    auto& definitions = definitions_;
    const auto it = definitions.find(key);
    if (it == definitions.end()) {
        definitions.emplace(std::string(key), type);
        return;
    }
    // Only the type identity is compared, since std::function has no equality.
    if (it->second.type != type.type) {
        base::Log::error("ModelFactory :: data key " + std::string(key) +
                         " was registered with another model type; the new type replaces it");
        it->second = type;
    }
}

std::unique_ptr<DefaultModel> ModelFactory::getNewModel(std::string_view key, std::shared_ptr<Json> data) const {
    const auto& definitions = definitions_;
    const auto it = definitions.find(key);
    if (it == definitions.end()) {
        return std::make_unique<DefaultModel>(std::move(data));
    }
    return it->second.build(std::move(data));
}


}  // namespace halvorn::storage
