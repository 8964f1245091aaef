/*
 * Turns UTF-8 text into pixel sizes and 8-bit coverage masks with stb_truetype, reading each font
 * file when it is first needed and keeping the parsed face. Measuring and rendering share one
 * layout step and the same size formulas, so a measured box matches the mask before any outline.
 * Rendering then adds cached glyph bitmaps into the mask and dilates it when an outline is wanted.
 * Characters missing from a face are looked up in a fallback face, and those still missing raise a
 * counter and name a file to the callback. Failed loads are remembered too, so
 * forgetMissingFaces() has to run before newly arrived files are seen.
 */
#include "engine/platform/web/WebFonts.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "base/Log.h"
#include "base/Utf8.h"

namespace engine {

// A parsed font file. Entries with ok false are kept in faces_ as well, as a record that the file
// was tried.
struct WebFonts::Face {
    // stbtt_InitFont keeps a pointer into these bytes instead of copying them, so they must be
    // filled before info is set up and must not be resized or freed while info is in use.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0;   // font units, above the baseline
    int descent = 0;  // font units, below the baseline (negative)
    bool ok = false;
};

namespace {

}  // namespace

// Where each glyph's pen starts, in pixels from the line's left edge, the face it is set in
// (the fallback for characters the face lacks), and the line's width.
struct WebFonts::Layout {
    // glyphs, fromFallback and penX run in parallel, one entry per decoded character. A glyph
    // index means something only together with its fromFallback flag, because the two fonts number
    // their glyphs separately.
    std::vector<int> glyphs;
    std::vector<bool> fromFallback;
    std::vector<float> penX;
    float width = 0;
    bool lacking = false;  // a character neither the face nor its fallback has
};

WebFonts::Layout WebFonts::layOut(Face& primary, Face* fallback, int sizePixels, std::string_view text) {
    Layout layout;
    const float scale = stbtt_ScaleForMappingEmToPixels(&primary.info, static_cast<float>(sizePixels));
    // The fallback gets its own scale because fonts differ in units per em; sharing one scale
    // would set its characters at another size.
    const float fallbackScale =
        fallback ? stbtt_ScaleForMappingEmToPixels(&fallback->info, static_cast<float>(sizePixels)) : 0.0f;
    float pen = 0;
    int previous = 0;
    for (char32_t code : base::decodeUtf8(text)) {
        int glyph = stbtt_FindGlyphIndex(&primary.info, static_cast<int>(code));
        // Glyph 0 is the font's missing-character glyph. The fallback is taken only when it really
        // has the character, and ASCII stays in the primary face even when absent there.
        const bool other = glyph == 0 && code >= 0x80 && fallback &&
                           stbtt_FindGlyphIndex(&fallback->info, static_cast<int>(code)) != 0;
        const stbtt_fontinfo& info = other ? fallback->info : primary.info;
        const float s = other ? fallbackScale : scale;
        if (other) glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(code));
        // Reached with glyph 0 only when both fonts lack the character; the primary's
        // missing-character glyph is then laid out in its place.
        if (glyph == 0 && code >= 0x80) layout.lacking = true;
        // Whole pixels, as a hinting font renderer advances (the desktop's fonts are hinted),
        // so a line is as wide in both builds.
        if (previous && !other) pen += std::round(s * stbtt_GetGlyphKernAdvance(&info, previous, glyph));
        int advance = 0;
        int bearing = 0;
        // Only the advance is used here. The left bearing is already part of the bitmap box that
        // glyph() asks for, so adding it to the pen would count it twice.
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        layout.glyphs.push_back(glyph);
        layout.fromFallback.push_back(other);
        layout.penX.push_back(pen);
        pen += std::round(s * advance);
        // Zero after a fallback glyph stops the next character from being kerned against an index
        // that belongs to another font.
        previous = other ? 0 : glyph;
    }
    layout.width = pen;
    return layout;
}

namespace {

// The whole file, read in one piece; empty when it cannot be read.
std::vector<unsigned char> fileBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return bytes;
    // The stream was opened at its end, so its position is the file's size. A failed query gives
    // -1, which the next check treats like an empty file.
    const std::streamoff size = in.tellg();
    if (size <= 0) return bytes;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    // A short read leaves nothing rather than half a font, so the callers handle it as a file that
    // is not there.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
    return bytes;
}

// Grows coverage by `radius` pixels: each pixel takes the strongest coverage within a disc
// around it, softened at the disc's rim so the outline keeps a smooth edge. The disc's inside
// (taps of full weight) is a span of each row around the pixel, taken from running row maxima;
// only the rim's taps are weighed one by one.
AlphaMask dilate(const AlphaMask& source, int radius) {
    // The result is larger by `radius` on every side: source pixel (0, 0) lands at (radius,
    // radius), and whoever places the mask has to allow for that shift.
    AlphaMask out;
    out.width = source.width + 2 * radius;
    out.height = source.height + 2 * radius;
    const std::size_t cells = static_cast<std::size_t>(out.width) * out.height;
    // Taps reach `reach` pixels from the output pixel, which lies up to `radius` outside the
    // source: the source is copied with `border` empty pixels on every side, so no tap reads
    // outside it.
    const int reach = radius + 1;
    const int border = radius + reach;
    const int pw = source.width + 2 * border;
    const int ph = source.height + 2 * border;
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(pw) * ph, 0);
    for (int y = 0; y < source.height; ++y)
        std::copy_n(source.alpha.begin() + static_cast<std::ptrdiff_t>(y) * source.width, source.width,
                    padded.begin() + static_cast<std::ptrdiff_t>(y + border) * pw + border);

    // Per row offset: the half width of the full-weight span (-1: none), and the rim's taps.
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> rim;
    std::vector<int> span(static_cast<std::size_t>(2 * reach + 1), -1);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // Full weight up to radius - 0.5, falling to nothing at radius + 0.5. For radius 2, a
            // tap at distance 1.41 weighs 1, one at 2 weighs 0.5, one at 2.24 about 0.26, and one
            // at 2.83 nothing.
            const float weight = std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);
            if (weight >= 1.0f)
                span[static_cast<std::size_t>(dy + reach)] =
                    std::max(span[static_cast<std::size_t>(dy + reach)], std::abs(dx));
            else if (weight > 0)
                rim.push_back({dx, dy, weight});
        }
    }

    // rows[k]: the strongest coverage within k pixels to either side on the same row.
    const int widest = *std::max_element(span.begin(), span.end());
    // Sized once before the loop, because references to two of its elements are held while each
    // level is built. With radius 2 the widest span is 1, so there are two levels.
    std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(std::max(0, widest) + 1));
    rows[0] = padded;
    for (int k = 1; k <= widest; ++k) {
        const std::vector<std::uint8_t>& narrower = rows[static_cast<std::size_t>(k - 1)];
        std::vector<std::uint8_t>& wider = rows[static_cast<std::size_t>(k)];
        wider.resize(narrower.size());
        for (int y = 0; y < ph; ++y) {
            const std::uint8_t* in = narrower.data() + static_cast<std::size_t>(y) * pw;
            std::uint8_t* to = wider.data() + static_cast<std::size_t>(y) * pw;
            to[0] = std::max(in[0], in[1]);
            // A maximum over three neighbours of the previous level widens its reach by one pixel
            // per side, so level k costs one pass however wide the span is.
            for (int x = 1; x < pw - 1; ++x) to[x] = std::max({in[x - 1], in[x], in[x + 1]});
            to[pw - 1] = std::max(in[pw - 2], in[pw - 1]);
        }
    }

    // Output pixel (x, y) is centred on padded pixel (x + reach, y + reach).
    std::vector<float> best(cells, 0.0f);
    for (int dy = -reach; dy <= reach; ++dy) {
        const int k = span[static_cast<std::size_t>(dy + reach)];
        if (k < 0) continue;
        const std::vector<std::uint8_t>& level = rows[static_cast<std::size_t>(k)];
        for (int y = 0; y < out.height; ++y) {
            // The furthest read is column out.width - 1 + 2 * reach, which equals pw - 1, so the
            // border is exactly wide enough; shrinking it would read past a row.
            const std::uint8_t* in = level.data() + static_cast<std::size_t>(y + reach + dy) * pw + reach;
            float* to = best.data() + static_cast<std::size_t>(y) * out.width;
            for (int x = 0; x < out.width; ++x) to[x] = std::max(to[x], static_cast<float>(in[x]));
        }
    }
    for (const Tap& tap : rim) {
        for (int y = 0; y < out.height; ++y) {
            const std::uint8_t* in =
                padded.data() + static_cast<std::size_t>(y + reach + tap.dy) * pw + reach + tap.dx;
            float* to = best.data() + static_cast<std::size_t>(y) * out.width;
            for (int x = 0; x < out.width; ++x) to[x] = std::max(to[x], in[x] * tap.weight);
        }
    }
    out.alpha.resize(cells);
    // Coverage is at most 255 and no weight exceeds 1, so the rounded maximum fits a byte.
    for (std::size_t i = 0; i < cells; ++i) out.alpha[i] = static_cast<std::uint8_t>(std::lround(best[i]));
    return out;
}

}  // namespace

// Only the bold face is loaded here; the others are read when a text first asks for them.
WebFonts::WebFonts(std::string fontDirectory) : directory_(std::move(fontDirectory)) {
    ready_ = face(FontFace::Bold) != nullptr;
    if (!ready_) base::Log::error("WebFonts :: no font at " + directory_ + "/game.ttf");
}

WebFonts::~WebFonts() = default;

void WebFonts::forgetMissingFaces() {
    std::erase_if(faces_, [](const auto& entry) { return !entry.second->ok; });
    glyphs_.clear();
    asked_.clear();
}

void WebFonts::want(const std::string& file) {
    // The callback is tested first, so a name needed while none is set is not marked as asked.
    if (wanted_ && asked_.insert(file).second) wanted_(file);
}

void WebFonts::lacked(FontFace which) {
    ++standIns_;
    want(which == FontFace::Regular ? "cjk-regular.otf" : "cjk.otf");
}

// Regular tries its own fallback file and then shares the one used by Bold and Card. The recursion
// ends there, since Bold does not take that branch.
WebFonts::Face* WebFonts::fallbackOf(FontFace which) {
    Face* found = loaded(which == FontFace::Regular ? FALLBACK_REGULAR_KEY : FALLBACK_KEY,
                         which == FontFace::Regular ? "cjk-regular.otf" : "cjk.otf");
    if (!found && which == FontFace::Regular) return fallbackOf(FontFace::Bold);
    return found;
}

// Reads a fallback file at most once per key until failures are forgotten; a null answer means it
// is absent or could not be parsed.
WebFonts::Face* WebFonts::loaded(int key, const char* file) {
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second->ok ? found->second.get() : nullptr;
    auto made = std::make_unique<Face>();
    made->bytes = fileBytes(directory_ + "/" + file);
    if (!made->bytes.empty() &&
        stbtt_InitFont(&made->info, made->bytes.data(), stbtt_GetFontOffsetForIndex(made->bytes.data(), 0))) {
        int lineGap = 0;
        stbtt_GetFontVMetrics(&made->info, &made->ascent, &made->descent, &lineGap);
        made->ok = true;
    }
    // Taken before the move below; moving the unique_ptr does not move the Face, so the pointer
    // stays good.
    Face* result = made->ok ? made.get() : nullptr;
    faces_[key] = std::move(made);
    return result;
}

WebFonts::Face* WebFonts::face(FontFace which) {
    const int key = static_cast<int>(which);
    auto found = faces_.find(key);
    if (found != faces_.end()) {
        if (found->second->ok) return found->second.get();
        ++standIns_;
        return face(FontFace::Bold);
    }
    const char* file = which == FontFace::Regular ? "game-regular.ttf" : which == FontFace::Card ? "card.ttf" : "game.ttf";
    auto loaded = std::make_unique<Face>();
    loaded->bytes = fileBytes(directory_ + "/" + file);
    if (!loaded->bytes.empty() &&
        stbtt_InitFont(&loaded->info, loaded->bytes.data(), stbtt_GetFontOffsetForIndex(loaded->bytes.data(), 0))) {
        int lineGap = 0;
        stbtt_GetFontVMetrics(&loaded->info, &loaded->ascent, &loaded->descent, &lineGap);
        loaded->ok = true;
    }
    Face* result = loaded.get();
    faces_[key] = std::move(loaded);
    if (result->ok) return result;
    ++standIns_;
    want(file);
    return which == FontFace::Bold ? nullptr : face(FontFace::Bold);
}

std::pair<int, int> WebFonts::measure(std::string_view text, FontFace which, int sizePixels) {
    Face* f = face(which);
    if (!f) return {0, 0};
    sizePixels = std::clamp(sizePixels, 4, 400);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(sizePixels));
    const int height = static_cast<int>(std::ceil((f->ascent - f->descent) * scale));
    // Empty text still has the line's height, so a caller can reserve the row.
    if (text.empty()) return {0, height};
    const Layout layout = layOut(*f, fallbackOf(which), sizePixels, text);
    if (layout.lacking) lacked(which);
    // The small slack keeps a width just above a whole number, such as 57.001, from gaining a
    // pixel column. renderMask uses the same expression.
    return {static_cast<int>(std::ceil(layout.width - 0.01f)), height};
}

// The returned reference lasts only until the next call, which may empty a full cache; finish with
// one glyph before asking for another. faceKey must match f, as it alone tells the fonts apart in
// the key.
const WebFonts::Glyph& WebFonts::glyph(Face& f, int faceKey, int glyphIndex, int sizePixels, float scale, int phase) {
    const auto key = std::make_tuple(faceKey, sizePixels, glyphIndex, phase);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    if (glyphs_.size() >= GLYPH_CACHE_LIMIT) glyphs_.clear();
    Glyph g;
    // Phases 0 to 3 shift the outline right by 0, 0.25, 0.5 or 0.75 pixel before it is rasterised.
    const float shiftX = phase / 4.0f;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&f.info, glyphIndex, scale, scale, shiftX, 0, &x0, &y0, &x1, &y1);
    g.left = x0;
    g.top = y0;
    g.width = std::max(0, x1 - x0);
    g.height = std::max(0, y1 - y0);
    // Glyphs without ink, such as a space, are cached with no coverage, and renderMask skips them.
    if (g.width > 0 && g.height > 0) {
        g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
        stbtt_MakeGlyphBitmapSubpixel(&f.info, g.coverage.data(), g.width, g.height, g.width, scale, scale, shiftX, 0,
                                      glyphIndex);
    }
    return glyphs_.emplace(key, std::move(g)).first->second;
}

// Returns an empty mask for empty text. With an outline, the mask is 2 * outlinePixels wider and
// higher than what measure() gives.
AlphaMask WebFonts::renderMask(std::string_view text, FontFace which, int sizePixels, int outlinePixels) {
    AlphaMask mask;
    Face* f = face(which);
    if (!f || text.empty()) return mask;
    sizePixels = std::clamp(sizePixels, 4, 400);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(sizePixels));
    Face* fallback = fallbackOf(which);
    const float fallbackScale =
        fallback ? stbtt_ScaleForMappingEmToPixels(&fallback->info, static_cast<float>(sizePixels)) : 0.0f;
    const Layout layout = layOut(*f, fallback, sizePixels, text);
    if (layout.lacking) lacked(which);
    // Rounded up so that glyph rows fall on whole pixels. An ascent of 1900 and a descent of -500
    // at scale 0.01 give baseline 19 and height 24.
    const float baseline = std::ceil(f->ascent * scale);
    mask.width = std::max(1, static_cast<int>(std::ceil(layout.width - 0.01f)));
    mask.height = std::max(1, static_cast<int>(std::ceil((f->ascent - f->descent) * scale)));
    mask.alpha.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
    const int faceKey = static_cast<int>(which);
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        // The pen's fraction of a pixel, to the nearest quarter.
        const float pen = std::floor(layout.penX[i] * 4.0f + 0.5f) / 4.0f;
        const int phase = static_cast<int>((pen - std::floor(pen)) * 4.0f + 0.5f) & 3;
        const bool other = layout.fromFallback[i];
        const Glyph& g = other ? glyph(*fallback, which == FontFace::Regular ? FALLBACK_REGULAR_KEY : FALLBACK_KEY,
                                       layout.glyphs[i], sizePixels, fallbackScale, phase)
                               : glyph(*f, faceKey, layout.glyphs[i], sizePixels, scale, phase);
        const int w = g.width;
        const int h = g.height;
        if (w <= 0 || h <= 0) continue;
        const std::vector<unsigned char>& glyphPixels = g.coverage;
        const int left = static_cast<int>(std::floor(pen)) + g.left;
        // g.top counts downwards from the baseline and is negative for ink above it: baseline 19
        // and top -14 start the glyph at row 5.
        const int top = static_cast<int>(baseline) + g.top;
        for (int y = 0; y < h; ++y) {
            const int ty = top + y;
            if (ty < 0 || ty >= mask.height) continue;
            for (int x = 0; x < w; ++x) {
                const int tx = left + x;
                // Ink hanging over the line's edges, as a slanted glyph or a negative bearing can
                // cause, is cut off here instead of widening the mask.
                if (tx < 0 || tx >= mask.width) continue;
                std::uint8_t& cell = mask.alpha[static_cast<std::size_t>(ty) * mask.width + tx];
                // Overlapping glyphs add their coverage, as a font renderer's one pass would.
                cell = static_cast<std::uint8_t>(std::min(255, cell + glyphPixels[static_cast<std::size_t>(y) * w + x]));
            }
        }
    }
    if (outlinePixels > 0) return dilate(mask, outlinePixels);
    return mask;
}

}  // namespace engine
