/*
 * Stores a picture path and asks one process-wide lookup function for its natural size, which
 * drives both pixel-perfect sizing and the check that the picture exists.
 */
#include "engine/toolkit/Texture.h"

namespace engine::ui {

namespace {

Texture::SizeLookup& lookup() {
    static Texture::SizeLookup installed;
    return installed;
}

}  // namespace

void Texture::setTexturePath(std::string path) {
    if (path == path_) return;
    path_ = std::move(path);
    markChanged();
}

void Texture::makePixelPerfect() {
    if (std::optional<Vec2> size = textureSize(path_)) setSize(size->x, size->y);
}

void Texture::setSizeLookup(SizeLookup installed) { lookup() = std::move(installed); }

std::optional<Vec2> Texture::textureSize(std::string_view path) {
    // Calling an empty std::function would throw, so a missing lookup counts as an unknown
    // picture.
    if (!lookup() || path.empty()) return std::nullopt;
    return lookup()(path);
}

}  // namespace engine::ui
