// The game's fonts through SDL_ttf: opens each face once per pixel size (the sizes drawn
// lately: a label whose size animates would otherwise open one a frame), measures text and
// renders it to coverage pictures for the start-up art and white surfaces for the screen.
// Characters a face lacks are set in the fallback face beside it (cjk.otf, cjk-regular.otf),
// on the same baseline.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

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

    // The characters of `text` that neither the face nor its fallback can draw (line
    // breaks and other control characters aside), as UTF-8.
    std::string missingCharacters(std::string_view text, FontFace face);

    // How many faces are open now (one per face, pixel size and outline drawn lately).
    std::size_t openFaces() const { return fonts_.size(); }

    // The folder the game's fonts are read from, found beside the executable or in the build.
    static std::string defaultDirectory();

private:
    // A stretch of text set in one font.
    struct Run {
        _TTF_Font* font = nullptr;
        std::string text;
    };
    _TTF_Font* font(FontFace face, int sizePixels, int outlinePixels, bool fallback = false);
    // Closes the faces used longest ago once more are open than the bound; called before a
    // call takes its faces, so none it holds is closed under it.
    void closeOldFaces();
    std::string pathOf(FontFace face, bool fallback) const;
    std::vector<Run> runsOf(std::string_view text, FontFace face, int sizePixels, int outlinePixels);

    std::string directory_;
    bool ready_ = false;
    bool initialisedTtf_ = false;
    struct OpenFace {
        _TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::tuple<int, int, int, bool>, OpenFace> fonts_;
    std::uint64_t uses_ = 0;
};

}  // namespace engine
