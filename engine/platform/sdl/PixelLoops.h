// The loops a software frame is composed with: fills, pictures blended in a tint at their own
// size, stretched or turned, and text coverage blended in a colour. Pixels are 32-bit words with
// blue in the lowest byte and alpha (or nothing) in the highest, ARGB8888 and XRGB8888 alike, in
// straight alpha. Each loop runs over whole rows in integer arithmetic, four pixels at a time in
// SSE2 registers where the processor has them and one at a time with the same sums elsewhere and
// at a row's end, and every result is a function of the command alone: a pixel comes out the
// same whether the picture is drawn whole, clipped, or from a copy.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PixelBox.h"

namespace engine::pixels {

// Rows of 32-bit pixels; `pitch` counts pixels from one row to the next.
struct Plane {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;

    std::uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
    PixelBox box() const { return PixelBox{0, 0, width, height}; }
};

// A rectangle of a picture, in the picture's pixels.
struct SourceRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The box (cut to the plane) painted in `color`, blended by its alpha.
void fill(const Plane& target, const PixelBox& box, Rgba color);

// The picture's rectangle `from`, stretched over `place` (bilinear, pixel centres matched), is
// drawn in the part `visible` of `place`, each pixel multiplied by `tint` and blended by its
// alpha; copied as it is when `opaque` (every source pixel opaque) and the tint is plain white.
void picture(const Plane& target, const PixelBox& place, const PixelBox& visible, const Plane& source,
             const SourceRect& from, Rgba tint, bool opaque);

// The stretched picture of `picture` written into `out` (of the place's size), unblended: a
// copy from which picture() at that size draws exactly the same pixels.
void stretchInto(const Plane& out, const Plane& source, const SourceRect& from);

// Where a picture goes when it is turned: the rectangle (x, y, w, h) in output pixels, before
// the turn, turned clockwise by `degrees` about its centre, the picture mirrored across its
// upright middle first when `mirrored`.
struct Turn {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    float degrees = 0;
    bool mirrored = false;
};

// The output pixels turnedPicture() may write: the turned rectangle, half a source pixel wider
// all round for the mixing at its edges.
PixelBox turnedBounds(const Turn& turn, const SourceRect& from);

// The picture's rectangle `from` drawn over `turn` in the part `visible`, each pixel multiplied
// by `tint` and blended by its alpha. Every output pixel's centre is taken back into the picture
// and the four source pixels around it are mixed; beyond the picture's edge they are empty (of
// the edge's colour), so the turned edge is smooth. A pixel depends on the command alone.
void turnedPicture(const Plane& target, const PixelBox& visible, const Plane& source, const SourceRect& from,
                   const Turn& turn, Rgba tint);

// Coverage (one byte a pixel, `width` a row) placed with its top-left corner at `place`, drawn
// in `color` in the part `visible`.
void coverage(const Plane& target, int placeX, int placeY, const std::uint8_t* mask, int maskWidth, int maskHeight,
              const PixelBox& visible, Rgba color);

// A source pixel multiplied by a tint, as picture() multiplies it, as a colour to fill with.
Rgba tinted(std::uint32_t pixel, Rgba tint);

// The colour every pixel of the rectangle has, when they all have one.
bool uniform(const Plane& source, const SourceRect& from, std::uint32_t& colour);

}  // namespace engine::pixels
