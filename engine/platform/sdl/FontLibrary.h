// The game's fonts through SDL_ttf: opens each face once per pixel size, measures text and
// renders it to coverage pictures for the start-up art and white surfaces for the screen.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/render/ArtCanvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextRasterizer.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine {

class FontLibrary : public TextRasterizer {
public:
    // `fontDirectory` holds game.ttf (bold), game-regular.ttf and card.ttf; a missing face
    // falls back to game.ttf, and a missing game.ttf is logged and leaves text undrawn.
    explicit FontLibrary(std::string fontDirectory);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ready() const { return ready_; }

    // Width and height in pixels of one line of text.
    std::pair<int, int> measure(std::string_view text, FontFace face, int sizePixels) override;

    // The text as coverage (empty mask when it cannot be drawn). `outlinePixels` > 0 renders
    // the outline of the glyphs grown by that many pixels instead.
    AlphaMask renderMask(std::string_view text, FontFace face, int sizePixels, int outlinePixels = 0) override;

    // The text in white with its coverage as alpha, for tinting on screen; the caller frees it.
    SDL_Surface* renderSurface(std::string_view text, FontFace face, int sizePixels, int outlinePixels = 0);

    // The folder the game's fonts are read from, found beside the executable or in the build.
    static std::string defaultDirectory();

private:
    _TTF_Font* font(FontFace face, int sizePixels, int outlinePixels);
    std::string pathOf(FontFace face) const;

    std::string directory_;
    bool ready_ = false;
    bool initialisedTtf_ = false;
    std::map<std::tuple<int, int, int>, _TTF_Font*> fonts_;
};

}  // namespace engine
