#include "table/RoadSpriteMirror.h"

#include <string>
#include <unordered_map>

void RoadSpriteMirror::sync(engine::GameObject* parent, const std::vector<RoadSprite>& layout) {
    std::unordered_map<std::uint64_t, engine::WeakRef<engine::GameObject>> existing;
    for (const Entry& entry : entries_) existing.emplace(entry.look.key, entry.object);

    std::vector<Entry> next;
    next.reserve(layout.size());
    for (const RoadSprite& look : layout) {
        engine::WeakRef<engine::GameObject> object;
        if (auto found = existing.find(look.key); found != existing.end()) {
            object = found->second;
            existing.erase(found);
        }
        if (!object && parent != nullptr) object = parent->createChild(std::string(look.sprite))->weak();
        if (engine::GameObject* child = object.get()) {
            child->setName(std::string(look.sprite));
            child->transform().setLocalPosition({look.position.x, look.position.y, look.position.z});
        }
        next.push_back(Entry{look, object});
    }
    for (auto& [key, object] : existing) engine::GameObject::destroy(object.get());
    entries_ = std::move(next);
}

void RoadSpriteMirror::clear() {
    for (const Entry& entry : entries_) engine::GameObject::destroy(entry.object.get());
    entries_.clear();
}
