/*
 * Keeps a process-wide list of atlases, each with sprites found by exact name. define returns the
 * atlas of a name, creating it if find has none, so names stay unique as long as atlases are added
 * through it.
 */
#include "engine/toolkit/Atlas.h"

#include <algorithm>

namespace engine::ui {

namespace {

std::vector<std::unique_ptr<Atlas>>& registry() {
    // Built on first use. The pointers keep each atlas at its address when the vector grows, so
    // references from define stay valid.
    static std::vector<std::unique_ptr<Atlas>> atlases;
    return atlases;
}

}  // namespace

void Atlas::add(AtlasSprite sprite) {
    // A sprite with a known name replaces the old one in its place, so the order of spriteNames is
    // kept.
    auto existing = std::find_if(sprites_.begin(), sprites_.end(),
                                 [&](const AtlasSprite& s) { return s.name == sprite.name; });
    if (existing != sprites_.end()) {
        *existing = std::move(sprite);
    } else {
        sprites_.push_back(std::move(sprite));
    }
}

const AtlasSprite* Atlas::sprite(std::string_view spriteName) const {
    auto found = std::find_if(sprites_.begin(), sprites_.end(),
                              [&](const AtlasSprite& s) { return s.name == spriteName; });
    return found == sprites_.end() ? nullptr : &*found;
}

std::vector<std::string> Atlas::spriteNames() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const AtlasSprite& sprite : sprites_) {
        names.push_back(sprite.name);
    }
    return names;
}

Atlas& Atlas::define(const std::string& name) {
    if (Atlas* existing = find(name)) {
        return *existing;
    }
    registry().push_back(std::make_unique<Atlas>(name));
    return *registry().back();
}

Atlas* Atlas::find(std::string_view name) {
    for (const auto& atlas : registry()) {
        if (atlas->name() == name) {
            return atlas.get();
        }
    }
    return nullptr;
}

// Destroys the atlases, so pointers and references from find and define must not be used
// afterwards.
void Atlas::removeAll() { registry().clear(); }

}  // namespace engine::ui
