/*
 * Matches the panel's children to a new layout by key. The previous entries go into a map, each
 * mark of the layout takes back its object from there or gets a new one, and whatever is left in
 * the map is destroyed. The new list then replaces the old, which keeps the entries in the
 * layout's order.
 */
#include "table/RoadSpriteMirror.h"

#include <unordered_map>

namespace {

// A mark's look: its size in the panel's units is the scale of the layout.
void applyLook(engine::ui::Sprite& sprite, const RoadSprite& look, const std::string& atlas) {
    sprite.setAtlasName(atlas);
    sprite.setSpriteName(std::string(look.sprite));
    sprite.setSize(look.scale, look.scale);
    sprite.setDepth(look.depth);
    sprite.setColor(engine::Color{look.colour.r, look.colour.g, look.colour.b, look.colour.a});
}

}  // namespace

void RoadSpriteMirror::sync(engine::GameObject* parent, const std::vector<RoadSprite>& layout,
                            const std::string& atlas) {
    std::unordered_map<std::uint64_t, Entry> existing;
    for (Entry& entry : entries_) existing.emplace(entry.look.key, std::move(entry));

    std::vector<Entry> next;
    next.reserve(layout.size());
    for (const RoadSprite& look : layout) {
        Entry entry{look, {}, {}};
        if (auto found = existing.find(look.key); found != existing.end()) {
            entry.object = found->second.object;
            entry.sprite = found->second.sprite;
            // Taking matched marks out leaves only those gone from the layout, which the loop at
            // the end destroys.
            existing.erase(found);
        }
        // With no parent the entry is kept without an object, and a later sync that has a parent
        // makes the child.
        if (!entry.object && parent != nullptr) {
            engine::GameObject* child = parent->createChild(std::string(look.sprite));
            entry.object = child->weak();
            engine::ui::Sprite& sprite = child->addComponent<engine::ui::Sprite>();
            applyLook(sprite, look, atlas);
            entry.sprite = engine::WeakRef<engine::ui::Sprite>(&sprite);
        }
        if (engine::GameObject* child = entry.object.get())
            child->transform().setLocalPosition({look.position.x, look.position.y, look.position.z});
        next.push_back(std::move(entry));
    }
    for (auto& [key, entry] : existing) engine::GameObject::destroy(entry.object.get());
    entries_ = std::move(next);
}

void RoadSpriteMirror::clear() {
    for (const Entry& entry : entries_) engine::GameObject::destroy(entry.object.get());
    entries_.clear();
}
