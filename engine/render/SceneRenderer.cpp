/*
 * Turns the engine's widgets into a DrawList for the back end, and answers size questions for
 * labels and textures. build() goes through the active cameras and their widgets in draw order;
 * drawWidget() projects a widget to the screen, sets its clip and passes it on by kind to the
 * sprite, label or texture code. Layout and drawing share one cache of text sizes through
 * measure(). clip_ mirrors the widget clip open in the list being built, and printed_ is set just
 * while a caller also wants the places of the texts. The constructor installs hooks that point at
 * this object, and the destructor takes them out.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "base/Utf8.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderDevice.h"
#include "engine/toolkit/DrawOrder.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/TextMarkup.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/SpriteAtlas.h"
#include "engine/toolkit/Texture.h"
#include "engine/toolkit/Widget.h"

namespace engine {
namespace {

constexpr float PI = 3.14159265f;

Rgba toRgba(const Color& c) { return Rgba::fromFloats(c.r, c.g, c.b, c.a); }

PixelRect toPixels(const ui::Rect& r) { return PixelRect{r.xMin, r.yMin, r.width(), r.height()}; }

// A missing clip means unclipped, so the other one applies as it is. Rectangles that do not meet
// give a zero-sized clip, which hides everything, and not a missing one, which would show
// everything.
std::optional<PixelRect> intersect(std::optional<PixelRect> a, std::optional<PixelRect> b) {
    if (!a) return b;
    if (!b) return a;
    float x0 = std::max(a->x, b->x);
    float y0 = std::max(a->y, b->y);
    float x1 = std::min(a->x + a->w, b->x + b->w);
    float y1 = std::min(a->y + a->h, b->y + b->h);
    return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The order of the tests decides for names that hold several words: "Card Regular" gives Regular.
// A name with none of them, an empty one included, gives Bold.
FontFace faceOf(const std::string& font) {
    std::string lower = font;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("regular") != std::string::npos) return FontFace::Regular;
    if (lower.find("card") != std::string::npos || lower.find("serif") != std::string::npos) return FontFace::Card;
    return FontFace::Bold;
}

TextAlign alignOf(const ui::Label& label) {
    switch (label.alignment()) {
        case ui::TextAlignment::Left: return TextAlign::Left;
        case ui::TextAlignment::Right: return TextAlign::Right;
        case ui::TextAlignment::Center: return TextAlign::Center;
        case ui::TextAlignment::Automatic: break;
    }
    // Automatic follows the pivot: text grows away from the side it is anchored to.
    switch (label.pivot()) {
        case ui::Pivot::TopLeft:
        case ui::Pivot::Left:
        case ui::Pivot::BottomLeft: return TextAlign::Left;
        case ui::Pivot::TopRight:
        case ui::Pivot::Right:
        case ui::Pivot::BottomRight: return TextAlign::Right;
        default: return TextAlign::Center;
    }
}

// The pieces a line may break between: words, and inside a word each Chinese or
// Japanese character (a closing mark kept on its left, an opening mark on its right).
struct BreakPiece {
    std::string text;
    // Set on the first piece of a word, even the paragraph's first; layoutLines() sets no space
    // where a piece begins a line.
    bool spaceBefore = false;
};

std::vector<BreakPiece> breakPieces(const std::string& paragraph) {
    std::vector<BreakPiece> pieces;
    std::stringstream words(paragraph);
    std::string word;
    // Reading by words drops the original spacing, so a run of spaces counts as a single one once
    // a paragraph has to be wrapped.
    while (words >> word) {
        bool first = true;
        bool breakNext = false;
        bool heldOpen = false;
        for (char32_t c : base::decodeUtf8(word)) {
            const bool anywhere = base::breaksAnywhere(c);
            // The first character opens a piece in every case, so pieces.back() below exists.
            // Later ones open a piece when they, or the character before, may break anywhere,
            // unless a mark forbids it. With X such a character, "abXc" becomes "ab", "X" and "c",
            // and just "ab" has spaceBefore set.
            const bool opens = first || ((anywhere || breakNext) && !base::mustNotStartLine(c) && !heldOpen);
            if (opens) pieces.push_back(BreakPiece{{}, first});
            pieces.back().text += base::encodeUtf8(c);
            breakNext = anywhere;
            heldOpen = base::mustNotEndLine(c);
            first = false;
        }
    }
    return pieces;
}

// Splits at line breaks, then wraps each line at `maxWidth` pixels between words, and
// between the characters of Chinese and Japanese, which set no spaces.
std::vector<std::string> layoutLines(const std::string& text, float maxWidth, const std::function<float(const std::string&)>& width) {
    std::vector<std::string> lines;
    std::stringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph, '\n')) {
        // A paragraph that fits is kept as written, spaces included. A width of zero or less means
        // no wrapping.
        if (maxWidth <= 0 || width(paragraph) <= maxWidth) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        for (const BreakPiece& piece : breakPieces(paragraph)) {
            std::string candidate = line.empty() ? piece.text : line + (piece.spaceBefore ? " " : "") + piece.text;
            // A piece too wide for a line of its own still goes on one and overflows, because an
            // empty line is not broken. At 10 pixels a character and a limit of 50, "aaa bb c"
            // gives "aaa" (adding "bb" makes 60) and then "bb c" (40).
            if (!line.empty() && width(candidate) > maxWidth) {
                lines.push_back(line);
                line = piece.text;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
    }
    // Empty text yields no paragraph, yet callers get one empty line and so a height of one line.
    // A line break at the very end adds no further line, as getline() returns nothing after it.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

}  // namespace

// The hooks are set through static functions and capture this object, so the renderer must stay at
// its address while they are in place. Two renderers at once would compete for them.
SceneRenderer::SceneRenderer(RenderDevice& backend) : backend_(backend) {
    mapTexture("table_background", "table", "felt");
    mapTexture("felt", "table", "felt");
    ui::Label::setTextMeasurer([this](const ui::Label& label, const std::string& text) {
        const FontFace face = faceOf(label.font());
        auto width = [&](const std::string& line) {
            return static_cast<float>(measure(line, face, static_cast<float>(label.fontSize())).width);
        };
        // Works in the label's own units, without the screen scale that drawLabel() applies.
        // Colour tags are removed first because they take up no width.
        std::vector<std::string> lines =
            layoutLines(ui::stripColorTags(text), static_cast<float>(label.lineWidth()), width);
        float widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, width(line));
        // A fixed sample with a capital and a descender gives lines the same height whatever
        // letters they hold; drawLabel() uses the same one.
        const float lineHeight = static_cast<float>(measure("Ag", face, static_cast<float>(label.fontSize())).height);
        return Vec2{widest, lineHeight * static_cast<float>(lines.size())};
    });
    ui::Texture::setSizeLookup([this](std::string_view path) -> std::optional<Vec2> {
        // The map is searched when a size is asked for, so paths mapped after construction are
        // found too. An unmapped path or an unknown sprite gives no size.
        auto found = textures_.find(std::string(path));
        if (found == textures_.end()) return std::nullopt;
        auto size = backend_.spriteSize(found->second.first, found->second.second);
        if (!size) return std::nullopt;
        return Vec2{static_cast<float>(size->width), static_cast<float>(size->height)};
    });
}

// The hooks hold a pointer to this object; left in place, they would be called on a destroyed
// renderer.
SceneRenderer::~SceneRenderer() {
    ui::Label::setTextMeasurer({});
    ui::Texture::setSizeLookup({});
}

bool SceneRenderer::screenshot(const Engine& engine, const std::string& path) {
    // Art is loaded before build(), which copies newly painted atlases into the sprite catalogue.
    // The list is a local one, so the list of the frame on screen is left alone.
    backend_.loadAllArt();
    DrawList list;
    build(engine, list);
    const PixelSize size = backend_.logicalSize();
    RgbaImage image = backend_.drawOffscreen(list, size.width, size.height);
    if (image.rgba.empty()) return false;
    return PngWriter::write(path, image.width, image.height, image.rgba);
}

PixelSize SceneRenderer::measure(const std::string& text, FontFace face, float sizePixels) {
    std::string key;
    key.reserve(text.size() + 8);
    key += static_cast<char>('0' + static_cast<int>(face));
    key += std::to_string(static_cast<int>(std::lround(sizePixels * 16)));
    key += '|';
    key += text;
    auto found = measures_.find(key);
    if (found != measures_.end()) return found->second;
    // A counter that ticks through many numbers would grow the cache without end.
    if (measures_.size() >= MEASURE_CACHE_LIMIT) measures_.clear();
    const PixelSize size = backend_.measureText(text, face, sizePixels);
    measures_.emplace(std::move(key), size);
    return size;
}

void SceneRenderer::mapTexture(std::string path, std::string atlas, std::string sprite) {
    textures_[std::move(path)] = {std::move(atlas), std::move(sprite)};
}

// Starts where the last call stopped, so a frame with no new atlas costs one comparison. This
// relies on the back end adding atlases at the end of its list and not reordering them.
void SceneRenderer::syncCatalogue() {
    const auto& atlases = backend_.atlases();
    for (std::size_t i = syncedAtlases_; i < atlases.size(); ++i) {
        const Atlas& atlas = *atlases[i];
        ui::SpriteAtlas& catalogue = ui::SpriteAtlas::define(atlas.name);
        for (const std::string& name : atlas.names) {
            const SpriteFrame& f = atlas.frames.at(name);
            catalogue.add(ui::AtlasSprite{name, f.w, f.h, f.left, f.bottom, f.right, f.top});
        }
    }
    syncedAtlases_ = atlases.size();
}

void SceneRenderer::build(const Engine& engine, DrawList& list) {
    syncCatalogue();
    list.clear();
    // The cleared list has no clip open, so the mirror is reset with it; a stale one would make
    // setClip() skip a push or pop a clip that is not there.
    clip_ = Clip{};
    std::vector<Camera*> cameras = engine.activeCameras();
    // The lowest camera's background is the frame's; the cameras above draw over it.
    if (!cameras.empty()) list.setClearColor(toRgba(cameras.front()->backgroundColor().withAlpha(1.0f)));
    for (Camera* camera : cameras) {
        for (ui::Widget* widget : ui::drawOrder(engine, *camera)) drawWidget(*widget, *camera, list);
    }
    // Closes the clip the last widget left open, so that pushes and pops balance in the finished
    // list.
    setClip(std::nullopt, list);
}

void SceneRenderer::build(const Engine& engine, DrawList& list, std::vector<PrintedText>& printed) {
    printed.clear();
    // drawLabel() adds an entry to this vector for as long as the pointer is set; it is cleared
    // afterwards so that plain builds record nothing.
    printed_ = &printed;
    build(engine, list);
    printed_ = nullptr;
}

// Keeps at most one widget clip open and leaves it open between widgets, so neighbours with the
// same clip share one push. Clips that drawSprite() pushes on top are not recorded in clip_, so
// they must be popped before it returns.
void SceneRenderer::setClip(std::optional<PixelRect> clip, DrawList& list) {
    if (clip_.active && clip && clip_.rect == *clip) return;
    if (!clip_.active && !clip) return;
    if (clip_.active) list.popClip();
    clip_.active = clip.has_value();
    if (clip) {
        clip_.rect = *clip;
        list.pushClip(*clip);
    }
}

void SceneRenderer::drawWidget(const ui::Widget& widget, const Camera& camera, DrawList& list) {
    // Corners on screen: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> world = widget.worldCorners();
    Vec2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = camera.worldToScreen(world[i]);
    // Lengths are taken along the widget's own edges, so they hold when it is turned: the top edge
    // gives the width and the left edge the height.
    const float width = std::hypot(c[2].x - c[1].x, c[2].y - c[1].y);
    const float height = std::hypot(c[0].x - c[1].x, c[0].y - c[1].y);
    if (width <= 0.01f || height <= 0.01f) return;
    // The direction of the top edge. An angle such as 89.995 is within 0.01 of a quarter turn and
    // becomes 90 below; adding 0.0f there turns a negative zero into a plain one, whose bytes
    // differ when the angle is hashed.
    float angle = std::atan2(c[2].y - c[1].y, c[2].x - c[1].x) * 180.0f / PI;
    // A turned camera's quarter turn, exact, so that the back ends draw it pixel for pixel.
    if (const float quarters = std::round(angle / 90.0f); std::abs(angle - quarters * 90.0f) < 0.01f)
        angle = quarters * 90.0f + 0.0f;
    const float centreX = (c[0].x + c[2].x) * 0.5f;
    const float centreY = (c[0].y + c[2].y) * 0.5f;
    // The upright rectangle about the widget's centre, with the turn kept apart in `angle`. A
    // 100x20 widget turned by 90 degrees is still 100 wide and 20 high here.
    const PixelRect rect{centreX - width * 0.5f, centreY - height * 0.5f, width, height};
    // Pixels per widget unit, for font sizes and borders.
    const float scale = widget.height() > 0 ? height / widget.height() : 1.0f / camera.worldUnitsPerPixel();

    std::optional<PixelRect> clip;
    if (std::optional<ui::Rect> panels = widget.screenClip(camera)) clip = toPixels(*panels);
    const ViewportRect& v = camera.viewport();
    // A camera that does not fill the whole view also clips its widgets to its viewport. With x =
    // 0.5, width = 0.5 and a view 800 wide, the span is 400 to 800. The two corners may change
    // sides on the way to the screen, hence the minimum and the absolute difference.
    if (v.x != 0 || v.y != 0 || v.width != 1 || v.height != 1) {
        const float sw = camera.viewWidth();
        const float sh = camera.viewHeight();
        const Vec2 a = camera.viewToScreen({v.x * sw, v.y * sh});
        const Vec2 b = camera.viewToScreen({(v.x + v.width) * sw, (v.y + v.height) * sh});
        clip = intersect(clip, PixelRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    // Set before anything is drawn, because a command falls under the clip open when it is added,
    // and drawLabel() also reads clip_ for its record.
    setClip(clip, list);

    // Kept as floats beside the packed colour, since drawBrighterThanWhite() needs the part above
    // 1.
    const Color final = widget.finalColor();
    const Rgba color = toRgba(final);
    // A bit mask of what the widget is; a set bit is what makes the matching cast below valid. The
    // first match wins, so a widget is drawn as one kind.
    const std::uint32_t kinds = widget.kinds();
    if ((kinds & ui::Sprite::COMPONENT_KIND) != 0) {
        const auto& sprite = static_cast<const ui::Sprite&>(widget);
        drawSprite(sprite, rect, angle, color, scale, list);
        drawBrighterThanWhite(sprite, rect, angle, final, list);
    } else if ((kinds & ui::Label::COMPONENT_KIND) != 0) {
        drawLabel(static_cast<const ui::Label&>(widget), rect, angle, scale, list);
    } else if ((kinds & ui::Texture::COMPONENT_KIND) != 0) {
        drawTexture(static_cast<const ui::Texture&>(widget), rect, angle, color, list);
    }
}

void SceneRenderer::drawBrighterThanWhite(const ui::Sprite& sprite, const PixelRect& rect, float angle,
                                          const Color& color, DrawList& list) {
    // A button lit by hovering or pressing may be tinted past white; what exceeds white is added
    // over the picture. Whole and nine-sliced pictures only, which is what buttons are.
    if (color.r <= 1.0f && color.g <= 1.0f && color.b <= 1.0f) return;
    if (sprite.spriteName().empty() || color.a <= 0.0f) return;
    if (sprite.type() != ui::SpriteType::Simple && sprite.type() != ui::SpriteType::Sliced) return;
    // A red of 1.25 leaves 0.25 to add. The place and angle are those of the ordinary sprite,
    // which must already be in the list for this to lie on top of it.
    SpriteCommand extra{sprite.atlasName(), sprite.spriteName(), rect,
                        Rgba::fromFloats(color.r - 1.0f, color.g - 1.0f, color.b - 1.0f, color.a), angle, false, false};
    extra.sliced = sprite.type() == ui::SpriteType::Sliced;
    extra.additive = true;
    list.sprite(std::move(extra));
}

void SceneRenderer::drawSprite(const ui::Sprite& sprite, const PixelRect& rect, float angle, Rgba color, float scale,
                               DrawList& list) {
    if (sprite.spriteName().empty()) return;
    SpriteCommand command{sprite.atlasName(), sprite.spriteName(), rect, color, angle, false, false};
    switch (sprite.type()) {
        case ui::SpriteType::Simple: list.sprite(std::move(command)); return;
        case ui::SpriteType::Sliced:
            command.sliced = true;
            list.sprite(std::move(command));
            return;
        case ui::SpriteType::Tiled: {
            // Copies at the sprite's own size from the top-left corner, cut at the far edges.
            auto size = backend_.spriteSize(sprite.atlasName(), sprite.spriteName());
            // A size of zero would also leave the loops below without a step, and they would not
            // end.
            if (!size || size->width <= 0 || size->height <= 0) return;
            const float tileW = size->width * scale;
            const float tileH = size->height * scale;
            // Laid out upright, each tile then turned with the sprite about its centre.
            const float cx = rect.x + rect.w * 0.5f;
            const float cy = rect.y + rect.h * 0.5f;
            // The clip cuts the last row and column: a width of 100 with tiles of 40 takes three
            // columns, the third showing 20.
            list.pushClip(turnedRect(rect, cx, cy, angle));
            for (float y = rect.y; y < rect.y + rect.h; y += tileH) {
                for (float x = rect.x; x < rect.x + rect.w; x += tileW) {
                    // Turning the tile's centre about the sprite's moves the tile to its place;
                    // the command's angle then turns the tile itself. Its size stays upright, as
                    // in drawWidget().
                    const auto [tx, ty] = turnedAbout(x + tileW * 0.5f, y + tileH * 0.5f, cx, cy, angle);
                    list.sprite(SpriteCommand{sprite.atlasName(), sprite.spriteName(),
                                              PixelRect{tx - tileW * 0.5f, ty - tileH * 0.5f, tileW, tileH}, color,
                                              angle, false, false});
                }
            }
            list.popClip();
            return;
        }
        case ui::SpriteType::Filled: {
            const float amount = sprite.fillAmount();
            if (amount <= 0.0f) return;
            // Bars: the whole picture drawn through a window of the filled share.
            PixelRect window = rect;
            // The window narrows while the picture keeps its full size, so a bar is uncovered and
            // not squeezed. For x = 10, width 200 and amount 0.25 the window is 50 wide, at 10 or,
            // when inverted, at 160.
            if (sprite.fillDirection() == ui::FillDirection::Horizontal) {
                window.w = rect.w * amount;
                if (sprite.invertFill()) window.x = rect.x + rect.w - window.w;
            } else if (sprite.fillDirection() == ui::FillDirection::Vertical) {
                window.h = rect.h * amount;
                if (!sprite.invertFill()) window.y = rect.y + rect.h - window.h;  // fills from the bottom up
            } else {
                // Rings and timers: the back end draws the swept share itself.
                command.radial = sprite.fillDirection() == ui::FillDirection::Radial90    ? RadialFill::Quarter
                                 : sprite.fillDirection() == ui::FillDirection::Radial180 ? RadialFill::Half
                                                                                          : RadialFill::Whole;
                command.radialAmount = amount;
                command.radialCounterClockwise = sprite.invertFill();
                list.sprite(std::move(command));
                return;
            }
            // The window turns about the whole sprite's centre and not its own, so it stays over
            // the same part of the turned picture.
            list.pushClip(turnedRect(window, rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f, angle));
            list.sprite(std::move(command));
            list.popClip();
            return;
        }
    }
}

void SceneRenderer::drawLabel(const ui::Label& label, const PixelRect& rect, float angle, float scale,
                              DrawList& list) {
    // Every line and coloured piece is given this same point to turn about, so a turned label
    // keeps its lines together.
    const float pivotX = rect.x + rect.w * 0.5f;
    const float pivotY = rect.y + rect.h * 0.5f;
    if (label.text().empty()) return;
    const FontFace face = faceOf(label.font());
    float size = label.fontSize() * scale;
    if (size < 1.0f) return;
    auto widthAt = [&](float px) {
        return [this, face, px](const std::string& line) {
            return static_cast<float>(measure(line, face, px).width);
        };
    };
    // The wrap width is scaled like the font size; 0 tells layoutLines() to break at line breaks
    // alone.
    const float wrapAt = label.lineWidth() > 0 ? label.lineWidth() * scale : 0.0f;
    // Colour tags print nothing: lines are laid out on the printed text, and
    // each printed character keeps the colour its tags gave it.
    const std::vector<ui::TextRun> runs = ui::parseColorTags(label.text(), label.finalColor().withAlpha(1.0f));
    std::string printed;
    std::vector<Color> colours;
    for (const ui::TextRun& run : runs) {
        printed += run.text;
        // One colour per byte, so that an index into `printed` also finds its colour. The label's
        // alpha comes in here; the runs were parsed with a default alpha of 1, or untagged text at
        // 0.5 would end up at 0.25.
        colours.insert(colours.end(), run.text.size(), run.color.withAlpha(run.color.a * label.finalColor().a));
    }
    std::vector<std::string> lines = layoutLines(printed, wrapAt, widthAt(size));
    // Cut before the shrinking below, so that dropped lines do not make the text smaller. Zero
    // means no limit.
    if (label.maxLineCount() > 0 && static_cast<int>(lines.size()) > label.maxLineCount()) {
        lines.resize(static_cast<std::size_t>(label.maxLineCount()));
    }
    auto lineHeightAt = [&](float px) { return static_cast<float>(measure("Ag", face, px).height); };
    if (label.overflow() == ui::LabelOverflow::ShrinkContent) {
        // Text that does not fit its rectangle is set smaller until it does.
        float widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, widthAt(size)(ui::stripColorTags(line)));
        const float tall = lineHeightAt(size) * lines.size();
        float fit = 1.0f;
        // The tighter of the two ratios wins. Size 25 with text 400 wide in 200 and 50 tall in 40
        // gives 0.5 and 0.8, so 12.5, rounded down to 12. The line breaks found at the larger size
        // are kept.
        if (widest > rect.w && widest > 0) fit = std::min(fit, rect.w / widest);
        if (tall > rect.h && tall > 0) fit = std::min(fit, rect.h / tall);
        if (fit < 1.0f) size = std::max(1.0f, std::floor(size * fit));
    }
    // Measured again because the size may have shrunk. Text taller than its rectangle gives a
    // negative offset and sticks out equally above and below.
    const float lineHeight = lineHeightAt(size);
    const float total = lineHeight * lines.size();
    float y = rect.y + (rect.h - total) * 0.5f;
    if (printed_) {
        float widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, widthAt(size)(ui::stripColorTags(line)));
        const TextAlign align = alignOf(label);
        const float x = align == TextAlign::Left    ? rect.x
                        : align == TextAlign::Right ? rect.x + rect.w - widest
                                                    : rect.x + (rect.w - widest) * 0.5f;
        // Records the block of all lines after shrinking, with the clip of this widget. The entry
        // points at the label, so it must not outlive it.
        printed_->push_back(PrintedText{&label, turnedRect(PixelRect{x, y, widest, total}, pivotX, pivotY, angle), size,
                                        label.finalColor().a,
                                        clip_.active ? std::optional<PixelRect>(clip_.rect) : std::nullopt});
    }
    const Rgba color = toRgba(label.finalColor());
    TextEffect effect = TextEffect::None;
    if (label.effect() == ui::LabelEffect::Shadow) effect = TextEffect::Shadow;
    if (label.effect() == ui::LabelEffect::Outline) effect = TextEffect::Outline;
    const Rgba effectColor = toRgba(label.finalEffectColor());
    const bool oneColour = runs.size() <= 1;
    std::size_t cursor = 0;  // in `printed`: wrapping drops the spaces at its breaks
    for (const std::string& line : lines) {
        if (oneColour) {
            list.text(TextCommand{line, PixelRect{rect.x, y, rect.w, lineHeight}, size, face, alignOf(label), color,
                                  effect, effectColor, angle, pivotX, pivotY});
            y += lineHeight;
            continue;
        }
        // The line in pieces of one colour, set one after the other from where the whole line would start.
        std::vector<std::pair<std::string, Color>> pieces;
        // Finds each byte of the line again in `printed` to get its colour. For "ab cd" broken
        // into "ab" and "cd" the cursor stands at the space after the first line, and looking for
        // "c" skips it. The cursor must therefore run on from line to line.
        for (char c : line) {
            while (cursor < printed.size() && printed[cursor] != c) ++cursor;
            const Color colour = cursor < colours.size() ? colours[cursor] : label.finalColor();
            if (cursor < printed.size()) ++cursor;
            if (pieces.empty() || !(pieces.back().second == colour)) pieces.emplace_back(std::string(), colour);
            pieces.back().first += c;
        }
        // The width of the whole line sets the start, so a line of several colours is aligned as
        // one; its pieces are then set left-aligned from there.
        const float total = widthAt(size)(line);
        const TextAlign align = alignOf(label);
        float x = align == TextAlign::Left    ? rect.x
                  : align == TextAlign::Right ? rect.x + rect.w - total
                                              : rect.x + (rect.w - total) * 0.5f;
        for (const auto& [text, colour] : pieces) {
            const float w = widthAt(size)(text);
            // The box is one pixel wider than the measured piece, while x moves on by the measured
            // width, so the extra pixel does not push the pieces apart.
            list.text(TextCommand{text, PixelRect{x, y, w + 1, lineHeight}, size, face, TextAlign::Left,
                                  toRgba(colour), effect, effectColor, angle, pivotX, pivotY});
            x += w;
        }
        y += lineHeight;
    }
}

void SceneRenderer::drawTexture(const ui::Texture& texture, const PixelRect& rect, float angle, Rgba color,
                                DrawList& list) {
    // Textures are drawn as atlas sprites through the names given to mapTexture(); a path without
    // a mapping draws nothing.
    auto found = textures_.find(texture.texturePath());
    if (found == textures_.end()) return;
    list.sprite(SpriteCommand{found->second.first, found->second.second, rect, color, angle, false, false});
}

}  // namespace engine
