#pragma once
// UTF-8 <-> UTF-16. Where the game counts or indexes characters (kana,
// readings, captions, typed text) it works on UTF-16 units: one kana, one
// unit; small kana are units of their own.
//
// Invalid input is not an error here: each bad UTF-8 sequence and each lone
// surrogate becomes U+FFFD.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);

// ---- Characters as the reader sees them -----------------------------------------
// The text cut into grapheme clusters (ICU's character break rules): a
// surrogate pair, a letter with its combining marks, an emoji sequence or a
// CR LF pair is one cluster. The views point into text; an empty text gives
// none. Where ICU can't be used, each code point is a cluster of its own.
std::vector<std::u16string_view> GraphemeClusters(std::u16string_view text);
// The first code point of a cluster (U+FFFD for a lone surrogate, 0 for an
// empty view).
char32_t FirstCodePoint(std::u16string_view cluster);

}  // namespace Engine
