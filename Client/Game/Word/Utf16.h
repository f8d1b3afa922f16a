#pragma once
// UTF-8 <-> UTF-16 for readings: the crossword counts and indexes kana as
// UTF-16 units (one kana, one unit; small kana are units of their own).
//
// Invalid UTF-8 is not an error here: each bad sequence becomes U+FFFD.

#include <string>
#include <string_view>

namespace Client::Game::Word {

std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);

}  // namespace Client::Game::Word
