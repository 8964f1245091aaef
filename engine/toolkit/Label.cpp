/*
 * Keeps a label's print settings and, where the overflow mode asks for it, its widget size in step
 * with the text. Setters ignore an unchanged value, and those for text, font, font size, line
 * width and overflow call fitToText() before markChanged(). The size comes from printedSize(),
 * which asks the installed measurer or falls back to estimateSize().
 */
#include "engine/toolkit/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/toolkit/TextMarkup.h"

namespace engine::ui {

namespace {

// One measurer serves all labels; as a function-local static it is built on the first call,
// whichever code runs first.
Label::TextMeasurer& measurer() {
    static Label::TextMeasurer installed;
    return installed;
}

// Characters of UTF-8 text (continuation bytes do not count).
std::size_t glyphCount(const std::string& text, std::size_t begin, std::size_t end) {
    std::size_t count = 0;
    // A two-byte character such as é, 0xC3 0xA9, counts once.
    for (std::size_t i = begin; i < end; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    fitToText();
    markChanged();
}

void Label::setFontSize(int size) {
    // Clamped before the comparison, so 0 on a label of size 1 is no change.
    size = std::max(size, 1);
    if (size == fontSize_) return;
    fontSize_ = size;
    fitToText();
    markChanged();
}

void Label::setFont(std::string font) {
    if (font == font_) return;
    font_ = std::move(font);
    fitToText();
    markChanged();
}

void Label::setEffect(LabelEffect effect) {
    if (effect == effect_) return;
    effect_ = effect;
    markChanged();
}

void Label::setEffectColor(const Color& color) {
    if (color == effectColor_) return;
    effectColor_ = color;
    markChanged();
}

void Label::setEffectDistance(Vec2 distance) {
    if (distance == effectDistance_) return;
    effectDistance_ = distance;
    markChanged();
}

Color Label::finalEffectColor() const {
    // A final alpha of 0.4 over an own alpha of 0.8 scales the effect by 0.5; an own alpha of 0
    // cannot be divided by, so it hides the effect.
    const float alpha = color().a > 0 ? finalAlpha() / color().a : 0.0f;
    return effectColor_.withAlpha(effectColor_.a * alpha);
}

void Label::setLineWidth(int width) {
    width = std::max(width, 0);
    if (width == lineWidth_) return;
    lineWidth_ = width;
    fitToText();
    markChanged();
}

void Label::setMaxLineCount(int count) {
    count = std::max(count, 0);
    if (count == maxLineCount_) return;
    maxLineCount_ = count;
    markChanged();
}

void Label::setAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    markChanged();
}

void Label::setOverflow(LabelOverflow overflow) {
    if (overflow == overflow_) return;
    overflow_ = overflow;
    fitToText();
    markChanged();
}

Vec2 Label::printedSize() const {
    return measurer() ? measurer()(*this, text_) : estimateSize(*this, text_);
}

void Label::makePixelPerfect() {
    const Vec2 size = printedSize();
    setSize(std::ceil(size.x), std::ceil(size.y));
}

void Label::fitToText() {
    // The two remaining modes, ShrinkContent and ClampContent, leave the size alone.
    if (overflow_ == LabelOverflow::ResizeFreely) {
        makePixelPerfect();
    } else if (overflow_ == LabelOverflow::ResizeHeight) {
        setHeight(std::ceil(printedSize().y));
    }
}

// Labels already fitted are not measured again here; an empty function restores the estimate.
void Label::setTextMeasurer(TextMeasurer installed) { measurer() = std::move(installed); }

Vec2 Label::estimateSize(const Label& label, const std::string& markedText) {
    const std::string text = stripColorTags(markedText);
    const float glyphWidth = label.fontSize() * 0.55f;
    const float limit = label.lineWidth() > 0 ? static_cast<float>(label.lineWidth()) : 0.0f;
    float widest = 0;
    int lines = 0;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const float width = glyphCount(text, begin, end) * glyphWidth;
        if (limit > 0 && width > limit) {
            // At font size 24 a glyph is 13.2 wide, so 20 glyphs make 264; with a limit of 100
            // that is 3 lines, reported as 100 wide.
            lines += static_cast<int>(std::ceil(width / limit));
            widest = limit;
        } else {
            lines += 1;
            widest = std::max(widest, width);
        }
        // Checked after counting, so empty text still has one line and a trailing line break adds
        // one.
        if (end == text.size()) break;
        begin = end + 1;
    }
    return {widest, static_cast<float>(lines * label.fontSize())};
}

}  // namespace engine::ui
