// A whole picture from the game's resources by path (table background,
// currency pictures). The renderer loads it; the widget holds the path.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/toolkit/Widget.h"

namespace engine::ui {

class Texture : public Widget {
public:
    static constexpr std::uint32_t COMPONENT_KIND = ComponentKind::TEXTURE;
    using ComponentKindOwner = Texture;
    Texture() { addKind(COMPONENT_KIND); }

    // Natural pixel size of a texture path, or none when there is no such picture.
    // The renderer installs one; without it no texture is known.
    using SizeLookup = std::function<std::optional<Vec2>(std::string_view path)>;

    const std::string& texturePath() const { return path_; }
    void setTexturePath(std::string path);
    // Whether the current path names a picture the renderer can draw.
    bool hasTexture() const { return textureSize(path_).has_value(); }

    // Size from the picture; unchanged when it is unknown.
    void makePixelPerfect() override;

    static void setSizeLookup(SizeLookup lookup);
    static std::optional<Vec2> textureSize(std::string_view path);

private:
    std::string path_;
};

}  // namespace engine::ui
