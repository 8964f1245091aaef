// Keeps one child object per mark of a road under that road's parent object:
// new marks get a new child, surviving marks keep theirs and move to their
// cell, removed marks have theirs destroyed. Entries follow the layout's order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "table/RoadSpriteLayout.h"

class RoadSpriteMirror {
public:
    struct Entry {
        RoadSprite look;
        engine::WeakRef<engine::GameObject> object;
    };

    // Makes the children under `parent` match `layout`.
    void sync(engine::GameObject* parent, const std::vector<RoadSprite>& layout);
    // Destroys every child it made.
    void clear();

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};
