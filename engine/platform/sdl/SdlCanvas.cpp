#include "engine/platform/sdl/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Log.h"
#include "engine/render/RadialFan.h"

namespace engine {
namespace {

constexpr std::size_t TEXT_CACHE_LIMIT = 512;
constexpr std::size_t SCALED_CACHE_LIMIT = 256;
// Pixels of all the software copies together (four bytes each): about 24 MB. Untinted copies
// are made only of sizes drawn two frames running, so the cache holds what a still picture
// shows, not every size an animation passed through.
constexpr std::size_t SCALED_CACHE_PIXELS = 6'000'000;

// Textures and the off-screen surface share one 32-bit layout, which SDL's software blitters
// handle on their fast paths.
constexpr Uint32 PIXEL_FORMAT = SDL_PIXELFORMAT_ARGB8888;

SDL_FRect toSdl(const PixelRect& r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w);
    float y1 = std::min(a.y + a.h, b.y + b.h);
    return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

constexpr Rgba NO_TINT{255, 255, 255, 255};

std::string tintKey(Rgba t) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", t.r, t.g, t.b, t.a);
    return buffer;
}

// Multiplies every pixel of an ARGB8888 surface by the tint, the way the renderer's colour and
// alpha modulation would at every draw.
void tintSurface(SDL_Surface* surface, Rgba tint) {
    if (tint == NO_TINT) return;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = ((p >> 24) & 0xFF) * tint.a / 255;
            Uint32 r = ((p >> 16) & 0xFF) * tint.r / 255;
            Uint32 g = ((p >> 8) & 0xFF) * tint.g / 255;
            Uint32 b = (p & 0xFF) * tint.b / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(surface);
}

std::string textKey(const std::string& text, FontFace face, int size, int outline) {
    std::string key;
    key.reserve(text.size() + 12);
    key += static_cast<char>('0' + static_cast<int>(face));
    key += std::to_string(size);
    key += '/';
    key += std::to_string(outline);
    key += '|';
    key += text;
    return key;
}

// The pixels of a streaming texture of a software renderer, seen as a surface without a copy
// while this lives (the software renderer keeps its textures as surfaces and locks in place).
class TexturePixels {
public:
    explicit TexturePixels(SDL_Texture* texture) {
        Uint32 format = 0;
        int w = 0;
        int h = 0;
        void* pixels = nullptr;
        int pitch = 0;
        if (!texture || SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
        texture_ = texture;
        surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format);
    }
    ~TexturePixels() {
        if (surface_) SDL_FreeSurface(surface_);
        if (texture_) SDL_UnlockTexture(texture_);
    }
    TexturePixels(const TexturePixels&) = delete;
    TexturePixels& operator=(const TexturePixels&) = delete;
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* surface_ = nullptr;
};

// Blends one colour over a row of 32-bit pixels (any layout with 8 bits a channel): each
// channel becomes (pixel × (255 − a) + colour × a) / 255, rounded, alpha included.
void blendRow(Uint32* row, int count, Uint32 keep, const Uint32 add[4]) {
    // x / 255 for x below 65536, exactly, without a division.
    auto div255 = [](Uint32 x) { return (x + (x >> 8)) >> 8; };
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes: every sum stays below 65536.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keepV = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i addV = _mm_set_epi16(static_cast<short>(add[3]), static_cast<short>(add[2]),
                                       static_cast<short>(add[1]), static_cast<short>(add[0]),
                                       static_cast<short>(add[3]), static_cast<short>(add[2]),
                                       static_cast<short>(add[1]), static_cast<short>(add[0]));
    auto blendHalf = [&](__m128i v) {
        v = _mm_add_epi16(_mm_mullo_epi16(v, keepV), addV);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= count; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i lo = blendHalf(_mm_unpacklo_epi8(p, zero));
        const __m128i hi = blendHalf(_mm_unpackhi_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x) {
        const Uint32 p = row[x];
        const Uint32 c0 = div255((p & 0xFF) * keep + add[0]);
        const Uint32 c1 = div255(((p >> 8) & 0xFF) * keep + add[1]);
        const Uint32 c2 = div255(((p >> 16) & 0xFF) * keep + add[2]);
        const Uint32 c3 = div255((p >> 24) * keep + add[3]);
        row[x] = (c3 << 24) | (c2 << 16) | (c1 << 8) | c0;
    }
}

// Layouts a translucent fill can be blended into straight: ARGB with or without alpha.
bool blendableTarget(const SDL_Surface* target) {
    return target && (target->format->format == PIXEL_FORMAT || target->format->format == SDL_PIXELFORMAT_RGB888);
}

}  // namespace

// ---- SdlCanvas ------------------------------------------------------------------------------

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlCanvas::~SdlCanvas() {
    for (auto& [name, entry] : atlases_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, entry] : scaled_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, entry] : texts_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

bool SdlCanvas::upload(const Atlas& atlas, const SdlCanvas* pixelsFrom) {
    const AtlasTexture* from = nullptr;
    if (atlas.rgba.empty() && pixelsFrom) {
        auto found = pixelsFrom->atlases_.find(atlas.name);
        if (found != pixelsFrom->atlases_.end() && pixelsFrom->holdsPixels()) from = &found->second;
    }
    if (atlas.rgba.size() != static_cast<std::size_t>(atlas.width) * atlas.height * 4 && !from) {
        base::Log::error("SdlBackend :: atlas " + atlas.name + " has no pixels to upload");
        return false;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, PIXEL_FORMAT,
                                             software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                             atlas.width, atlas.height);
    if (!texture) {
        base::Log::error("SdlBackend :: cannot make the texture of atlas " + atlas.name + ": " + SDL_GetError());
        return false;
    }
    auto fill = [&](void* pixels, int pitch) {
        if (from) {
            TexturePixels source(from->texture);
            if (!source.surface()) return false;
            for (int y = 0; y < atlas.height; ++y) {
                std::copy_n(static_cast<const Uint8*>(source.surface()->pixels) + static_cast<std::size_t>(y) * source.surface()->pitch,
                            static_cast<std::size_t>(atlas.width) * 4, static_cast<Uint8*>(pixels) + static_cast<std::size_t>(y) * pitch);
            }
            return true;
        }
        return SDL_ConvertPixels(atlas.width, atlas.height, SDL_PIXELFORMAT_RGBA32, atlas.rgba.data(), atlas.width * 4,
                                 PIXEL_FORMAT, pixels, pitch) == 0;
    };
    bool filled = false;
    if (software_) {
        // Converted straight into the texture's own pixels: no other copy is made.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            filled = fill(pixels, pitch);
            SDL_UnlockTexture(texture);
        }
    } else {
        std::vector<Uint8> staging(static_cast<std::size_t>(atlas.width) * atlas.height * 4);
        filled = fill(staging.data(), atlas.width * 4) &&
                 SDL_UpdateTexture(texture, nullptr, staging.data(), atlas.width * 4) == 0;
    }
    if (!filled) {
        base::Log::error("SdlBackend :: cannot fill the texture of atlas " + atlas.name + ": " + SDL_GetError());
        SDL_DestroyTexture(texture);
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    AtlasTexture& entry = atlases_[atlas.name];
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry = AtlasTexture{&atlas, texture};
    for (const std::string& sprite : atlas.names) atlasOfSprite_.emplace(sprite, atlas.name);
    // Pieces remembered as of one colour belong to the texture replaced.
    for (auto it = uniform_.begin(); it != uniform_.end();) {
        it = it->first.rfind(atlas.name + "|", 0) == 0 ? uniform_.erase(it) : std::next(it);
    }
    return true;
}

const SpriteFrame* SdlCanvas::findFrame(const SpriteCommand& c, const AtlasTexture** source) {
    auto found = atlases_.find(c.atlas);
    const SpriteFrame* frame = found != atlases_.end() ? found->second.atlas->find(c.sprite) : nullptr;
    if (!frame) {
        // A sprite asked for in the wrong atlas is still drawn when its name is known.
        auto other = atlasOfSprite_.find(c.sprite);
        if (other != atlasOfSprite_.end()) {
            found = atlases_.find(other->second);
            frame = found->second.atlas->find(c.sprite);
        }
    }
    if (frame) *source = &found->second;
    return frame;
}

bool SdlCanvas::coveredByFirstSprite(const DrawList& list) {
    if (list.commands().empty() || list.commands().front().kind != DrawCommand::Kind::Sprite) return false;
    const SpriteCommand& c = list.spriteAt(list.commands().front());
    const AtlasTexture* source = nullptr;
    const SpriteFrame* frame = findFrame(c, &source);
    if (!frame || !frame->opaque || c.tint.a != 255 || c.rotationDegrees != 0.0f || c.sliced ||
        c.radial != RadialFill::None)
        return false;
    const PixelRect output = visibleBounds();
    return c.dest.x <= output.x && c.dest.y <= output.y && c.dest.x + c.dest.w >= output.x + output.w &&
           c.dest.y + c.dest.h >= output.y + output.h;
}

void SdlCanvas::draw(const DrawList& list, float textScale) {
    ++frame_;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const PixelRect output = visibleBounds();
    maxCopyPixels_ = std::max<std::size_t>(1, static_cast<std::size_t>(output.w * output.h));
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    viewportX_ = static_cast<int>(std::lround(viewport.x * scaleX));
    viewportY_ = static_cast<int>(std::lround(viewport.y * scaleY));
    // A picture that covers the whole output opaquely (the felt) leaves nothing of a clear to see.
    // A letterboxed output still clears its bars.
    if (!(viewportX_ == 0 && viewportY_ == 0 && coveredByFirstSprite(list))) {
        Rgba clear = list.clearColor();
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
    }
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
            case DrawCommand::Kind::Sprite: drawSprite(list.spriteAt(command)); break;
            case DrawCommand::Kind::Fill: {
                const FillCommand& f = list.fillAt(command);
                if (f.color.a > 0) fillRect(f.dest, f.color);
                break;
            }
            case DrawCommand::Kind::Text: drawText(list.textAt(command), textScale); break;
            case DrawCommand::Kind::ClipPush: {
                PixelRect r = list.clipAt(command).rect;
                clips_.push_back(clips_.empty() ? r : intersect(clips_.back(), r));
                applyClip();
                break;
            }
            case DrawCommand::Kind::ClipPop:
                if (!clips_.empty()) clips_.pop_back();
                applyClip();
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    trimTextCache();
}

PixelRect SdlCanvas::visibleBounds() const {
    int outputW = 0;
    int outputH = 0;
    SDL_RenderGetLogicalSize(renderer_, &outputW, &outputH);
    float scaleX = 1;
    float scaleY = 1;
    if (outputW <= 0 || outputH <= 0) {
        // Drawing coordinates are the output's pixels divided by the renderer's scale.
        SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
        SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
        if (scaleX <= 0 || scaleY <= 0) scaleX = scaleY = 1;
    }
    const PixelRect output{0, 0, outputW / scaleX, outputH / scaleY};
    return clips_.empty() ? output : intersect(output, clips_.back());
}

std::optional<Rgba> SdlCanvas::uniformColour(const AtlasTexture& atlas, const SDL_Rect& src) {
    const std::string key = atlas.atlas->name + "|" + std::to_string(src.x) + "," + std::to_string(src.y) + "," +
                            std::to_string(src.w) + "," + std::to_string(src.h);
    auto known = uniform_.find(key);
    if (known != uniform_.end()) return known->second;
    std::optional<Rgba> colour;
    TexturePixels pixelsOf(software_ ? atlas.texture : nullptr);
    SDL_Surface* surface = pixelsOf.surface();
    if (surface && surface->format->format == PIXEL_FORMAT && src.x >= 0 && src.y >= 0 && src.w > 0 && src.h > 0 &&
        src.x + src.w <= surface->w && src.y + src.h <= surface->h) {
        const auto* pixels = static_cast<const Uint8*>(surface->pixels);
        const Uint32 first = *reinterpret_cast<const Uint32*>(pixels + static_cast<std::size_t>(src.y) * surface->pitch +
                                                               static_cast<std::size_t>(src.x) * 4);
        bool same = true;
        for (int y = src.y; same && y < src.y + src.h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(pixels + static_cast<std::size_t>(y) * surface->pitch);
            for (int x = src.x; same && x < src.x + src.w; ++x) same = row[x] == first;
        }
        if (same)
            colour = Rgba{static_cast<std::uint8_t>((first >> 16) & 0xFF), static_cast<std::uint8_t>((first >> 8) & 0xFF),
                          static_cast<std::uint8_t>(first & 0xFF), static_cast<std::uint8_t>((first >> 24) & 0xFF)};
    }
    uniform_.emplace(key, colour);
    return colour;
}

void SdlCanvas::copyLarge(const AtlasTexture& atlas, const SDL_Rect& src, const SDL_FRect& dst, Rgba tint) {
    // A piece of one colour (the usual screen-covering dim) is a fill of its visible part.
    if (std::optional<Rgba> colour = uniformColour(atlas, src)) {
        const Rgba fill{static_cast<std::uint8_t>(colour->r * tint.r / 255), static_cast<std::uint8_t>(colour->g * tint.g / 255),
                        static_cast<std::uint8_t>(colour->b * tint.b / 255), static_cast<std::uint8_t>(colour->a * tint.a / 255)};
        const PixelRect visible = intersect(visibleBounds(), PixelRect{dst.x, dst.y, dst.w, dst.h});
        if (fill.a == 0 || visible.w <= 0 || visible.h <= 0) return;
        fillRect(visible, fill);
        return;
    }
    copy(atlas.texture, src, dst);
}

void SdlCanvas::blendOnTarget(const PixelRect& dest, Rgba color) {
    // Whatever the renderer still holds is drawn first, so the blend lands on top of it.
    SDL_RenderFlush(renderer_);
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    const PixelRect visible = intersect(visibleBounds(), dest);
    if (visible.w <= 0 || visible.h <= 0) return;
    const int x0 = std::clamp(static_cast<int>(std::lround(visible.x * scaleX)) + viewportX_, 0, target_->w);
    const int y0 = std::clamp(static_cast<int>(std::lround(visible.y * scaleY)) + viewportY_, 0, target_->h);
    const int x1 = std::clamp(static_cast<int>(std::lround((visible.x + visible.w) * scaleX)) + viewportX_, 0, target_->w);
    const int y1 = std::clamp(static_cast<int>(std::lround((visible.y + visible.h) * scaleY)) + viewportY_, 0, target_->h);
    if (x1 <= x0 || y1 <= y0) return;
    const Uint32 a = color.a;
    const Uint32 keep = 255 - a;
    // Per byte of a pixel in memory order: blue, green, red, alpha.
    const Uint32 add[4] = {color.b * a + 128, color.g * a + 128, color.r * a + 128, a * 255 + 128};
    SDL_LockSurface(target_);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + static_cast<std::size_t>(y) * target_->pitch);
        blendRow(row + x0, x1 - x0, keep, add);
    }
    SDL_UnlockSurface(target_);
}

void SdlCanvas::fillRect(const PixelRect& dest, Rgba color) {
    if (software_ && blendableTarget(target_) && color.a < 255) {
        blendOnTarget(dest, color);
        return;
    }
    if (software_ && color.a < 255) {
        // Software blending of plain rectangles is slow; a picture of the colour at that size,
        // made once, is blended on the fast path.
        const int w = static_cast<int>(std::lround(dest.w));
        const int h = static_cast<int>(std::lround(dest.h));
        if (w <= 0 || h <= 0) return;
        if (SDL_Texture* swatch = swatchTexture(color, w, h)) {
            SDL_FRect r{dest.x, dest.y, static_cast<float>(w), static_cast<float>(h)};
            SDL_RenderCopyF(renderer_, swatch, nullptr, &r);
        }
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_FRect r = toSdl(dest);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlCanvas::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst) {
    if (!software_) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    // The software renderer stretches a picture that crosses the edge of the output through a
    // scratch surface of the picture's whole size, so only the visible part is handed to it:
    // the source rectangle under the visible part, widened to whole source pixels.
    const PixelRect visible = intersect(visibleBounds(), PixelRect{dst.x, dst.y, dst.w, dst.h});
    if (visible.w <= 0 || visible.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    const float perPixelX = src.w / dst.w;
    const float perPixelY = src.h / dst.h;
    const int x0 = std::max(src.x, static_cast<int>(std::floor(src.x + (visible.x - dst.x) * perPixelX)));
    const int y0 = std::max(src.y, static_cast<int>(std::floor(src.y + (visible.y - dst.y) * perPixelY)));
    const int x1 = std::min(src.x + src.w, static_cast<int>(std::ceil(src.x + (visible.x + visible.w - dst.x) * perPixelX)));
    const int y1 = std::min(src.y + src.h, static_cast<int>(std::ceil(src.y + (visible.y + visible.h - dst.y) * perPixelY)));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
    SDL_FRect onScreen{dst.x + (x0 - src.x) / perPixelX, dst.y + (y0 - src.y) / perPixelY, part.w / perPixelX,
                       part.h / perPixelY};
    // Magnified far (a few pixels over the whole screen), whole source pixels reach far past the
    // edge; the part is then stretched over the visible rectangle alone, off by less than one
    // source pixel.
    if (onScreen.w * onScreen.h > 2 * visible.w * visible.h + 4096)
        onScreen = SDL_FRect{visible.x, visible.y, visible.w, visible.h};
    // The software renderer cuts sizes down to whole output pixels: a width worked out as
    // 6.9999 would lose a column, so sizes are rounded to whole pixels first.
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (scaleX > 0 && scaleY > 0) {
        onScreen.w = (std::round(onScreen.w * scaleX) + 0.01f) / scaleX;
        onScreen.h = (std::round(onScreen.h * scaleY) + 0.01f) / scaleY;
    }
    SDL_RenderCopyF(renderer_, texture, &part, &onScreen);
}

void SdlCanvas::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& c = clips_.back();
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.x + c.w) - std::floor(c.x)),
               static_cast<int>(std::ceil(c.y + c.h) - std::floor(c.y))};
    // An empty clip would mean "no clip" to SDL; a one-pixel clip far away hides everything.
    if (c.w <= 0 || c.h <= 0) r = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::drawRadial(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c) {
    if (!source.texture) return;
    const std::vector<FanVertex> fan = radialFan(c);
    if (fan.empty()) return;
    const float atlasW = static_cast<float>(source.atlas->width);
    const float atlasH = static_cast<float>(source.atlas->height);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(fan.size());
    for (const FanVertex& f : fan) {
        SDL_Vertex out{};
        out.position = SDL_FPoint{f.x, f.y};
        out.color = SDL_Color{c.tint.r, c.tint.g, c.tint.b, c.tint.a};
        out.tex_coord = SDL_FPoint{(frame.x + f.u * frame.w) / atlasW, (frame.y + f.v * frame.h) / atlasH};
        vertices.push_back(out);
    }
    SDL_SetTextureColorMod(source.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(source.texture, 255);
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, source.texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void SdlCanvas::drawSprite(const SpriteCommand& c) {
    if (c.tint.a == 0 || c.dest.w <= 0 || c.dest.h <= 0) return;
    const AtlasTexture* found = nullptr;
    const SpriteFrame* frame = findFrame(c, &found);
    if (!frame) {
        std::string key = c.atlas + "/" + c.sprite;
        // An atlas not painted yet (the first frames of the loading screen) is no fault: the
        // frame is drawn again once it is.
        if (atlases_.count(c.atlas) != 0 && reportedMissing_.insert(key).second) {
            base::Log::warning("SdlBackend :: Sprite " + c.sprite + " does not exist in atlas " + c.atlas);
        }
        return;
    }
    const AtlasTexture& source = *found;
    if (c.radial != RadialFill::None && c.radialAmount < 1.0f) {
        drawRadial(source, *frame, c);
        return;
    }
    if (c.additive) {
        drawAdditive(source, *frame, c);
        return;
    }
    const bool rotated = c.rotationDegrees != 0.0f || c.flipX;
    const bool sliced = c.sliced && (frame->left + frame->right + frame->top + frame->bottom) > 0;
    SDL_FRect dst = toSdl(c.dest);

    // Software drawing stretches slowly, so a sprite shown at another size is drawn from a copy
    // made once at that size; its tint and alpha are applied as it is drawn, so a fading or
    // recoloured sprite shares the copy. A sprite larger than the whole output (a
    // screen-covering dim, say) is drawn directly: only its visible part costs anything then,
    // where a copy would cost its whole size.
    // A sprite turned with its camera is drawn from the same upright copy, turned as it is shown.
    if (software_ && !c.flipX) {
        const int w = static_cast<int>(std::lround(c.dest.w));
        const int h = static_cast<int>(std::lround(c.dest.h));
        if (w <= 0 || h <= 0) return;
        const bool small = static_cast<std::size_t>(w) * h <= maxCopyPixels_;
        const bool resized = sliced || w != frame->w || h != frame->h;
        const bool tinted = !(c.tint == NO_TINT);
        auto show = [&](SDL_Texture* copy, Rgba tint) {
            dst.w = static_cast<float>(w);
            dst.h = static_cast<float>(h);
            SDL_SetTextureColorMod(copy, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(copy, tint.a);
            if (rotated) {
                // About the destination's own centre, with the copy's rounded size.
                dst.x = c.dest.x + (c.dest.w - dst.w) * 0.5f;
                dst.y = c.dest.y + (c.dest.h - dst.h) * 0.5f;
                SDL_RenderCopyExF(renderer_, copy, nullptr, &dst, c.rotationDegrees, nullptr, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(renderer_, copy, nullptr, &dst);
            }
        };
        // In its colour (blended on the fast path), else at its size with the tint applied as
        // it is drawn.
        if (small && tinted) {
            if (SDL_Texture* copy = scaledSprite(source, *frame, c, w, h, true)) return show(copy, NO_TINT);
        }
        if (small && resized) {
            if (SDL_Texture* copy = scaledSprite(source, *frame, c, w, h, false)) return show(copy, c.tint);
        }
    }

    SDL_Texture* texture = source.texture;
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    SDL_SetTextureBlendMode(texture, frame->opaque && c.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!sliced) {
        SDL_Rect src{frame->x, frame->y, frame->w, frame->h};
        if (rotated) {
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, c.rotationDegrees, nullptr,
                              c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        } else if (software_) {
            copyLarge(source, src, dst, c.tint);
        } else {
            copy(texture, src, dst);
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return;
    }
    if (rotated) {
        drawTurnedSlices(texture, *frame, c);
    } else {
        forEachSlice(*frame, c.dest, [&](const SDL_Rect& src, const SDL_FRect& piece) {
            if (software_)
                copyLarge(source, src, piece, c.tint);
            else
                copy(texture, src, piece);
        });
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// Each of the nine pieces laid out upright, then turned about the whole sprite's centre.
void SdlCanvas::drawTurnedSlices(SDL_Texture* texture, const SpriteFrame& frame, const SpriteCommand& c) {
    const float cx = c.dest.x + c.dest.w * 0.5f;
    const float cy = c.dest.y + c.dest.h * 0.5f;
    forEachSlice(frame, c.dest, [&](const SDL_Rect& src, const SDL_FRect& piece) {
        // Where the piece lands on the screen; software drawing rounds its edges there, once
        // for the two pieces that share one, so that no seam opens between them.
        PixelRect landed = turnedRect(PixelRect{piece.x, piece.y, piece.w, piece.h}, cx, cy, c.rotationDegrees);
        if (software_) {
            const float x0 = std::round(landed.x);
            const float y0 = std::round(landed.y);
            landed = PixelRect{x0, y0, std::round(landed.x + landed.w) - x0, std::round(landed.y + landed.h) - y0};
        }
        // The piece's upright size whose turn covers that rectangle (a quarter turn swaps its sides).
        const bool sideways = std::abs(std::remainder(c.rotationDegrees, 180.0f)) > 45.0f;
        const float w = sideways ? landed.h : landed.w;
        const float h = sideways ? landed.w : landed.h;
        const float x = landed.x + landed.w * 0.5f;
        const float y = landed.y + landed.h * 0.5f;
        const SDL_FRect dst{x - w * 0.5f, y - h * 0.5f, w, h};
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, c.rotationDegrees, nullptr,
                          c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    });
}

// Nine slices: the corners keep their size (shrunk together when the box is too small), the
// edges stretch one way and the middle both ways.
template <class Draw>
void SdlCanvas::forEachSlice(const SpriteFrame& frame, const PixelRect& dest, Draw draw) const {
    const float shrinkX = std::min(1.0f, dest.w / static_cast<float>(std::max(1, frame.left + frame.right)));
    const float shrinkY = std::min(1.0f, dest.h / static_cast<float>(std::max(1, frame.top + frame.bottom)));
    const int sx[4] = {frame.x, frame.x + frame.left, frame.x + frame.w - frame.right, frame.x + frame.w};
    const int sy[4] = {frame.y, frame.y + frame.top, frame.y + frame.h - frame.bottom, frame.y + frame.h};
    float dx[4] = {dest.x, dest.x + frame.left * shrinkX, dest.x + dest.w - frame.right * shrinkX, dest.x + dest.w};
    float dy[4] = {dest.y, dest.y + frame.top * shrinkY, dest.y + dest.h - frame.bottom * shrinkY, dest.y + dest.h};
    // Software drawing rounds each piece to whole pixels on its own, which can leave a
    // one-pixel seam between two pieces: there the pieces share edges rounded once.
    if (software_) {
        for (float& x : dx) x = std::round(x);
        for (float& y : dy) y = std::round(y);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect piece{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w > 0 && src.h > 0 && piece.w > 0 && piece.h > 0) draw(src, piece);
        }
    }
}

void SdlCanvas::drawAdditive(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c) {
    // Straight from the atlas with additive blending: the software paths' copies and fills
    // blend over what lies below, which would darken instead.
    SDL_Texture* texture = source.texture;
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    SDL_FRect dst = toSdl(c.dest);
    const bool sliced = c.sliced && (frame.left + frame.right + frame.top + frame.bottom) > 0;
    if (sliced && c.rotationDegrees != 0.0f) {
        drawTurnedSlices(texture, frame, c);
    } else if (c.rotationDegrees != 0.0f || c.flipX) {
        SDL_Rect src{frame.x, frame.y, frame.w, frame.h};
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, c.rotationDegrees, nullptr,
                          c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    } else if (!sliced) {
        SDL_Rect src{frame.x, frame.y, frame.w, frame.h};
        copy(texture, src, dst);
    } else {
        forEachSlice(frame, c.dest, [&](const SDL_Rect& src, const SDL_FRect& piece) { copy(texture, src, piece); });
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

bool SdlCanvas::askedBefore(const std::string& key) {
    auto [wanted, first] = copyWanted_.try_emplace(key, frame_);
    if (first || wanted->second + 1 < frame_) {
        wanted->second = frame_;
        return false;
    }
    copyWanted_.erase(wanted);
    return true;
}

SDL_Texture* SdlCanvas::scaledSprite(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c,
                                     int w, int h, bool inItsTint) {
    const bool sliced = c.sliced && (frame.left + frame.right + frame.top + frame.bottom) > 0;
    std::string key = source.atlas->name + "/" + c.sprite + "@" + std::to_string(w) + "x" + std::to_string(h) +
                      (sliced ? "s" : "") + (inItsTint ? tintKey(c.tint) : "");
    auto found = scaled_.find(key);
    if (found != scaled_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    // The first time at this size it is drawn from the atlas; the copy is made when the size
    // is asked for again in this frame or the next, so a size that animates makes none. A
    // tinted copy is made at once: SDL's software blitter modulates several times slower than
    // it blends, and a copy in the tint costs less than one modulated drawing.
    if (!inItsTint && !askedBefore(key)) return nullptr;
    TexturePixels pixels(source.texture);
    if (!pixels.surface()) return nullptr;
    SDL_Surface* atlas = pixels.surface();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, PIXEL_FORMAT);
    if (!target) return nullptr;
    auto stretch = [&](SDL_Rect src, SDL_Rect dst) {
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
        if (src.w == dst.w && src.h == dst.h) {
            SDL_SetSurfaceBlendMode(atlas, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(atlas, &src, target, &dst);
        } else {
            SDL_SoftStretchLinear(atlas, &src, target, &dst);
        }
    };
    if (!sliced) {
        stretch(SDL_Rect{frame.x, frame.y, frame.w, frame.h}, SDL_Rect{0, 0, w, h});
    } else {
        float shrinkX = std::min(1.0f, w / static_cast<float>(std::max(1, frame.left + frame.right)));
        float shrinkY = std::min(1.0f, h / static_cast<float>(std::max(1, frame.top + frame.bottom)));
        const int sx[4] = {frame.x, frame.x + frame.left, frame.x + frame.w - frame.right, frame.x + frame.w};
        const int sy[4] = {frame.y, frame.y + frame.top, frame.y + frame.h - frame.bottom, frame.y + frame.h};
        const int dx[4] = {0, static_cast<int>(std::lround(frame.left * shrinkX)),
                           w - static_cast<int>(std::lround(frame.right * shrinkX)), w};
        const int dy[4] = {0, static_cast<int>(std::lround(frame.top * shrinkY)),
                           h - static_cast<int>(std::lround(frame.bottom * shrinkY)), h};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                stretch(SDL_Rect{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                        SDL_Rect{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
            }
        }
    }
    if (inItsTint) tintSurface(target, c.tint);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, target);
    SDL_FreeSurface(target);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    scaled_.emplace(std::move(key), ScaledSprite{texture, frame_, static_cast<std::size_t>(w) * h});
    scaledPixels_ += static_cast<std::size_t>(w) * h;
    return texture;
}

SDL_Texture* SdlCanvas::swatchTexture(Rgba color, int w, int h) {
    std::string key = "swatch" + tintKey(color) + std::to_string(w) + "x" + std::to_string(h);
    auto found = scaled_.find(key);
    if (found != scaled_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, PIXEL_FORMAT);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    scaled_.emplace(std::move(key), ScaledSprite{texture, frame_, static_cast<std::size_t>(w) * h});
    scaledPixels_ += static_cast<std::size_t>(w) * h;
    return texture;
}

const SdlCanvas::TextTexture* SdlCanvas::textTexture(const std::string& text, FontFace face, int sizePixels,
                                                     int outline, Rgba tint) {
    // Software drawing gets the text in its colour (modulation is slow there); a translucency
    // is baked in too once it holds for two frames, and applied as the text is drawn while it
    // changes, so a fading label renders once. Other renderers tint at no cost.
    const std::string base = textKey(text, face, sizePixels, outline);
    if (!software_) {
        tint = NO_TINT;
    } else if (tint.a != 255) {
        auto found = texts_.find(base + tintKey(tint));
        if (found == texts_.end() && !askedBefore(base + tintKey(tint))) tint.a = 255;
    }
    std::string key = base + tintKey(tint);
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture ? &found->second : nullptr;
    }
    TextTexture entry;
    entry.lastUsed = frame_;
    if (SDL_Surface* surface = fonts_.renderSurface(text, face, sizePixels, outline)) {
        tintSurface(surface, tint);
        entry.baked = software_;
        entry.bakedAlpha = tint.a;
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
    }
    auto inserted = texts_.emplace(std::move(key), entry).first;
    return inserted->second.texture ? &inserted->second : nullptr;
}

void SdlCanvas::blitText(const TextTexture& text, Rgba tint, const SDL_FRect& upright, const TextCommand& c) {
    if (text.baked) {
        SDL_SetTextureColorMod(text.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(text.texture, text.bakedAlpha == 255 ? tint.a : 255);
    } else {
        SDL_SetTextureColorMod(text.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(text.texture, tint.a);
    }
    if (c.rotationDegrees == 0.0f) {
        SDL_RenderCopyF(renderer_, text.texture, nullptr, &upright);
        return;
    }
    const auto [x, y] =
        turnedAbout(upright.x + upright.w * 0.5f, upright.y + upright.h * 0.5f, c.pivotX, c.pivotY, c.rotationDegrees);
    const SDL_FRect dst{x - upright.w * 0.5f, y - upright.h * 0.5f, upright.w, upright.h};
    SDL_RenderCopyExF(renderer_, text.texture, nullptr, &dst, c.rotationDegrees, nullptr, SDL_FLIP_NONE);
}

void SdlCanvas::drawText(const TextCommand& c, float textScale) {
    if (c.text.empty() || c.color.a == 0) return;
    const int size = std::max(1, static_cast<int>(std::lround(c.sizePixels * textScale)));
    const TextTexture* main = textTexture(c.text, c.face, size, 0, c.color);
    if (!main) return;
    const float w = main->width / textScale;
    const float h = main->height / textScale;
    float x = c.box.x;
    if (c.align == TextAlign::Center) x = c.box.x + (c.box.w - w) * 0.5f;
    if (c.align == TextAlign::Right) x = c.box.x + c.box.w - w;
    const float y = c.box.y + (c.box.h - h) * 0.5f;

    if (c.effect != TextEffect::None && c.effectColor.a > 0) {
        const Rgba e = c.effectColor.withAlpha(c.color.a / 255.0f);
        if (c.effect == TextEffect::Shadow) {
            const float offset = std::max(1.0f, c.sizePixels / 18.0f);
            if (const TextTexture* shadow = textTexture(c.text, c.face, size, 0, e)) {
                blitText(*shadow, e, SDL_FRect{x + offset, y + offset, w, h}, c);
            }
        } else {
            const int outline = std::max(1, size / 14);
            if (const TextTexture* ring = textTexture(c.text, c.face, size, outline, e)) {
                blitText(*ring, e,
                         SDL_FRect{x - outline / textScale, y - outline / textScale, ring->width / textScale,
                                   ring->height / textScale},
                         c);
            }
        }
    }
    blitText(*main, c.color, SDL_FRect{x, y, w, h}, c);
}

// Text lines and copies not drawn for a while are dropped once their cache grows past its
// limit, so that a ticking counter does not keep every number it ever showed; copies go
// least recently drawn first until the cache is back under its bound.
void SdlCanvas::trimTextCache() {
    for (auto it = copyWanted_.begin(); it != copyWanted_.end();) {
        it = it->second + 1 < frame_ ? copyWanted_.erase(it) : std::next(it);
    }
    if (scaled_.size() > SCALED_CACHE_LIMIT || scaledPixels_ > SCALED_CACHE_PIXELS) {
        std::vector<std::pair<std::uint64_t, std::string>> byAge;
        byAge.reserve(scaled_.size());
        for (const auto& [key, entry] : scaled_) {
            if (entry.lastUsed < frame_) byAge.emplace_back(entry.lastUsed, key);
        }
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [lastUsed, key] : byAge) {
            if (scaled_.size() <= SCALED_CACHE_LIMIT * 3 / 4 && scaledPixels_ <= SCALED_CACHE_PIXELS * 3 / 4) break;
            auto it = scaled_.find(key);
            SDL_DestroyTexture(it->second.texture);
            scaledPixels_ -= it->second.pixels;
            scaled_.erase(it);
        }
    }
    if (texts_.size() <= TEXT_CACHE_LIMIT) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed + 2 < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

std::uint32_t SdlCanvas::pixelFormat() { return PIXEL_FORMAT; }

}  // namespace engine
