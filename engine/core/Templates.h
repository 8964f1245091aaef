// Scene templates by path: builders that make an object (with its children and
// components) under a parent. The scene code registers them at start.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Templates {
public:
    // Makes the object under `parent` (the top of the active scene when null).
    using Builder = std::function<GameObject*(GameObject* parent)>;

    void registerTemplate(std::string path, Builder builder) { builders_[std::move(path)] = std::move(builder); }
    bool has(std::string_view path) const { return builders_.find(path) != builders_.end(); }
    // Null when no template has that path.
    GameObject* instantiate(std::string_view path, GameObject* parent = nullptr) const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
