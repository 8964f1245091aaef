// What painting pictures needs of a back end's fonts: the size of a line of text and its
// coverage, so that art painted at start-up can carry text without knowing the platform.
#pragma once

#include <string_view>
#include <utility>

#include "engine/render/ArtCanvas.h"
#include "engine/render/DrawList.h"

namespace engine {

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    // Width and height in pixels of one line of text.
    virtual std::pair<int, int> measure(std::string_view text, FontFace face, int sizePixels) = 0;
    // The text as coverage (empty mask when it cannot be drawn). `outlinePixels` > 0 renders
    // the outline of the glyphs grown by that many pixels instead.
    virtual AlphaMask renderMask(std::string_view text, FontFace face, int sizePixels, int outlinePixels = 0) = 0;
};

}  // namespace engine
