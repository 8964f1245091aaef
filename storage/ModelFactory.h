// Builds data models by data key: a process-wide registry from key to model
// type; unregistered keys give a plain DefaultModel.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "storage/DefaultModel.h"

namespace halvorn::storage {

// A model type: its identity and how to build one from a document.
struct ModelType {
    std::type_index type;
    std::function<std::unique_ptr<DefaultModel>(std::shared_ptr<Json>)> build;

    template <typename Model>
    static ModelType of() {
        return ModelType{typeid(Model), [](std::shared_ptr<Json> data) -> std::unique_ptr<DefaultModel> {
                             return std::make_unique<Model>(std::move(data));
                         }};
    }
};

// Data key to model type, in the order the keys are given.
using DataPathMap = std::vector<std::pair<std::string, ModelType>>;

// The model types by data key, as the storage manager that owns it registered them.
class ModelFactory {
public:
    // Registering a key again with the same type changes nothing; with another
    // type it is a mistake of the caller, logged, and the new type replaces the old.
    void AddDataType(std::string_view key, const ModelType& type);
    std::unique_ptr<DefaultModel> getNewModel(std::string_view key, std::shared_ptr<Json> data) const;

private:
    std::map<std::string, ModelType, std::less<>> definitions_;
};

}  // namespace halvorn::storage
