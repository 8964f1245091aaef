// UTF-8 text as code points and back: what the fonts draw, and where a line of
// text may break.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// The code points of `text`; a byte that starts no valid sequence reads as U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);
// One code point as UTF-8 (one to four bytes).
std::string encodeUtf8(char32_t codepoint);
// Whether a line may break before or after the code point without a space: the
// ideographs, kana and syllables of Chinese, Japanese and Korean, and their
// full-width signs.
bool breaksAnywhere(char32_t codepoint);
// Whether a line must not start with the code point (a closing mark of Chinese
// punctuation, "，。！？、；：）」』】》…", or a closing sign such as ")" or "%").
bool mustNotStartLine(char32_t codepoint);
// Whether a line must not end with the code point (an opening mark, "（「『【《〈" or "(").
bool mustNotEndLine(char32_t codepoint);

}  // namespace base
