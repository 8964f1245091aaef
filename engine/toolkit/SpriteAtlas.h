// What the UI knows of an atlas: its sprites' names (in atlas order), natural
// sizes and slice borders, without pixels. The drawing back end fills one per
// atlas it builds; sprites and the game ask them for names and sizes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct AtlasSprite {
    std::string name;
    int width = 0;   // natural size in pixels
    int height = 0;
    // Borders kept unstretched when the sprite is drawn sliced (left, bottom, right, top).
    int borderLeft = 0;
    int borderBottom = 0;
    int borderRight = 0;
    int borderTop = 0;
};

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Adds a sprite, or replaces the one of the same name keeping its place in the order.
    void add(AtlasSprite sprite);
    const AtlasSprite* sprite(std::string_view spriteName) const;
    bool has(std::string_view spriteName) const { return sprite(spriteName) != nullptr; }
    const std::vector<AtlasSprite>& sprites() const { return sprites_; }
    std::vector<std::string> spriteNames() const;

    // The process-wide atlases by name. `define` returns the existing atlas of that
    // name or a new empty one; `find` returns nullptr for an unknown name.
    static SpriteAtlas& define(const std::string& name);
    static SpriteAtlas* find(std::string_view name);
    static void removeAll();  // tests start from none

private:
    std::string name_;
    std::vector<AtlasSprite> sprites_;
};

}  // namespace engine::ui
