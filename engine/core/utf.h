#pragma once
// UTF-8 <-> UTF-16. Where the game counts or indexes characters (kana,
// readings, captions, typed text) it works on UTF-16 units: one kana, one
// unit; small kana are units of their own.
//
// Invalid input is not an error here: each bad UTF-8 sequence and each lone
// surrogate becomes U+FFFD.

#include <string>
#include <string_view>

namespace Engine {

std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);

}  // namespace Engine
