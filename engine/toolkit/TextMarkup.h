// Colour tags inside label texts: "[00f6ff]Coupons:[-] Save money" prints
// "Coupons:" in that colour and the rest in the label's colour. "[rrggbb]" or
// "[rrggbbaa]" (hexadecimal) starts a colour, "[-]" returns to the one before;
// any other bracket is plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine::ui {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// The text in runs of one colour, starting from `base` (runs keep line breaks).
std::vector<TextRun> parseColorTags(std::string_view text, const Color& base);
// The text without its colour tags (what is printed).
std::string stripColorTags(std::string_view text);

}  // namespace engine::ui
