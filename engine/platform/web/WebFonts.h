// The game's fonts in the browser through stb_truetype: the same font files the desktop
// build draws with (characters a face lacks set in the fallback face, cjk.otf), measured and rasterised to coverage for the start-up art and for the
// text the canvas draws each frame. Sizes are em sizes in pixels, as the desktop's fonts
// take them, so a label is as wide in both builds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/ArtCanvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class WebFonts : public TextRasterizer {
public:
    // `fontDirectory` holds game.ttf (bold), game-regular.ttf and card.ttf; a missing face
    // falls back to game.ttf, and a missing game.ttf is logged and leaves text undrawn.
    explicit WebFonts(std::string fontDirectory);
    ~WebFonts() override;
    WebFonts(const WebFonts&) = delete;
    WebFonts& operator=(const WebFonts&) = delete;

    bool ready() const { return ready_; }
    // Font files may arrive after the start (the page fetches the faces the first frame does
    // not need): faces not found yet are looked for again, and no glyph set in a stand-in is kept.
    void forgetMissingFaces();
    // How many texts so far were set without a face they need (a character neither the face nor
    // its fallback has, a face standing in for one not there): what was painted meanwhile may
    // read otherwise once the file arrives.
    std::uint64_t standIns() const { return standIns_; }
    // Told the name of a font file the text needed and the folder lacks (a face asked for, the
    // fallback a character needs), once until the next forgetMissingFaces(): the page fetches it.
    void onWanted(std::function<void(const std::string& file)> wanted) { wanted_ = std::move(wanted); }

    std::pair<int, int> measure(std::string_view text, FontFace face, int sizePixels) override;
    AlphaMask renderMask(std::string_view text, FontFace face, int sizePixels, int outlinePixels = 0) override;

private:
    struct Face;
    struct Layout;
    // Keys of the fallback faces among the faces (after the FontFace values).
    static constexpr int FALLBACK_KEY = 100;
    static constexpr int FALLBACK_REGULAR_KEY = 101;
    Face* loaded(int key, const char* file);
    Face* fallbackOf(FontFace which);
    static Layout layOut(Face& primary, Face* fallback, int sizePixels, std::string_view text);
    // One glyph's coverage at one size and a quarter-pixel horizontal phase: labels that
    // count up make new lines every frame out of the same few glyphs.
    struct Glyph {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<unsigned char> coverage;
    };
    Face* face(FontFace which);
    const Glyph& glyph(Face& face, int faceKey, int glyphIndex, int sizePixels, float scale, int phase);

    static constexpr std::size_t GLYPH_CACHE_LIMIT = 8192;

    std::string directory_;
    bool ready_ = false;
    std::map<int, std::unique_ptr<Face>> faces_;
    std::map<std::tuple<int, int, int, int>, Glyph> glyphs_;
    std::uint64_t standIns_ = 0;
    std::function<void(const std::string&)> wanted_;
    std::set<std::string> asked_;
    void want(const std::string& file);
    // A text had a character neither its face nor the fallback has.
    void lacked(FontFace which);
};

}  // namespace engine
