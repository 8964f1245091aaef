// What the engine needs from a drawing back end: sprite and text metrics for layout, drawing a
// frame's list, and an off-screen picture of a list for screenshots. Free of any platform
// include so that engine code and a second back end can use it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A plain picture: straight-alpha R, G, B, A bytes, row after row.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The sprite's size in atlas pixels, or nothing when the atlas has no such sprite.
    virtual std::optional<PixelSize> spriteSize(std::string_view atlas, std::string_view sprite) = 0;
    // Every sprite of an atlas in atlas order (empty for an unknown atlas).
    virtual std::vector<std::string> spriteNames(std::string_view atlas) = 0;
    // The size of one line of text in pixels.
    virtual PixelSize measureText(std::string_view text, FontFace face, float sizePixels) = 0;

    // The size of the drawing in logical pixels, whatever the output's size.
    virtual PixelSize logicalSize() const = 0;
    // Paints every atlas not painted yet (the art is painted one atlas at a time at start-up).
    virtual void loadAllArt() = 0;
    // The atlases painted so far, in the order they were painted.
    virtual const std::vector<std::unique_ptr<Atlas>>& atlases() const = 0;

    // Draws the list to the screen and shows it.
    virtual void drawFrame(const DrawList& list) = 0;
    // Draws the list off-screen at the given size, without touching the screen.
    virtual RgbaImage drawOffscreen(const DrawList& list, int width, int height) = 0;
};

}  // namespace engine
