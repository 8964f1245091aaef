/*
 * Executes a draw list on one SDL renderer, choosing between two paths for each frame. With a
 * software renderer and a target surface that can be written directly, the list is composed by the
 * pixel routines inside the boxes that need redrawing, and the renderer is handed just the sprites
 * and text those routines do not take; otherwise every command goes through the renderer. Both
 * paths find pictures among the atlases uploaded beforehand, painting slots as they are asked for.
 * A frame counter stamps what each frame uses from the caches of text, masks and stretched copies,
 * which are trimmed once the frame is drawn.
 */
#include "engine/platform/sdl/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "engine/render/RadialFan.h"

namespace engine {
namespace {

// Holds for text textures and text masks separately. It is the size at which trimming starts, not
// a hard cap: entries used in the current frame or the two before it stay even above it.
constexpr std::size_t TEXT_CACHE_LIMIT = 512;
// Passing this count or the pixel bound below starts a trim, which goes on down to three quarters
// of both: 192 copies and 4.5 million pixels.
constexpr std::size_t COPY_CACHE_LIMIT = 256;
// Pixels of all the stretched copies together (four bytes each): about 24 MB. Copies are made
// only of sizes drawn two frames running, so the cache holds what a still picture shows, not
// every size an animation passed through.
constexpr std::size_t COPY_CACHE_PIXELS = 6'000'000;
// Stretched pieces this large are first checked for being of one colour (the screen-wide dim
// of a popup), which is then a fill.
constexpr std::int64_t UNIFORM_CHECK_PIXELS = 16'384;

// Textures and the off-screen surface share one 32-bit layout.
constexpr Uint32 PIXEL_FORMAT = SDL_PIXELFORMAT_ARGB8888;

SDL_FRect toSdl(const PixelRect& r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }

// Rectangles that do not meet give zero width or height, never a negative one, so callers test for
// w or h of zero. Spans 0 to 10 and 20 to 30 give x 20 and width 0.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w);
    float y1 = std::min(a.y + a.h, b.y + b.h);
    return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The text comes last, after two numbers closed by their own separators, so no character in it can
// make two different keys alike. Face 0 at size 24 with outline 1 and the text "Hi" gives
// "024/1|Hi".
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

// Surfaces the frame can be composed in straight: ARGB with or without alpha, not run-length coded.
bool composable(const SDL_Surface* target) {
    // The composing code writes through the surface's pixel pointer without locking it, which SDL
    // allows only when SDL_MUSTLOCK is false. Both formats keep red, green and blue in the same
    // bits and differ only in whether the top byte means anything.
    return target && target->pixels && !SDL_MUSTLOCK(target) &&
           (target->format->format == PIXEL_FORMAT || target->format->format == SDL_PIXELFORMAT_RGB888);
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int roundToInt(float v) { return static_cast<int>(std::lround(v)); }
// Pictures and text stand at the pixel their corner falls in.
int floorToInt(float v) { return static_cast<int>(std::floor(v)); }

}  // namespace

// When SDL cannot describe the renderer, software_ keeps its initial value. The flag decides the
// access mode of atlas textures and whether frames may be composed directly.
SdlCanvas::SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The textures belong to the canvas and the renderer does not, so the canvas has to be destroyed
// while its renderer still exists. Masks and stretched copies are plain memory and need no release
// here.
SdlCanvas::~SdlCanvas() {
    for (auto& [name, entry] : atlases_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, entry] : texts_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

// Takes the picture from the atlas's own bytes or, when those were dropped, from another canvas's
// texture of the same name, whose size must then match the atlas. Every failure returns before
// atlases_ is touched, so an earlier texture stays in use. The entry keeps a pointer to the atlas,
// which must therefore outlive it.
bool SdlCanvas::upload(const Atlas& atlas, const SdlCanvas* pixelsFrom) {
    const AtlasTexture* from = nullptr;
    if (atlas.rgba.empty() && pixelsFrom && pixelsFrom->holdsPixels()) {
        auto found = pixelsFrom->atlases_.find(atlas.name);
        if (found != pixelsFrom->atlases_.end() && found->second.plane.pixels) from = &found->second;
    }
    if (atlas.rgba.size() != static_cast<std::size_t>(atlas.width) * atlas.height * 4 && !from) {
        base::Log::error("SdlBackend :: atlas " + atlas.name + " has no pixels to upload");
        return false;
    }
    // SDL locks only streaming textures, and the software branch below fills its texture through a
    // lock. The other branch hands over a finished buffer with SDL_UpdateTexture, for which a
    // static texture is enough.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, PIXEL_FORMAT,
                                             software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                             atlas.width, atlas.height);
    if (!texture) {
        base::Log::error("SdlBackend :: cannot make the texture of atlas " + atlas.name + ": " + SDL_GetError());
        return false;
    }
    // Writes the picture in the texture's layout at the given pitch. Rows from another canvas are
    // copied one at a time because either side may have padding after its rows; the atlas's own
    // bytes are RGBA and are reordered by the conversion.
    auto fill = [&](void* pixels, int pitch) {
        if (from) {
            for (int y = 0; y < atlas.height; ++y)
                std::copy_n(from->plane.row(y), atlas.width,
                            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(pixels) + static_cast<std::size_t>(y) * pitch));
            return true;
        }
        return SDL_ConvertPixels(atlas.width, atlas.height, SDL_PIXELFORMAT_RGBA32, atlas.rgba.data(), atlas.width * 4,
                                 PIXEL_FORMAT, pixels, pitch) == 0;
    };
    bool filled = false;
    pixels::Plane plane;
    if (software_) {
        // Converted straight into the texture's own pixels: no other copy is made. The
        // software renderer keeps them in place for the texture's life, so they are read
        // from there when the frame is composed.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            filled = fill(pixels, pitch);
            // The plane counts its row step in pixels while SDL's pitch is in bytes: a pitch of
            // 4096 is a step of 1024.
            plane = pixels::Plane{static_cast<std::uint32_t*>(pixels), pitch / 4, atlas.width, atlas.height};
            SDL_UnlockTexture(texture);
        }
    } else {
        // Without a lock there is no memory to convert into, so the converted picture passes
        // through a buffer with tightly packed rows that is freed once the texture has been
        // updated.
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
    // The old texture goes only now that its replacement is filled. For an atlas new to this
    // canvas the entry has just been created and holds none.
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    // Known colours are filed under the atlas's address, so the old address has to be used here,
    // before the entry is overwritten on the lines below.
    uniform_.erase(entry.atlas);
    // The slots' places hold what they held in the texture copied, or nothing yet.
    std::vector<std::string> shown = from ? from->slotShown : std::vector<std::string>{};
    shown.resize(atlas.slots.size());
    entry = AtlasTexture{&atlas, texture, plane, std::move(shown)};
    // emplace leaves an existing name alone, so a sprite name found in several atlases stays with
    // the one uploaded first.
    for (const std::string& sprite : atlas.names) atlasOfSprite_.emplace(sprite, atlas.name);
    // Copies were stretched from the pictures replaced, and sprites missing until now can be drawn.
    copies_.clear();
    copyPixels_ = 0;
    damage_.invalidate();
    return true;
}

// Returns null and leaves *source as it was when no atlas has the sprite, so callers start it at
// null. The lookup can also write: a frame that lives in a slot gets its picture painted there
// before it is returned, which means the texture is ready by the time the caller draws, and that
// merely measuring a sprite may paint it.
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
    if (frame && frame->slot >= 0) showInSlot(found->second, *frame, c.sprite);
    if (frame) *source = &found->second;
    return frame;
}

// Puts the sprite's picture in the slot unless the slot already shows it. Sprites that share a
// slot replace one another, so each has to be looked up again right before it is drawn. Stretched
// copies need no clearing here, because their keys carry the sprite's name and stay true after the
// slot moves on to another picture.
void SdlCanvas::showInSlot(AtlasTexture& atlas, const SpriteFrame& frame, const std::string& sprite) {
    const auto slot = static_cast<std::size_t>(frame.slot);
    // A slot number beyond the atlas's slots is passed over, and the frame is then drawn from
    // whatever its place holds.
    if (slot >= atlas.slotShown.size() || atlas.slotShown[slot] == sprite) return;
    const std::vector<std::uint8_t> bytes = paintSlot(atlas.atlas->slots[slot], sprite, fonts_);
    // The painted bytes cover the frame and one pixel around it. A frame of 30 by 40 at (10, 10)
    // is written as 32 by 42 from (9, 9), so frames need that much room on each side and paintSlot
    // must return rows of frame.w + 2 pixels.
    const SDL_Rect place{frame.x - 1, frame.y - 1, frame.w + 2, frame.h + 2};
    bool written = false;
    if (software_) {
        // Written straight into the texture's own pixels, which software drawing reads.
        void* pixels = nullptr;
        int pitch = 0;
        // Locking just this rectangle gives a pointer to its top left corner but the pitch of the
        // whole texture, so the conversion steps over the neighbouring pictures.
        if (SDL_LockTexture(atlas.texture, &place, &pixels, &pitch) == 0) {
            written = SDL_ConvertPixels(place.w, place.h, SDL_PIXELFORMAT_RGBA32, bytes.data(), place.w * 4,
                                        PIXEL_FORMAT, pixels, pitch) == 0;
            SDL_UnlockTexture(atlas.texture);
        }
    } else {
        std::vector<Uint8> staging(bytes.size());
        written = SDL_ConvertPixels(place.w, place.h, SDL_PIXELFORMAT_RGBA32, bytes.data(), place.w * 4, PIXEL_FORMAT,
                                    staging.data(), place.w * 4) == 0 &&
                  SDL_UpdateTexture(atlas.texture, &place, staging.data(), place.w * 4) == 0;
    }
    if (!written) base::Log::error("SdlBackend :: cannot paint " + sprite + ": " + SDL_GetError());
    // Marked painted either way, so that a failure is not tried again every frame.
    atlas.slotShown[slot] = sprite;
    // What was known of the place's pieces was of the picture it held.
    uniform_.erase(atlas.atlas);
}

// The counter moves first so that everything used in this frame is stamped with its number, and
// trimming comes last because the drawing code holds pointers into the caches. The path is chosen
// anew each time: a missing target, or one in another format, sends the whole frame through the
// renderer.
void SdlCanvas::draw(const DrawList& list, float textScale) {
    ++frame_;
    if (software_ && composable(target_)) {
        drawInSoftware(list, textScale);
    } else {
        drawWithRenderer(list, textScale);
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // This path tracks no changes, so the whole output counts as redrawn.
        drawn_.assign(1, PixelBox{0, 0, w, h});
    }
    trimCaches();
}

// ---- through the renderer -------------------------------------------------------------------

bool SdlCanvas::coveredByFirstSprite(const DrawList& list) {
    // True when the list opens with an opaque, untransformed sprite reaching every edge of the
    // output, so that clearing first would be wasted. It measures with visibleBounds, which takes
    // the current clip into account, so the caller empties clips_ beforehand.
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

void SdlCanvas::drawWithRenderer(const DrawList& list, float textScale) {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    // SDL reports the viewport divided by the renderer's scale, and multiplying gives output
    // pixels again: an offset of 80 at scale 1.5 is 120 pixels.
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
                // Each clip is cut by the one around it, so a nested clip can only narrow what
                // shows. The stack holds these finished intersections, and a pop needs no
                // recomputing.
                clips_.push_back(clips_.empty() ? r : intersect(clips_.back(), r));
                applyClip();
                break;
            }
            case DrawCommand::Kind::ClipPop:
                // A pop without a matching push is ignored.
                if (!clips_.empty()) clips_.pop_back();
                applyClip();
                break;
        }
    }
    // The clip is the renderer's own state and would otherwise stay in force for whatever is drawn
    // next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The part of the output that can show anything, in the coordinates draw commands use: the logical
// size when one is set, otherwise the output divided by the scale, cut by the innermost clip. An
// output 2560 wide at scale 2 gives 1280.
PixelRect SdlCanvas::visibleBounds() const {
    int outputW = 0;
    int outputH = 0;
    // Gives zero for both when the renderer has no logical size, which leads to the output's real
    // size below.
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

void SdlCanvas::fillRect(const PixelRect& dest, Rgba color) {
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
    // Source pixels for each unit on the screen. A picture 100 wide drawn 200 wide from x -50 has
    // 0.5: with the screen starting at 0, the visible part begins at source column 50 * 0.5 = 25
    // and ends at 200 * 0.5 = 100. Those 75 columns go back to the screen at -50 + 25 / 0.5 = 0
    // with a width of 150.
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
        // The extra hundredth keeps the size above the whole number after dividing by the scale
        // here and multiplying by it in the renderer. A width of 7 output pixels at scale 1.5 is
        // passed as 7.01 / 1.5, comes back as about 7.01 and is cut to 7.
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
    // The edges are rounded outward so that partly covered pixels still show: a clip from 10.4 to
    // 20.2 becomes x 10 with width 11. The width is taken between the rounded edges, since
    // rounding it by itself could lose the last column.
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.x + c.w) - std::floor(c.x)),
               static_cast<int>(std::ceil(c.y + c.h) - std::floor(c.y))};
    // An empty clip would mean "no clip" to SDL; a one-pixel clip far away hides everything.
    if (c.w <= 0 || c.h <= 0) r = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Draws a partly revealed sprite as triangles. radialFan gives corners with a screen position and
// a place within the picture from 0 to 1; this method only moves those places into the atlas. An
// empty fan draws nothing.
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
        // SDL_RenderGeometry takes its colours from the vertices and not from the texture's colour
        // and alpha settings, so the tint is repeated on each corner.
        out.color = SDL_Color{c.tint.r, c.tint.g, c.tint.b, c.tint.a};
        // SDL wants texture positions as fractions of the whole texture. The middle of a frame 50
        // wide at x 100, in an atlas 1000 wide, is (100 + 0.5 * 50) / 1000 = 0.125.
        out.tex_coord = SDL_FPoint{(frame.x + f.u * frame.w) / atlasW, (frame.y + f.v * frame.h) / atlasH};
        vertices.push_back(out);
    }
    SDL_SetTextureColorMod(source.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(source.texture, 255);
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_BLEND);
    // With no index list SDL takes the vertices three at a time, so the fan has to come as
    // separate triangles.
    SDL_RenderGeometry(renderer_, source.texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void SdlCanvas::drawTurned(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c) {
    SDL_Texture* texture = source.texture;
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    // An opaque picture at full alpha replaces what is under it, so the blending can be left out.
    SDL_SetTextureBlendMode(texture, frame.opaque && c.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const bool sliced = c.sliced && (frame.left + frame.right + frame.top + frame.bottom) > 0;
    if (sliced && c.rotationDegrees != 0.0f) {
        drawTurnedSlices(texture, frame, c);
    } else {
        const SDL_Rect src{frame.x, frame.y, frame.w, frame.h};
        const SDL_FRect dst = toSdl(c.dest);
        // With no centre given, SDL turns the picture about the middle of dst, clockwise for
        // positive degrees.
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, c.rotationDegrees, nullptr,
                          c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    // The blend mode belongs to the texture, which all sprites of the atlas share, so each drawing
    // method that changes it goes back to the mode set by upload.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// findFrame for the code about to draw, with the log entry for a missing sprite added. Measuring
// and the test for a covering first picture call findFrame directly and report nothing.
const SpriteFrame* SdlCanvas::frameToDraw(const SpriteCommand& c, const AtlasTexture** source) {
    const SpriteFrame* frame = findFrame(c, source);
    // An atlas not painted yet (the first frames of the loading screen) is no fault: the
    // frame is drawn again once it is. A missing sprite is reported once.
    if (!frame && atlases_.count(c.atlas) != 0 && reportedMissing_.insert(c.atlas + "/" + c.sprite).second)
        base::Log::warning("SdlBackend :: Sprite " + c.sprite + " does not exist in atlas " + c.atlas);
    return frame;
}

// The order of the tests settles sprites with several traits: a partial radial reveal wins over
// additive blending, and that over turning or flipping. A radial sprite at amount 1 or more is
// drawn like an ordinary one. throughRenderer and drawnByRenderer repeat these tests, so a change
// here belongs there too, or the two paths will draw different pictures.
void SdlCanvas::drawSprite(const SpriteCommand& c) {
    if (c.tint.a == 0 || c.dest.w <= 0 || c.dest.h <= 0) return;
    const AtlasTexture* found = nullptr;
    const SpriteFrame* frame = frameToDraw(c, &found);
    if (!frame) return;
    const AtlasTexture& source = *found;
    if (c.radial != RadialFill::None && c.radialAmount < 1.0f) return drawRadial(source, *frame, c);
    if (c.additive) return drawAdditive(source, *frame, c);
    if (c.rotationDegrees != 0.0f || c.flipX) return drawTurned(source, *frame, c);
    const bool sliced = c.sliced && (frame->left + frame->right + frame->top + frame->bottom) > 0;
    SDL_Texture* texture = source.texture;
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    SDL_SetTextureBlendMode(texture, frame->opaque && c.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!sliced) {
        copy(texture, SDL_Rect{frame->x, frame->y, frame->w, frame->h}, toSdl(c.dest));
    } else {
        forEachSlice(*frame, c.dest, [&](const SDL_Rect& src, const SDL_FRect& piece) { copy(texture, src, piece); });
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
            // The far edge is rounded as a position and the size taken as the difference, so the
            // neighbouring piece, rounding the same edge, starts exactly where this one ends.
            const float x0 = std::round(landed.x);
            const float y0 = std::round(landed.y);
            landed = PixelRect{x0, y0, std::round(landed.x + landed.w) - x0, std::round(landed.y + landed.h) - y0};
        }
        // The piece's upright size whose turn covers that rectangle (a quarter turn swaps its sides).
        const bool sideways = std::abs(std::remainder(c.rotationDegrees, 180.0f)) > 45.0f;
        // SDL is given the size before the turn. A piece that should land 20 wide and 60 high
        // after a quarter turn is passed as 60 by 20 about the same centre. Half turns leave the
        // sides as they are, because the remainder by 180 degrees is then 0.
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
    // Borders of 20 and 20 in a box 30 wide give 30 / 40 = 0.75, so the corners are drawn 15 wide
    // and meet with no middle between them. The max with 1 avoids dividing by zero when neither
    // side has a border.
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
            // Drops pieces with nothing in them: those of a border of width zero, and the middle
            // ones when the shrunk corners take up the whole box.
            if (src.w > 0 && src.h > 0 && piece.w > 0 && piece.h > 0) draw(src, piece);
        }
    }
}

// Chooses among the same shapes as the ordinary drawing, namely turned slices, a turned or flipped
// whole, an upright whole and upright slices, but keeps additive blending for all of them, opaque
// frames included.
void SdlCanvas::drawAdditive(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c) {
    // Straight from the atlas with additive blending.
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

// A text that could not be rendered is cached too, with no texture, so it costs one attempt and
// not one in each frame while it stays in use. drawText keeps the returned pointer across a second
// call, so the container must not move its entries when it grows, and entries may be dropped only
// between frames.
const SdlCanvas::TextTexture* SdlCanvas::textTexture(const std::string& text, FontFace face, int sizePixels,
                                                     int outline) {
    std::string key = textKey(text, face, sizePixels, outline);
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture ? &found->second : nullptr;
    }
    TextTexture entry;
    entry.lastUsed = frame_;
    if (SDL_Surface* surface = fonts_.renderSurface(text, face, sizePixels, outline)) {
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
    SDL_SetTextureColorMod(text.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(text.texture, tint.a);
    if (c.rotationDegrees == 0.0f) {
        SDL_RenderCopyF(renderer_, text.texture, nullptr, &upright);
        return;
    }
    // Turning the line about the pivot is split in two: its centre is moved around the pivot, and
    // the picture is then turned about its own centre. With the centre at (110, 50) and the pivot
    // at (100, 50), a quarter turn clockwise moves the centre to (100, 60). turnedAbout therefore
    // has to turn in the same direction as SDL.
    const auto [x, y] =
        turnedAbout(upright.x + upright.w * 0.5f, upright.y + upright.h * 0.5f, c.pivotX, c.pivotY, c.rotationDegrees);
    const SDL_FRect dst{x - upright.w * 0.5f, y - upright.h * 0.5f, upright.w, upright.h};
    SDL_RenderCopyExF(renderer_, text.texture, nullptr, &dst, c.rotationDegrees, nullptr, SDL_FLIP_NONE);
}

void SdlCanvas::drawText(const TextCommand& c, float textScale) {
    if (c.text.empty() || c.color.a == 0) return;
    // Text is rendered at its size on the output and its measures are divided back for layout,
    // which keeps it sharp on a scaled window. Size 24 at scale 1.5 is rendered at 36, and a
    // texture 90 wide then takes up 60 logical units. Tiny sizes are raised to 1.
    const int size = std::max(1, static_cast<int>(std::lround(c.sizePixels * textScale)));
    const TextTexture* main = textTexture(c.text, c.face, size, 0);
    if (!main) return;
    const float w = main->width / textScale;
    const float h = main->height / textScale;
    const PixelRect line = c.lineIn(w, h);
    const float x = line.x;
    const float y = line.y;

    if (c.effect != TextEffect::None && c.effectColor.a > 0) {
        const Rgba e = c.effectColor.withAlpha(c.color.a / 255.0f);
        if (c.effect == TextEffect::Shadow) {
            // The shadow moves by an eighteenth of the text size and at least one unit: size 36
            // gives 2, size 12 gives 1.
            const float offset = std::max(1.0f, c.sizePixels / 18.0f);
            blitText(*main, e, SDL_FRect{x + offset, y + offset, w, h}, c);
        } else {
            // Whole-number division: a size of 36 gives an outline of 2, and 10 would give 0 and
            // is raised to 1. The outlined picture starts that much further up and left, so its
            // letters sit behind the plain ones drawn afterwards.
            const int outline = std::max(1, size / 14);
            if (const TextTexture* ring = textTexture(c.text, c.face, size, outline)) {
                blitText(*ring, e,
                         SDL_FRect{x - outline / textScale, y - outline / textScale, ring->width / textScale,
                                   ring->height / textScale},
                         c);
            }
        }
    }
    blitText(*main, c.color, SDL_FRect{x, y, w, h}, c);
}

// ---- composed in software -------------------------------------------------------------------

PixelBox SdlCanvas::toOutput(const PixelRect& r) const {
    // Edges are rounded, not sizes, so rectangles that touch in the list also touch on the output.
    // At scale 1.5 the span 1 to 2 becomes 2 to 3, and the span 2 to 3 becomes 3 to 5: different
    // widths, but no gap and no overlap.
    return PixelBox{roundToInt(r.x * scaleX_) + viewportX_, roundToInt(r.y * scaleY_) + viewportY_,
                    roundToInt((r.x + r.w) * scaleX_) + viewportX_, roundToInt((r.y + r.h) * scaleY_) + viewportY_};
}

PixelBox SdlCanvas::clipToOutput(const PixelRect& r) const {
    if (r.w <= 0 || r.h <= 0) return PixelBox{};
    return PixelBox{static_cast<int>(std::floor(r.x * scaleX_)) + viewportX_,
                    static_cast<int>(std::floor(r.y * scaleY_)) + viewportY_,
                    static_cast<int>(std::ceil((r.x + r.w) * scaleX_)) + viewportX_,
                    static_cast<int>(std::ceil((r.y + r.h) * scaleY_)) + viewportY_};
}

// Picks the sprites that composing hands back to SDL: partial radial reveals, additive ones, and
// sliced ones that are turned or flipped. boundsOf, composeBox and softSprite all ask this same
// question, so the box measured for a sprite belongs to the way it is drawn.
bool SdlCanvas::drawnByRenderer(const SpriteCommand& c, const SpriteFrame& frame) const {
    return (c.radial != RadialFill::None && c.radialAmount < 1.0f) || c.additive ||
           ((c.rotationDegrees != 0.0f || c.flipX) && !turnedInSoftware(c, frame));
}

// Never true together with drawnByRenderer. A sprite for which both are false stands upright and
// is laid out by piecesOf.
bool SdlCanvas::turnedInSoftware(const SpriteCommand& c, const SpriteFrame& frame) const {
    const bool sliced = c.sliced && (frame.left + frame.right + frame.top + frame.bottom) > 0;
    return (c.rotationDegrees != 0.0f || c.flipX) && !sliced && !c.additive &&
           !(c.radial != RadialFill::None && c.radialAmount < 1.0f);
}

// Left unrounded, as the turned picture's edges seldom fall on whole pixels. The same value goes
// to the bounds and to the drawing, so the two agree.
pixels::Turn SdlCanvas::turnOf(const SpriteCommand& c) const {
    return pixels::Turn{c.dest.x * scaleX_ + viewportX_, c.dest.y * scaleY_ + viewportY_, c.dest.w * scaleX_,
                        c.dest.h * scaleY_, c.rotationDegrees, c.flipX};
}

// Pairs each source rectangle with the output box it fills: one pair for a plain sprite, up to
// nine for a sliced one. place is set in every case, which is all that boundsOf uses, while an
// empty place gives no pieces.
std::vector<SdlCanvas::Piece> SdlCanvas::piecesOf(const SpriteFrame& frame, const SpriteCommand& c,
                                                  PixelBox& place) const {
    // The place covers the pixels whose centres the sprite's box covers: sprites that meet
    // edge to edge leave no seam between them, and one that reaches the screen's edge fills
    // its last column.
    const int x0 = roundToInt(c.dest.x * scaleX_) + viewportX_;
    const int y0 = roundToInt(c.dest.y * scaleY_) + viewportY_;
    const int w = roundToInt((c.dest.x + c.dest.w) * scaleX_) + viewportX_ - x0;
    const int h = roundToInt((c.dest.y + c.dest.h) * scaleY_) + viewportY_ - y0;
    place = PixelBox{x0, y0, x0 + w, y0 + h};
    std::vector<Piece> pieces;
    if (place.empty()) return pieces;
    const bool sliced = c.sliced && (frame.left + frame.right + frame.top + frame.bottom) > 0;
    if (!sliced) {
        pieces.push_back(Piece{pixels::SourceRect{frame.x, frame.y, frame.w, frame.h}, place});
        return pieces;
    }
    // Nine slices: the corners keep their size (shrunk together when the box is too small), the
    // edges stretch one way and the middle both ways; the pieces share whole-pixel edges.
    const float shrinkX = std::min(1.0f, c.dest.w / static_cast<float>(std::max(1, frame.left + frame.right)));
    const float shrinkY = std::min(1.0f, c.dest.h / static_cast<float>(std::max(1, frame.top + frame.bottom)));
    const int sx[4] = {frame.x, frame.x + frame.left, frame.x + frame.w - frame.right, frame.x + frame.w};
    const int sy[4] = {frame.y, frame.y + frame.top, frame.y + frame.h - frame.bottom, frame.y + frame.h};
    // Clamping keeps the cuts in order after rounding. Borders of 10 and 10 in a box 5 wide shrink
    // to 2.5 each and both round to 3; the right cut would be 5 - 3 = 2 and is held at 3, so the
    // left piece gets 3 pixels, the right one 2, and the middle is empty and dropped.
    const int left = std::clamp(roundToInt(frame.left * shrinkX * scaleX_), 0, w);
    const int top = std::clamp(roundToInt(frame.top * shrinkY * scaleY_), 0, h);
    const int right = std::clamp(w - roundToInt(frame.right * shrinkX * scaleX_), left, w);
    const int bottom = std::clamp(h - roundToInt(frame.bottom * shrinkY * scaleY_), top, h);
    const int dx[4] = {x0, x0 + left, x0 + right, x0 + w};
    const int dy[4] = {y0, y0 + top, y0 + bottom, y0 + h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const pixels::SourceRect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const PixelBox piece{dx[col], dy[row], dx[col + 1], dy[row + 1]};
            if (from.w > 0 && from.h > 0 && !piece.empty()) pieces.push_back(Piece{from, piece});
        }
    }
    return pieces;
}

// The software counterpart of drawText's layout, giving masks and output positions in drawing
// order, with the shadow or outline before the text itself. boundsOf and softText both use it, so
// what is measured is what is drawn. Sizes and offsets follow the same formulas as drawText and
// have to stay equal to them.
std::vector<SdlCanvas::TextPlacement> SdlCanvas::placeText(const TextCommand& c, float textScale) {
    std::vector<TextPlacement> placed;
    if (c.text.empty() || c.color.a == 0) return placed;
    const int size = std::max(1, static_cast<int>(std::lround(c.sizePixels * textScale)));
    const TextMask* main = textMask(c.text, c.face, size, 0);
    if (!main) return placed;
    const float w = main->width / textScale;
    const float h = main->height / textScale;
    const PixelRect line = c.lineIn(w, h);
    const float x = line.x;
    const float y = line.y;
    auto at = [&](const TextMask* mask, float lx, float ly, Rgba color) {
        placed.push_back(TextPlacement{mask, floorToInt(lx * scaleX_) + viewportX_, floorToInt(ly * scaleY_) + viewportY_,
                                       color});
    };
    if (c.effect != TextEffect::None && c.effectColor.a > 0) {
        const Rgba e = c.effectColor.withAlpha(c.color.a / 255.0f);
        if (c.effect == TextEffect::Shadow) {
            const float offset = std::max(1.0f, c.sizePixels / 18.0f);
            at(main, x + offset, y + offset, e);
        } else {
            const int outline = std::max(1, size / 14);
            if (const TextMask* ring = textMask(c.text, c.face, size, outline))
                at(ring, x - outline / textScale, y - outline / textScale, e);
        }
    }
    at(main, x, y, c.color);
    return placed;
}

// An empty mask is stored as well, so a text that yields nothing is not rendered again each time,
// and callers get null for it. placeText holds the first mask while it asks for the outline, so
// inserting must not move existing entries.
const SdlCanvas::TextMask* SdlCanvas::textMask(const std::string& text, FontFace face, int sizePixels, int outline) {
    std::string key = textKey(text, face, sizePixels, outline);
    auto found = masks_.find(key);
    if (found == masks_.end()) {
        AlphaMask rendered = fonts_.renderMask(text, face, sizePixels, outline);
        found = masks_.emplace(std::move(key), TextMask{std::move(rendered.alpha), rendered.width, rendered.height, 0}).first;
    }
    found->second.lastUsed = frame_;
    return found->second.alpha.empty() ? nullptr : &found->second;
}

// The output pixels a command may change, before any clip. A box too small would leave stale
// pixels on the screen once the thing moves or vanishes, so estimates lean to the large side; one
// too large only costs time. Commands that draw nothing give an empty box.
PixelBox SdlCanvas::boundsOf(const DrawList& list, const DrawCommand& command, float textScale) {
    switch (command.kind) {
        case DrawCommand::Kind::Sprite: {
            const SpriteCommand& c = list.spriteAt(command);
            if (c.tint.a == 0 || c.dest.w <= 0 || c.dest.h <= 0) return PixelBox{};
            const AtlasTexture* source = nullptr;
            const SpriteFrame* frame = findFrame(c, &source);
            if (!frame) return PixelBox{};
            if (turnedInSoftware(c, *frame))
                return pixels::turnedBounds(turnOf(c), pixels::SourceRect{frame->x, frame->y, frame->w, frame->h});
            if (drawnByRenderer(c, *frame)) {
                // The turned rectangle's corners, and a pixel or two for the renderer's rounding.
                const float cx = c.dest.x + c.dest.w / 2;
                const float cy = c.dest.y + c.dest.h / 2;
                const float turn = c.rotationDegrees * 3.14159265f / 180.0f;
                // Half the width and height of the upright box around the turned rectangle. For
                // 100 by 50 at a quarter turn this gives 25 and 50. Without a turn it is half the
                // sprite's own size, which also serves radial and additive sprites standing
                // upright.
                const float ex = (std::abs(std::cos(turn)) * c.dest.w + std::abs(std::sin(turn)) * c.dest.h) / 2;
                const float ey = (std::abs(std::sin(turn)) * c.dest.w + std::abs(std::cos(turn)) * c.dest.h) / 2;
                return clipToOutput(PixelRect{cx - ex, cy - ey, 2 * ex, 2 * ey}).grown(2 * rendererSlack());
            }
            PixelBox place;
            piecesOf(*frame, c, place);
            return place;
        }
        case DrawCommand::Kind::Fill: {
            const FillCommand& f = list.fillAt(command);
            return f.color.a == 0 ? PixelBox{} : toOutput(f.dest);
        }
        case DrawCommand::Kind::Text: {
            const TextCommand& c = list.textAt(command);
            PixelBox bounds;
            // Joins the shadow or outline with the text, since either may reach beyond the other.
            for (const TextPlacement& p : placeText(c, textScale))
                bounds = bounds.unite(PixelBox{p.x, p.y, p.x + p.mask->width, p.y + p.mask->height});
            if (c.rotationDegrees == 0.0f || bounds.empty()) return bounds;
            // The upright bounds (output pixels) turned about the pivot on the output; a pixel or
            // two for the renderer's rounding.
            const PixelRect upright{static_cast<float>(bounds.x0), static_cast<float>(bounds.y0),
                                    static_cast<float>(bounds.width()), static_cast<float>(bounds.height())};
            const PixelRect turned = turnedRect(upright, c.pivotX * scaleX_ + viewportX_, c.pivotY * scaleY_ + viewportY_,
                                                c.rotationDegrees);
            return PixelBox{static_cast<int>(std::floor(turned.x)), static_cast<int>(std::floor(turned.y)),
                            static_cast<int>(std::ceil(turned.x + turned.w)),
                            static_cast<int>(std::ceil(turned.y + turned.h))}
                .grown(2 * rendererSlack());
        }
        case DrawCommand::Kind::ClipPush:
        case DrawCommand::Kind::ClipPop: break;
    }
    return PixelBox{};
}

// SDL queues drawing calls while the pixel routines write at once. Anything queued has to reach
// the surface before the next direct write, or a sprite from earlier in the list would land on top
// of later ones. With nothing pending this costs one test, so callers may ask freely.
void SdlCanvas::flushRenderer() {
    if (!rendererPending_) return;
    SDL_RenderFlush(renderer_);
    rendererPending_ = false;
}

// Reads the scale and viewport anew for each frame, as every conversion to output pixels below
// depends on them, then finds the boxes to redraw and composes the list once for each. The target
// is used as it stands from the frame before, so it must keep its pixels between calls for tracked
// changes to add up to a whole picture.
void SdlCanvas::drawInSoftware(const DrawList& list, float textScale) {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetScale(renderer_, &scaleX_, &scaleY_);
    if (scaleX_ <= 0 || scaleY_ <= 0) scaleX_ = scaleY_ = 1;
    viewportX_ = static_cast<int>(std::lround(viewport.x * scaleX_));
    viewportY_ = static_cast<int>(std::lround(viewport.y * scaleY_));
    plane_ = pixels::Plane{static_cast<std::uint32_t*>(target_->pixels), target_->pitch / 4, target_->w, target_->h};
    const PixelBox output = plane_.box();
    // A stretched copy may not be larger than the output itself, as most of a larger one would
    // never be seen.
    maxCopyPixels_ = std::max<std::size_t>(1, static_cast<std::size_t>(output.area()));
    // Pixels kept from the last frame are of no use on another surface or at another scale.
    if (target_->pixels != lastPixels_ || !(output == lastOutput_) || scaleX_ != lastScaleX_ ||
        scaleY_ != lastScaleY_ || textScale != lastTextScale_)
        damage_.invalidate();
    lastPixels_ = target_->pixels;
    lastOutput_ = output;
    lastScaleX_ = scaleX_;
    lastScaleY_ = scaleY_;
    lastTextScale_ = textScale;
    // A frame is tracked when a logical pixel is a whole number of output pixels (one to one, or
    // a HiDPI screen's two, three or four): boxes on that grid then clip the renderer's drawing
    // exactly, as its clip is given in logical pixels.
    if (tracking_ && wholeScale()) {
        // The first callback tells the tracker which pixels a command touches, the second turns a
        // list rectangle into output pixels, rounded outward to whole logical ones.
        drawn_ = damage_.update(
            list, output, [&](const DrawList& l, const DrawCommand& c) { return boundsOf(l, c, textScale); },
            [&](const PixelRect& r) { return onLogicalGrid(clipToOutput(r)); });
        // Widened to whole logical pixels first and cut to the output second, since widening may
        // reach past the edge.
        for (PixelBox& box : drawn_) box = onLogicalGrid(box).intersect(output);
    } else {
        damage_.invalidate();
        drawn_.assign(1, output);
    }
    for (const PixelBox& box : drawn_) composeBox(list, box, textScale);
    // Sprites still queued must be on the surface before the caller uses the picture.
    flushRenderer();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Runs the whole list from the bottom up with everything cut to one box, so the box ends up right
// whatever it held before. Pixels outside it are left alone.
void SdlCanvas::composeBox(const DrawList& list, const PixelBox& box, float textScale) {
    // A picture that covers the box opaquely (the felt) leaves nothing of a clear to see.
    bool covered = false;
    if (!list.commands().empty() && list.commands().front().kind == DrawCommand::Kind::Sprite) {
        const SpriteCommand& c = list.spriteAt(list.commands().front());
        const AtlasTexture* source = nullptr;
        const SpriteFrame* frame = findFrame(c, &source);
        PixelBox place;
        if (frame && frame->opaque && c.tint.a == 255 && !c.sliced && !drawnByRenderer(c, *frame) &&
            !turnedInSoftware(c, *frame)) {
            piecesOf(*frame, c, place);
            covered = place.contains(box);
        }
    }
    if (!covered) {
        Rgba clear = list.clearColor();
        // pixels::fill also draws the list's translucent fills, so the clear is made opaque to
        // replace the last frame's pixels and not mix with them.
        clear.a = 255;
        pixels::fill(plane_, box, clear);
    }
    std::vector<PixelBox> clips;
    PixelBox visible = box;
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
            case DrawCommand::Kind::Sprite:
                if (!visible.empty()) softSprite(list.spriteAt(command), visible);
                break;
            case DrawCommand::Kind::Fill: {
                const FillCommand& f = list.fillAt(command);
                const PixelBox shown = toOutput(f.dest).intersect(visible);
                // Checked before flushing, so a fill that shows nothing does not break up the
                // renderer's queue.
                if (f.color.a == 0 || shown.empty()) break;
                flushRenderer();
                pixels::fill(plane_, shown, f.color);
                break;
            }
            case DrawCommand::Kind::Text:
                if (!visible.empty()) softText(list.textAt(command), textScale, visible);
                break;
            case DrawCommand::Kind::ClipPush:
                // The stack holds clips already cut by those around them, starting from the whole
                // surface, and visible is always the box cut by the innermost one.
                clips.push_back((clips.empty() ? plane_.box() : clips.back()).intersect(clipToOutput(list.clipAt(command).rect)));
                visible = box.intersect(clips.back());
                break;
            case DrawCommand::Kind::ClipPop:
                if (!clips.empty()) clips.pop_back();
                visible = clips.empty() ? box : box.intersect(clips.back());
                break;
        }
    }
}

// Tries the ways of drawing in turn: through SDL, turned by the pixel routines, from a cached
// stretched copy, and finally piece by piece from the atlas. Each direct way flushes the renderer
// first, and a sprite wholly outside the visible box leaves before that.
void SdlCanvas::softSprite(const SpriteCommand& c, const PixelBox& visible) {
    if (c.tint.a == 0 || c.dest.w <= 0 || c.dest.h <= 0) return;
    const AtlasTexture* found = nullptr;
    const SpriteFrame* frame = frameToDraw(c, &found);
    if (!frame) return;
    if (drawnByRenderer(c, *frame)) return throughRenderer(c, visible);
    const AtlasTexture& source = *found;
    if (turnedInSoftware(c, *frame)) {
        flushRenderer();
        pixels::turnedPicture(plane_, visible, source.plane, pixels::SourceRect{frame->x, frame->y, frame->w, frame->h},
                              turnOf(c), c.tint);
        return;
    }
    PixelBox place;
    const std::vector<Piece> pieces = piecesOf(*frame, c, place);
    if (place.intersect(visible).empty()) return;
    flushRenderer();
    // A single piece at the frame's own size is copied straight from the atlas, so a cached copy
    // would gain nothing.
    const bool resized = pieces.size() != 1 || place.width() != frame->w || place.height() != frame->h;
    if (resized && static_cast<std::size_t>(place.area()) <= maxCopyPixels_) {
        if (const StretchedCopy* copy = stretchedCopy(source, c, pieces, place)) {
            const pixels::Plane plane{const_cast<std::uint32_t*>(copy->pixels.data()), copy->width, copy->width,
                                      copy->height};
            // The tint is applied here and not in the copy, so one copy serves the sprite in every
            // colour and transparency.
            pixels::picture(plane_, place, visible, plane, pixels::SourceRect{0, 0, copy->width, copy->height}, c.tint,
                            frame->opaque);
            return;
        }
    }
    for (const Piece& piece : pieces) {
        const PixelBox shown = piece.place.intersect(visible);
        if (shown.empty()) continue;
        const bool stretched = piece.from.w != piece.place.width() || piece.from.h != piece.place.height();
        // Looking through a picture's pixels pays only when much is to be drawn: the limit is
        // reached by a visible area of 128 by 128. The answer is remembered, so the search is done
        // once for each source rectangle.
        if (stretched && shown.area() >= UNIFORM_CHECK_PIXELS) {
            // Stretched, a picture of one colour is that colour everywhere: a fill.
            if (std::optional<std::uint32_t> colour = uniformColour(const_cast<AtlasTexture&>(source), piece.from)) {
                pixels::fill(plane_, shown, pixels::tinted(*colour, c.tint));
                continue;
            }
        }
        pixels::picture(plane_, piece.place, shown, source.plane, piece.from, c.tint, frame->opaque);
    }
}

// Draws one sprite with the methods of the renderer path, cut to the visible box. It marks the
// renderer as pending so that the next direct write flushes first.
void SdlCanvas::throughRenderer(const SpriteCommand& c, const PixelBox& visible) {
    const AtlasTexture* source = nullptr;
    const SpriteFrame* frame = findFrame(c, &source);
    if (!frame || visible.empty()) return;
    clipRendererTo(visible);
    if (c.radial != RadialFill::None && c.radialAmount < 1.0f)
        drawRadial(*source, *frame, c);
    else if (c.additive)
        drawAdditive(*source, *frame, c);
    else
        drawTurned(*source, *frame, c);
    rendererPending_ = true;
}

void SdlCanvas::clipRendererTo(const PixelBox& visible) {
    // The box in the renderer's own coordinates (logical pixels), every logical pixel it touches.
    const int x0 = static_cast<int>(std::floor((visible.x0 - viewportX_) / scaleX_));
    const int y0 = static_cast<int>(std::floor((visible.y0 - viewportY_) / scaleY_));
    const int x1 = static_cast<int>(std::ceil((visible.x1 - viewportX_) / scaleX_));
    const int y1 = static_cast<int>(std::ceil((visible.y1 - viewportY_) / scaleY_));
    const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clip);
}

bool SdlCanvas::wholeScale() const {
    // A scale of 1.5 fails the last test, and the frame is then drawn whole.
    return scaleX_ == scaleY_ && scaleX_ >= 1 && scaleX_ <= 4 && scaleX_ == std::round(scaleX_);
}

// Widens a box to whole logical pixels, counted from the viewport's corner, where logical zero
// lies. With a step of 3 and the corner at 10, a span of 12 to 15 becomes 10 to 16. It is meant
// for scales that pass wholeScale, as the step drops any fraction.
PixelBox SdlCanvas::onLogicalGrid(const PixelBox& box) const {
    if (box.empty()) return box;
    const int step = static_cast<int>(scaleX_);
    auto down = [step](int v, int origin) {
        // Floor, not whole-number division, so that positions left of the viewport's corner also
        // move outward and not toward it.
        return origin + static_cast<int>(std::floor(static_cast<float>(v - origin) / step)) * step;
    };
    auto up = [step](int v, int origin) {
        return origin + static_cast<int>(std::ceil(static_cast<float>(v - origin) / step)) * step;
    };
    return PixelBox{down(box.x0, viewportX_), down(box.y0, viewportY_), up(box.x1, viewportX_),
                    up(box.y1, viewportY_)};
}

void SdlCanvas::softText(const TextCommand& c, float textScale, const PixelBox& visible) {
    if (c.rotationDegrees != 0.0f) {
        // Turned text (a turned camera's) is drawn by the renderer, clipped to the box.
        if (visible.empty()) return;
        clipRendererTo(visible);
        drawText(c, textScale);
        rendererPending_ = true;
        return;
    }
    for (const TextPlacement& p : placeText(c, textScale)) {
        // Inside the loop so that a text with nothing to draw flushes nothing; after the first
        // placement the call returns at once.
        flushRenderer();
        pixels::coverage(plane_, p.x, p.y, p.mask->alpha.data(), p.mask->width, p.mask->height, visible, p.color);
    }
}

// Notes that a copy was wanted and tells whether it was also wanted earlier in this frame or in
// the one before. Noted in frame 10, a second request in frame 10 or 11 returns true, while one in
// frame 12 starts over. The note is erased on success because the caller then makes the copy.
bool SdlCanvas::askedBefore(const std::string& key) {
    auto [wanted, first] = copyWanted_.try_emplace(key, frame_);
    if (first || wanted->second + 1 < frame_) {
        wanted->second = frame_;
        return false;
    }
    copyWanted_.erase(wanted);
    return true;
}

// Returns the sprite already stretched to the size of place, or null when the caller should draw
// it from the atlas this time. Offsets in the key are relative to the place, so one copy serves
// the sprite wherever it stands. The pointer is good until the caches are trimmed at the end of
// the frame.
const SdlCanvas::StretchedCopy* SdlCanvas::stretchedCopy(const AtlasTexture& source, const SpriteCommand& c,
                                                         const std::vector<Piece>& pieces, const PixelBox& place) {
    // The key holds where the pieces meet too: two sliced sprites of one size drawn from boxes of
    // slightly different sizes may shrink their corners to different whole pixels.
    std::string key = source.atlas->name + "/" + c.sprite + "@" + std::to_string(place.width()) + "x" +
                      std::to_string(place.height());
    if (pieces.size() > 1) {
        for (const Piece& piece : pieces)
            key += "|" + std::to_string(piece.place.x0 - place.x0) + "," + std::to_string(piece.place.y0 - place.y0);
    }
    auto found = copies_.find(key);
    if (found != copies_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    // The first time at this size it is stretched as it is drawn; the copy is made when the
    // size is asked for again in this frame or the next, so a size that animates makes none.
    // Either way the pixels are the same.
    if (!askedBefore(key)) return nullptr;
    StretchedCopy copy;
    copy.width = place.width();
    copy.height = place.height();
    copy.lastUsed = frame_;
    copy.pixels.assign(static_cast<std::size_t>(copy.width) * copy.height, 0);
    for (const Piece& piece : pieces) {
        // A window into the copy: it starts at the piece's corner and steps by the full width of
        // the copy. In a copy 60 wide, a piece at (8, 4) starts at pixel 4 * 60 + 8 = 248.
        const pixels::Plane out{copy.pixels.data() + static_cast<std::ptrdiff_t>(piece.place.y0 - place.y0) * copy.width +
                                    (piece.place.x0 - place.x0),
                                copy.width, piece.place.width(), piece.place.height()};
        pixels::stretchInto(out, source.plane, piece.from);
    }
    // This running total must follow every change to copies_. trimCaches subtracts what it erases
    // and upload sets it to zero with the clearing.
    copyPixels_ += copy.pixels.size();
    return &copies_.emplace(std::move(key), std::move(copy)).first->second;
}

// Gives the single colour of a source rectangle, or nothing when it has several or reaches outside
// the atlas. Both answers are cached under the atlas, so upload and showInSlot drop them whenever
// its pixels change.
std::optional<std::uint32_t> SdlCanvas::uniformColour(AtlasTexture& atlas, const pixels::SourceRect& from) {
    // Packs the four numbers into 16 bits each, which keeps rectangles apart as long as positions
    // and sizes stay below 65,536.
    const std::uint64_t key = static_cast<std::uint64_t>(from.x & 0xFFFF) | static_cast<std::uint64_t>(from.y & 0xFFFF) << 16 |
                              static_cast<std::uint64_t>(from.w & 0xFFFF) << 32 | static_cast<std::uint64_t>(from.h & 0xFFFF) << 48;
    auto& known = uniform_[atlas.atlas];
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    std::uint32_t colour = 0;
    std::optional<std::uint32_t> result;
    if (atlas.plane.pixels && from.x >= 0 && from.y >= 0 && from.x + from.w <= atlas.plane.width &&
        from.y + from.h <= atlas.plane.height && pixels::uniform(atlas.plane, from, colour))
        result = colour;
    known.emplace(key, result);
    return result;
}

// Text lines and copies not drawn for a while are dropped once their cache grows past its
// limit, so that a ticking counter does not keep every number it ever showed; copies go
// least recently drawn first until the cache is back under its bound.
void SdlCanvas::trimCaches() {
    for (auto it = copyWanted_.begin(); it != copyWanted_.end();) {
        // A size last asked for before the previous frame can no longer count as asked twice
        // running: in frame 12 a note from 10 goes and one from 11 stays.
        it = it->second + 1 < frame_ ? copyWanted_.erase(it) : std::next(it);
    }
    if (copies_.size() > COPY_CACHE_LIMIT || copyPixels_ > COPY_CACHE_PIXELS) {
        std::vector<std::pair<std::uint64_t, std::string>> byAge;
        byAge.reserve(copies_.size());
        for (const auto& [key, entry] : copies_) {
            // Copies drawn in this frame are no candidates, so a busy picture may hold the cache
            // above its limits, but it does not lose what it is showing.
            if (entry.lastUsed < frame_) byAge.emplace_back(entry.lastUsed, key);
        }
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [lastUsed, key] : byAge) {
            // Stopping at three quarters leaves room for new copies, so that a cache near its
            // limit is not sorted and trimmed again in each frame.
            if (copies_.size() <= COPY_CACHE_LIMIT * 3 / 4 && copyPixels_ <= COPY_CACHE_PIXELS * 3 / 4) break;
            auto it = copies_.find(key);
            copyPixels_ -= it->second.pixels.size();
            copies_.erase(it);
        }
    }
    if (masks_.size() > TEXT_CACHE_LIMIT) {
        for (auto it = masks_.begin(); it != masks_.end();) {
            // In frame 10 a mask last used in 8 stays and one from 7 goes.
            it = it->second.lastUsed + 2 < frame_ ? masks_.erase(it) : std::next(it);
        }
    }
    if (texts_.size() > TEXT_CACHE_LIMIT) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (it->second.lastUsed + 2 < frame_) {
                // The entry holds the only handle to its texture, so the texture has to be
                // destroyed before the entry is erased.
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Lets other code make surfaces in the layout of the atlas textures, which is also one that frames
// can be composed in directly.
std::uint32_t SdlCanvas::pixelFormat() { return PIXEL_FORMAT; }

}  // namespace engine
