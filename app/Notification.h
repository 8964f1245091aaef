// A named event handed to every observer of its name: who posted it, the name,
// and an optional table of named values. Observers only read it.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

using NotificationData = std::map<std::string, std::any>;

class Notification {
public:
    Notification(engine::Component* sender, std::string name, std::shared_ptr<const NotificationData> data = nullptr)
        : sender_(sender), name_(std::move(name)), data_(std::move(data)) {}

    engine::Component* sender() const { return sender_.get(); }
    const std::string& name() const { return name_; }
    // Null when the poster sent no data.
    const NotificationData* data() const { return data_.get(); }

    // A value of the data table, or null when absent or of another type.
    template <class T>
    const T* value(const std::string& key) const {
        if (!data_) return nullptr;
        auto it = data_->find(key);
        return it == data_->end() ? nullptr : std::any_cast<T>(&it->second);
    }

private:
    engine::WeakRef<engine::Component> sender_;
    std::string name_;
    std::shared_ptr<const NotificationData> data_;
};
