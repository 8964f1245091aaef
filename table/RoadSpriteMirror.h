// Keeps one sprite object per mark of a road under that road's parent object:
// new marks get a new child with its sprite, surviving marks keep theirs and
// move to their cell, removed marks have theirs destroyed. Entries follow the
// layout's order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/toolkit/Sprite.h"
#include "table/RoadSpriteLayout.h"

class RoadSpriteMirror {
public:
    struct Entry {
        RoadSprite look;
        engine::WeakRef<engine::GameObject> object;
        engine::WeakRef<engine::ui::Sprite> sprite;
    };

    // Makes the children under `parent` match `layout`, their sprites drawn from `atlas`.
    void sync(engine::GameObject* parent, const std::vector<RoadSprite>& layout, const std::string& atlas);
    // Destroys every child it made.
    void clear();

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};
