/*
 * Drives a WebGL 2 canvas: atlases are painted one per call and uploaded, draw lists are rendered
 * to the canvas or to an off-screen texture, and page events wait in a queue until polled. One
 * letterbox calculation serves both drawing, which works in buffer pixels, and pointer mapping,
 * which works in CSS pixels, so the two agree. Nothing is drawn to the canvas until resize() has
 * given the buffer a size. When no context could be made there is no canvas object, and the
 * drawing calls return early while atlases can still be painted and measured.
 */
#include "engine/platform/web/WebBackend.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/render/PngWriter.h"

namespace engine {

// The fonts are built from options_ and not from the parameter, which has been moved from by then;
// this relies on options_ being declared before fonts_.
WebBackend::WebBackend(Options options) : options_(std::move(options)), fonts_(options_.fontDirectory) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = true;
    // A frame drawn from its damage draws over the last frame's pixels.
    attributes.preserveDrawingBuffer = DRAWN_FROM_DAMAGE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    // WebGL 2's core is all the canvas uses; enabling every extension the browser offers costs
    // the start a few tens of milliseconds.
    attributes.enableExtensionsByDefault = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(options_.canvasSelector.c_str(), &attributes);
    // Emscripten reports failure as zero or a negative code. Returning here leaves ok_ false,
    // context_ zero and canvas_ null, which the destructor and the drawing methods check for.
    if (context <= 0) {
        base::Log::error("WebBackend :: no WebGL 2 on " + options_.canvasSelector + " (code " +
                         std::to_string(static_cast<long>(context)) + ")");
        return;
    }
    context_ = static_cast<int>(context);
    // The page makes the context early, with these attributes; a context made otherwise is
    // kept by the browser whatever is asked here.
    EmscriptenWebGLContextAttributes made;
    // A mismatch is logged and the start goes on with the context as it is.
    if (emscripten_webgl_get_context_attributes(context, &made) == EMSCRIPTEN_RESULT_SUCCESS &&
        (made.alpha != attributes.alpha || made.antialias != attributes.antialias ||
         made.preserveDrawingBuffer != attributes.preserveDrawingBuffer))
        base::Log::error("WebBackend :: the canvas's context was made with other attributes than the game's");
    // GL calls go to the current context, so this comes before the canvas is constructed.
    emscripten_webgl_make_context_current(context);
    canvas_ = std::make_unique<WebCanvas>(fonts_);
    ok_ = canvas_->ok();
}

WebBackend::~WebBackend() {
    // The canvas goes first, while the context its GL objects belong to still exists.
    canvas_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

// First-time atlases come in the order of options_.art, then repaints from the back of the list.
// The result tells whether more is left, not whether this call did anything: with three atlases,
// the calls return true, true, false, and the third still painted one.
bool WebBackend::loadNextAtlas() {
    if (artLoaded()) return false;
    const bool again = nextAtlas_ >= options_.art.size();
    const std::size_t index = again ? repaints_.back() : nextAtlas_;
    const std::uint64_t standInsBefore = fonts_.standIns();
    Atlas built = options_.art[index](fonts_);
    if (fonts_.standIns() != standInsBefore) lacking_.push_back(index);
    if (again) {
        repaints_.pop_back();
        // The same sprites in the same places: the atlas keeps its address, only its pixels change.
        *atlases_[index] = std::move(built);
    } else {
        ++nextAtlas_;
        atlases_.push_back(std::make_unique<Atlas>(std::move(built)));
    }
    // After an upload the pixels are swapped with an empty vector, which gives their memory back
    // where clear() would keep the capacity. Without a canvas, or when the upload fails, they
    // stay.
    Atlas& atlas = *atlases_[index];
    // The texture is the one copy of the pixels from here on.
    if (canvas_ && canvas_->upload(atlas)) std::vector<std::uint8_t>().swap(atlas.rgba);
    return !artLoaded();
}

void WebBackend::loadAllArt() {
    while (loadNextAtlas()) {
    }
}

// Asking for a size or a name can therefore paint atlases on the spot, and a name that does not
// exist paints everything outstanding before it yields null.
const Atlas* WebBackend::findAtlas(std::string_view name) {
    auto lookup = [&]() -> const Atlas* {
        for (const auto& atlas : atlases_)
            if (atlas->name == name) return atlas.get();
        return nullptr;
    };
    const Atlas* found = lookup();
    // Metrics asked for before the art is painted: paint the rest now.
    while (!found && loadNextAtlas()) found = lookup();
    // The last look is needed because loadNextAtlas() returns false on the call that paints the
    // final atlas, which ends the loop before its lookup.
    return found ? found : lookup();
}

std::optional<PixelSize> WebBackend::spriteSize(std::string_view atlas, std::string_view sprite) {
    const Atlas* a = findAtlas(atlas);
    const SpriteFrame* frame = a ? a->find(sprite) : nullptr;
    if (!frame) return std::nullopt;
    return PixelSize{frame->w, frame->h};
}

std::vector<std::string> WebBackend::spriteNames(std::string_view atlas) {
    const Atlas* a = findAtlas(atlas);
    return a ? a->names : std::vector<std::string>{};
}

PixelSize WebBackend::measureText(std::string_view text, FontFace face, float sizePixels) {
    auto [w, h] = fonts_.measure(text, face, static_cast<int>(std::lround(sizePixels)));
    return PixelSize{w, h};
}

// The smaller ratio wins, so the whole drawing fits and the spare room is halved. For example,
// 1280 by 720 in a 1000 by 1000 buffer gives a scale of 0.78125, offsetX 0 and offsetY 218, from
// 218.75 rounded down.
void WebBackend::fit(int width, int height, float& scale, float& offsetX, float& offsetY) const {
    scale = std::min(static_cast<float>(width) / options_.logicalWidth,
                     static_cast<float>(height) / options_.logicalHeight);
    // Written as a negation so that NaN is caught as well; toLogical() divides by this scale.
    if (!(scale > 0)) scale = 1;
    offsetX = std::floor((width - options_.logicalWidth * scale) * 0.5f);
    offsetY = std::floor((height - options_.logicalHeight * scale) * 0.5f);
}

void WebBackend::resize(double cssWidth, double cssHeight, double devicePixelRatio) {
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    // The ratio is capped at 3 to bound the buffer: 400 CSS pixels at a ratio of 3.5 become 1200
    // buffer pixels, not 1400.
    const double ratio = devicePixelRatio > 0 ? std::min(devicePixelRatio, 3.0) : 1.0;
    bufferWidth_ = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    bufferHeight_ = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Setting a canvas's size, even to the size it has, makes its drawing buffer again; the page
    // sizes the canvas before the context is made, so the start makes it once.
    int shownWidth = 0, shownHeight = 0;
    emscripten_get_canvas_element_size(options_.canvasSelector.c_str(), &shownWidth, &shownHeight);
    if (shownWidth != bufferWidth_ || shownHeight != bufferHeight_)
        emscripten_set_canvas_element_size(options_.canvasSelector.c_str(), bufferWidth_, bufferHeight_);
    // The drawing takes the page's shape in CSS pixels: the scene fits itself to it,
    // in portrait when the page is taller than wide.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight)));
    // A change of pixel ratio alone ends here: the buffer has its new size, but the logical size
    // is the same and no event is sent.
    if (width == options_.logicalWidth && height == options_.logicalHeight) return;
    options_.logicalWidth = width;
    options_.logicalHeight = height;
    events_.push_back(BackendEvent{BackendEvent::Type::Resize, static_cast<float>(width), static_cast<float>(height), 0});
}

// The inverse of fit(), worked out in CSS pixels, so the device's pixel ratio plays no part.
Vec2 WebBackend::toLogical(float cssX, float cssY) const {
    float scale = 1, offsetX = 0, offsetY = 0;
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth_)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight_)));
    fit(w, h, scale, offsetX, offsetY);
    return {(cssX - offsetX) / scale, (cssY - offsetY) / scale};
}

// Pointers are mapped on arrival, with the size the page has then, not when they are polled. Other
// event types keep zero coordinates.
void WebBackend::queueEvent(BackendEvent::Type type, float cssX, float cssY, int pointerId) {
    BackendEvent event{type, 0, 0, pointerId};
    if (type == BackendEvent::Type::PointerDown || type == BackendEvent::Type::PointerMove ||
        type == BackendEvent::Type::PointerUp) {
        const Vec2 at = toLogical(cssX, cssY);
        event.x = at.x;
        event.y = at.y;
    }
    events_.push_back(event);
}

std::vector<BackendEvent> WebBackend::pollEvents() {
    std::vector<BackendEvent> out;
    out.swap(events_);
    return out;
}

WebCanvas::Target WebBackend::canvasTarget() const {
    WebCanvas::Target target;
    target.outputWidth = bufferWidth_;
    target.outputHeight = bufferHeight_;
    fit(bufferWidth_, bufferHeight_, target.scale, target.offsetX, target.offsetY);
    return target;
}

void WebBackend::drawFrame(const DrawList& list) {
    if (!canvas_ || bufferWidth_ <= 0) return;
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (DRAWN_FROM_DAMAGE)
        canvas_->drawFromDamage(list, canvasTarget());
    else
        canvas_->draw(list, canvasTarget());
}

std::int64_t WebBackend::drawWhole(const DrawList& list) {
    if (!canvas_ || bufferWidth_ <= 0) return 0;
    std::int64_t drawn = 0;
    // Summed before the draw below, so the count belongs to the preceding drawFrame().
    for (const PixelBox& box : canvas_->lastBoxes()) drawn += box.area();
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    canvas_->draw(list, canvasTarget());
    return drawn;
}

RgbaImage WebBackend::drawOffscreen(const DrawList& list, int width, int height) {
    RgbaImage image;
    if (!canvas_ || width <= 0 || height <= 0) return image;
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    GLuint texture = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        WebCanvas::Target target;
        target.outputWidth = width;
        target.outputHeight = height;
        // glReadPixels returns the bottom row first, so the drawing is flipped to put the top row
        // first in the image.
        target.flipY = true;
        fit(width, height, target.scale, target.offsetX, target.offsetY);
        canvas_->draw(list, target);
        image.width = width;
        image.height = height;
        image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        // The frame is opaque however the list's clear colour was given.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    } else {
        base::Log::error("WebBackend :: cannot draw off-screen");
    }
    // Reached on success and failure alike, so the canvas is the target again before the temporary
    // objects are deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    return image;
}

bool WebBackend::screenshot(const DrawList& list, const std::string& path) {
    // At the logical size fit() yields a scale of 1 and no offsets, so the picture has no
    // letterbox.
    RgbaImage image = drawOffscreen(list, options_.logicalWidth, options_.logicalHeight);
    if (image.rgba.empty()) return false;
    return PngWriter::write(path, image.width, image.height, image.rgba);
}

// Only marks work: cached text is dropped here, while the atlases are repainted by later
// loadNextAtlas() calls, artLoaded() being false meanwhile. With 0 and 2 lacking, 2 is repainted
// first.
void WebBackend::fontsArrived() {
    fonts_.forgetMissingFaces();
    if (canvas_) {
        canvas_->forgetText();
        canvas_->forgetSlots();
    }
    for (const std::size_t index : lacking_)
        if (std::find(repaints_.begin(), repaints_.end(), index) == repaints_.end()) repaints_.push_back(index);
    lacking_.clear();
}

int WebBackend::lastDrawCalls() const { return canvas_ ? canvas_->lastDrawCalls() : 0; }

}  // namespace engine
