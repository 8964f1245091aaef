/*
 * Turns text into sizes, SDL surfaces or alpha masks, working one line at a time. The public text
 * calls first trim the cache of open fonts, then fetch fonts through font(), which opens a file on
 * a miss and stamps each use with a rising counter. runsOf() cuts the text into stretches by font;
 * measure() adds up their widths, while renderSurface() draws them and joins the pictures.
 * renderMask() keeps just the alpha of that surface. Trimming has to come before fetching, because
 * the font pointers held during a call belong to the cache.
 */
#include "engine/platform/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "base/Utf8.h"

namespace engine {

FontLibrary::FontLibrary(std::string fontDirectory) : directory_(std::move(fontDirectory)) {
    // SDL_ttf may already be running for another user; initialisedTtf_ records that this object
    // started it, so the destructor leaves a foreign start alone.
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            base::Log::error(std::string("FontLibrary :: cannot start the font renderer: ") + TTF_GetError());
            return;
        }
        initialisedTtf_ = true;
    }
    std::error_code ignored;
    ready_ = std::filesystem::exists(directory_ + "/game.ttf", ignored);
    if (!ready_) base::Log::error("FontLibrary :: no font at " + directory_ + "/game.ttf");
}

// Fonts are closed before TTF_Quit, since SDL_ttf must still be running when they are released.
// Entries for files that failed to open hold null and are skipped.
FontLibrary::~FontLibrary() {
    for (auto& [key, face] : fonts_) {
        if (face.font) TTF_CloseFont(face.font);
    }
    if (initialisedTtf_) TTF_Quit();
}

std::string FontLibrary::defaultDirectory() {
    std::error_code ignored;
    if (char* base = SDL_GetBasePath()) {
        // SDL_GetBasePath ends its result with a separator, so none is added here; the string is
        // the caller's to free.
        std::string beside = std::string(base) + "data/fonts";
        SDL_free(base);
        if (std::filesystem::exists(beside + "/game.ttf", ignored)) return beside;
    }
#ifdef BACCARAT_BUILD_DATA_DIR
    return std::string(BACCARAT_BUILD_DATA_DIR) + "/fonts";
#else
    return "data/fonts";
#endif
}

// Picks the file by face, then drops to the general file of the same kind if it is absent. With
// game-regular.ttf missing, Regular gives game.ttf; Card with fallback gives cjk.otf. An empty
// result means there is no fallback font at all, while a primary path is returned even if absent.
std::string FontLibrary::pathOf(FontFace face, bool fallback) const {
    const char* file = fallback ? "cjk.otf" : "game.ttf";
    if (face == FontFace::Regular) file = fallback ? "cjk-regular.otf" : "game-regular.ttf";
    if (face == FontFace::Card && !fallback) file = "card.ttf";
    std::string path = directory_ + "/" + file;
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) path = directory_ + (fallback ? "/cjk.otf" : "/game.ttf");
    if (fallback && !std::filesystem::exists(path, ignored)) return {};
    return path;
}

TTF_Font* FontLibrary::font(FontFace face, int sizePixels, int outlinePixels, bool fallback) {
    if (!ready_) return nullptr;
    sizePixels = std::clamp(sizePixels, 4, 400);
    // The key uses the clamped size, so requests for 2 and 4 pixels share one entry.
    auto key = std::make_tuple(static_cast<int>(face), sizePixels, outlinePixels, fallback);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        found->second.lastUsed = ++uses_;
        return found->second.font;
    }
    const std::string path = pathOf(face, fallback);
    TTF_Font* opened = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), sizePixels);
    if (!opened) {
        if (!path.empty()) base::Log::error(std::string("FontLibrary :: cannot open font: ") + TTF_GetError());
    } else {
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        // The outline is a setting of the opened font, not of a single drawing, hence its place in
        // the key.
        if (outlinePixels > 0) TTF_SetFontOutline(opened, outlinePixels);
    }
    // A failed open is stored as null too, so later requests neither retry the file nor log again
    // until the entry is trimmed.
    fonts_[key] = OpenFace{opened, ++uses_};
    return opened;
}

namespace {
// Faces kept open: every size the screen shows at once, with room to spare.
constexpr std::size_t MAX_OPEN_FACES = 48;
}  // namespace

// Trims down to three quarters of the bound, so the sort isn't repeated at each new size: at 49
// entries it closes the 13 oldest and leaves 36.
void FontLibrary::closeOldFaces() {
    if (fonts_.size() <= MAX_OPEN_FACES) return;
    std::vector<std::pair<std::uint64_t, std::tuple<int, int, int, bool>>> byAge;
    byAge.reserve(fonts_.size());
    for (const auto& [key, face] : fonts_) byAge.emplace_back(face.lastUsed, key);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, key] : byAge) {
        if (fonts_.size() <= MAX_OPEN_FACES * 3 / 4) break;
        auto it = fonts_.find(key);
        if (it->second.font) TTF_CloseFont(it->second.font);
        fonts_.erase(it);
    }
}

std::vector<FontLibrary::Run> FontLibrary::runsOf(std::string_view text, FontFace face, int sizePixels,
                                                  int outlinePixels) {
    std::vector<Run> runs;
    TTF_Font* primary = font(face, sizePixels, outlinePixels);
    if (!primary) return runs;
    TTF_Font* fallback = nullptr;
    bool fallbackTried = false;
    for (char32_t c : base::decodeUtf8(text)) {
        TTF_Font* chosen = primary;
        // ASCII skips the lookup and stays in the primary font, as does a character that neither
        // font has. The fallback is requested at most once per call, and not at all for text the
        // primary covers.
        if (c >= 0x80 && !TTF_GlyphIsProvided32(primary, c)) {
            if (!fallbackTried) {
                fallback = font(face, sizePixels, outlinePixels, true);
                fallbackTried = true;
            }
            if (fallback && TTF_GlyphIsProvided32(fallback, c)) chosen = fallback;
        }
        if (runs.empty() || runs.back().font != chosen) runs.push_back(Run{chosen, {}});
        runs.back().text += base::encodeUtf8(c);
    }
    return runs;
}

std::string FontLibrary::missingCharacters(std::string_view text, FontFace face) {
    closeOldFaces();
    std::string missing;
    // Any size would do for asking which glyphs a font has. Without usable fonts, all printable
    // characters are reported, repeats included.
    TTF_Font* primary = font(face, 24, 0);
    TTF_Font* fallback = font(face, 24, 0, true);
    for (char32_t c : base::decodeUtf8(text)) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
        const bool drawn = (primary && TTF_GlyphIsProvided32(primary, c)) || (fallback && TTF_GlyphIsProvided32(fallback, c));
        if (!drawn) missing += base::encodeUtf8(c);
    }
    return missing;
}

std::pair<int, int> FontLibrary::measure(std::string_view text, FontFace face, int sizePixels) {
    closeOldFaces();
    TTF_Font* f = font(face, sizePixels, 0);
    if (!f) return {0, 0};
    // The height comes from the primary font alone, so empty text still has a line height and
    // fallback characters don't change it.
    const int height = TTF_FontHeight(f);
    int width = 0;
    for (const Run& run : runsOf(text, face, sizePixels, 0)) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h);
        width += w;
    }
    return {width, height};
}

SDL_Surface* FontLibrary::renderSurface(std::string_view text, FontFace face, int sizePixels,
                                        int outlinePixels) {
    if (text.empty()) return nullptr;
    closeOldFaces();
    TTF_Font* f = font(face, sizePixels, outlinePixels);
    if (!f) return nullptr;
    const std::vector<Run> runs = runsOf(text, face, sizePixels, outlinePixels);
    std::vector<SDL_Surface*> pieces;
    int width = 0;
    for (const Run& run : runs) {
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* converted = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        // Failed pieces are kept as null so that pieces[i] still matches runs[i] below.
        pieces.push_back(converted);
        if (converted) width += converted->w;
    }
    // A single run needs no joining, so its surface, or null if rendering failed, passes straight
    // to the caller.
    if (pieces.size() == 1) return pieces.front();
    // The line is as tall as the face's own line; each run sits on the face's baseline.
    const int height = TTF_FontHeight(f) + 2 * outlinePixels;
    SDL_Surface* line = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    int x = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SDL_Surface* piece = pieces[i];
        if (!piece) continue;
        if (line) {
            // Plain copying keeps the pixels white with their own alpha; blending onto the empty
            // line would darken partly covered edges.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            // Lines up the baselines: with ascents of 30 for the face and 26 for the run's font,
            // the piece starts 4 pixels down.
            SDL_Rect to{x, TTF_FontAscent(f) - TTF_FontAscent(runs[i].font), piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, line, &to);
        }
        x += piece->w;
        SDL_FreeSurface(piece);
    }
    return line;
}

AlphaMask FontLibrary::renderMask(std::string_view text, FontFace face, int sizePixels, int outlinePixels) {
    AlphaMask mask;
    SDL_Surface* surface = renderSurface(text, face, sizePixels, outlinePixels);
    if (!surface) return mask;
    mask.width = surface->w;
    mask.height = surface->h;
    mask.alpha.resize(static_cast<std::size_t>(mask.width) * mask.height);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found on a byte pointer
        // before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // In ARGB8888 the alpha is the top byte: 0x80FFFFFF gives a coverage of 128.
            mask.alpha[static_cast<std::size_t>(y) * mask.width + x] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return mask;
}

}  // namespace engine
