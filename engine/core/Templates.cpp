/*
 * Looks up a builder by path and runs it; an empty builder gives null, like an unknown path.
 */
#include "engine/core/Templates.h"

namespace engine {

GameObject* Templates::instantiate(std::string_view path, GameObject* parent) const {
    auto it = builders_.find(path);
    if (it == builders_.end() || !it->second) return nullptr;
    return it->second(parent);
}

}  // namespace engine
