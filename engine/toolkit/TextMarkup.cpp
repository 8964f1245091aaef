/*
 * Splits text into coloured runs with a stack of colours whose bottom entry is the base colour.
 * The scanner collects plain characters until readTag recognises a tag, then closes the current
 * run and pushes or pops a colour. Stripping reuses the same parser and joins the run texts, so
 * both functions agree on what counts as a tag.
 */
#include "engine/toolkit/TextMarkup.h"

#include <optional>

namespace engine::ui {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> parseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, or about 0.502.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

enum class TagKind { None, Push, Pop };

struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    std::size_t length = 0;
};

// The tag starting at `at` (a '['), if it is one.
Tag readTag(std::string_view text, std::size_t at) {
    const std::size_t close = text.find(']', at);
    if (close == std::string_view::npos) return {};
    const std::string_view inside = text.substr(at + 1, close - at - 1);
    // The length covers both brackets, so "[-]" advances the scan by 3.
    if (inside == "-") return {TagKind::Pop, {}, close - at + 1};
    if (std::optional<Color> color = parseHexColor(inside)) return {TagKind::Push, *color, close - at + 1};
    return {};
}

}  // namespace

std::vector<TextRun> parseColorTags(std::string_view text, const Color& base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string current;
    const auto flush = [&] {
        if (!current.empty()) runs.push_back({std::move(current), stack.back()});
        current.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            const Tag tag = readTag(text, i);
            if (tag.kind != TagKind::None) {
                // The run must be closed before the stack changes, because flush takes its colour
                // from the top.
                flush();
                if (tag.kind == TagKind::Push) {
                    stack.push_back(tag.color);
                } else if (stack.size() > 1) {
                    // The base colour is never popped, so surplus "[-]" tags vanish without
                    // effect.
                    stack.pop_back();
                }
                i += tag.length;
                continue;
            }
        }
        // A rejected bracket is consumed alone, so in "[[-]" the first one prints and the rest
        // still works as a tag.
        current += text[i++];
    }
    flush();
    return runs;
}

std::string stripColorTags(std::string_view text) {
    std::string plain;
    for (const TextRun& run : parseColorTags(text, Color::white())) plain += run.text;
    return plain;
}

}  // namespace engine::ui
