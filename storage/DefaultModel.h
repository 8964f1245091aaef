// The base of every data model: one loaded JSON document (or none, when the
// document failed to load) and its version, read through JsonDictionary views.
#pragma once

#include <memory>
#include <string>

#include "storage/DataModel.h"
#include "storage/JsonDictionary.h"

namespace halvorn::storage {

class DefaultModel : public DataModel {
public:
    // `data` may be null (the document is missing). A document whose "version"
    // is present but not an integer is unusable: it is logged and the model is
    // built as if the document were missing, so the game still starts.
    explicit DefaultModel(std::shared_ptr<Json> data);

    std::string getVersion() const override;
    void PostPlayerCreation(Player& player) override;

    int version() const { return version_; }
    // A view over the whole document; an empty one when the document is missing.
    JsonDictionary getData() const { return JsonDictionary(mainDataSource_); }
    bool hasDocument() const { return mainDataSource_ != nullptr; }

protected:
    const std::shared_ptr<Json>& mainDataSource() const { return mainDataSource_; }

private:
    std::shared_ptr<Json> mainDataSource_;
    int version_ = 0;
};

}  // namespace halvorn::storage
