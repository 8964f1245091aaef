/*
 * Keeps sprite records in insertion order and looks up both sprites and atlases by a linear scan
 * for an exact name. All atlases live in one process-wide list that is created on first use. An
 * atlas is normally obtained through define, filled with add, and then read by name.
 */
#include "engine/toolkit/SpriteAtlas.h"

#include <algorithm>

namespace engine::ui {

namespace {

std::vector<std::unique_ptr<SpriteAtlas>>& registry() {
    static std::vector<std::unique_ptr<SpriteAtlas>> atlases;
    return atlases;
}

}  // namespace

void SpriteAtlas::add(AtlasSprite sprite) {
    auto existing = std::find_if(sprites_.begin(), sprites_.end(),
                                 [&](const AtlasSprite& s) { return s.name == sprite.name; });
    if (existing != sprites_.end()) {
        *existing = std::move(sprite);
    } else {
        sprites_.push_back(std::move(sprite));
    }
}

const AtlasSprite* SpriteAtlas::sprite(std::string_view spriteName) const {
    auto found = std::find_if(sprites_.begin(), sprites_.end(),
                              [&](const AtlasSprite& s) { return s.name == spriteName; });
    // The pointer refers into the vector, so a later add that makes it grow leaves the pointer
    // dangling.
    return found == sprites_.end() ? nullptr : &*found;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const AtlasSprite& sprite : sprites_) {
        names.push_back(sprite.name);
    }
    return names;
}

SpriteAtlas& SpriteAtlas::define(const std::string& name) {
    if (SpriteAtlas* existing = find(name)) {
        return *existing;
    }
    // Each atlas has its own allocation, so references handed out earlier survive growth of the
    // list until removeAll.
    registry().push_back(std::make_unique<SpriteAtlas>(name));
    return *registry().back();
}

SpriteAtlas* SpriteAtlas::find(std::string_view name) {
    for (const auto& atlas : registry()) {
        if (atlas->name() == name) {
            return atlas.get();
        }
    }
    return nullptr;
}

void SpriteAtlas::removeAll() { registry().clear(); }

}  // namespace engine::ui
