/*
 * Keeps the size at 1 by 1 pixel or more and calls the resize listeners, in the order they were
 * added, when a dimension really changes.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

void Screen::setSize(int width, int height) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // Walking the copy means a listener removed during this round is still called in it.
    auto listeners = listeners_;  // a listener may add or remove listeners
    for (auto& [id, listener] : listeners) listener(width_, height_);
}

int Screen::addResizeListener(ResizeListener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Screen::removeResizeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
