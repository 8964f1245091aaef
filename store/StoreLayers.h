// The store's objects draw through cameras of their own, which see only their
// layer; objects made later join the layer of what they are made under.
#pragma once

#include "engine/core/GameObject.h"

inline void setLayerRecursively(engine::GameObject* object, int layer) {
    if (!object) return;
    object->setLayer(layer);
    for (std::size_t i = 0; i < object->childCount(); ++i) setLayerRecursively(object->child(i), layer);
}
