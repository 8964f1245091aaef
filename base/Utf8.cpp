/*
 * Converts between UTF-8 bytes and code points and classifies characters for line breaking.
 * Decoding never fails: bytes that don't form a sequence become U+FFFD and reading goes on. The
 * three predicates are independent table or range checks on a single code point.
 */
#include "base/Utf8.h"

#include <algorithm>
#include <array>

namespace base {

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte
        // and yields one U+FFFD.
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. The bytes E5 A4 A9 start from 5 and end as U+5929.
        char32_t code = length == 1 ? byte : byte & (0x7Fu >> length);
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3Fu);
        }
        out.push_back(valid ? code : 0xFFFD);
        // After a bad continuation byte only the lead is skipped, so an ASCII letter right behind
        // a broken lead is still read.
        i += valid ? length : 1;
    }
    return out;
}

std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 splits into 3 and 0x29, giving the bytes C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, CJK signs and punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

// Full-width signs such as '，' also satisfy breaksAnywhere, so that test alone doesn't settle
// whether a line may break before them.
bool mustNotStartLine(char32_t c) {
    static constexpr std::array<char32_t, 24> CLOSING{
        U'，', U'。', U'！', U'？', U'、', U'；', U'：', U'）', U'」', U'』', U'】', U'》', U'〉', U'…',
        U'・', U'·', U')', U']', U'}', U'%', U'!', U'?', U',', U'.'};
    return std::find(CLOSING.begin(), CLOSING.end(), c) != CLOSING.end();
}

bool mustNotEndLine(char32_t c) {
    // The size must match the list: a larger one would pad with U+0000 and make that character
    // match.
    static constexpr std::array<char32_t, 9> OPENING{U'（', U'「', U'『', U'【', U'《', U'〈', U'(', U'[', U'{'};
    return std::find(OPENING.begin(), OPENING.end(), c) != OPENING.end();
}

}  // namespace base
