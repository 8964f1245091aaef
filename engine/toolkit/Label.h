// A line or block of text. The renderer lays the glyphs out (wrapping at the
// line width, aligning, shrinking, colour tags: TextMarkup.h); the label holds
// what to print and how.
#pragma once

#include <functional>
#include <string>

#include "engine/toolkit/Widget.h"

namespace engine::ui {

enum class LabelEffect { None = 0, Shadow = 1, Outline = 2 };
enum class TextAlignment { Automatic = 0, Left = 1, Center = 2, Right = 3 };
// What happens when the text does not fit the widget's rectangle.
enum class LabelOverflow { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };

class Label : public Widget {
public:
    static constexpr std::uint32_t COMPONENT_KIND = ComponentKind::LABEL;
    using ComponentKindOwner = Label;
    Label() { addKind(COMPONENT_KIND); }

    // Measures printed text in pixels (width, height) for a label; the renderer
    // installs one that asks its font. Until then an estimate is used.
    using TextMeasurer = std::function<Vec2(const Label& label, const std::string& text)>;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    // A font resource path; empty means the game's default font.
    const std::string& font() const { return font_; }
    void setFont(std::string font);

    LabelEffect effect() const { return effect_; }
    void setEffect(LabelEffect effect);
    Color effectColor() const { return effectColor_; }
    void setEffectColor(const Color& color);
    // Offset of the shadow, or thickness of the outline, in pixels.
    Vec2 effectDistance() const { return effectDistance_; }
    void setEffectDistance(Vec2 distance);
    // The effect colour with the label's final alpha applied.
    Color finalEffectColor() const;

    // Widest a line may run before it wraps, in pixels; 0 means no limit.
    int lineWidth() const { return lineWidth_; }
    void setLineWidth(int width);
    // Most lines printed; 0 means no limit.
    int maxLineCount() const { return maxLineCount_; }
    void setMaxLineCount(int count);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);
    LabelOverflow overflow() const { return overflow_; }
    void setOverflow(LabelOverflow overflow);

    // Size of the text as printed (through the installed measurer).
    Vec2 printedSize() const;
    // Fits the widget to the printed text.
    void makePixelPerfect() override;

    static void setTextMeasurer(TextMeasurer measurer);
    // The estimate used without a renderer: 0.55 em per printed character
    // (colour tags print nothing), one line per line break, wrapped at the line width.
    static Vec2 estimateSize(const Label& label, const std::string& text);

private:
    void fitToText();

    std::string text_;
    int fontSize_ = 24;
    std::string font_;
    LabelEffect effect_ = LabelEffect::None;
    Color effectColor_ = Color::black();
    Vec2 effectDistance_{1, 1};
    int lineWidth_ = 0;
    int maxLineCount_ = 0;
    TextAlignment alignment_ = TextAlignment::Automatic;
    LabelOverflow overflow_ = LabelOverflow::ShrinkContent;
};

}  // namespace engine::ui
