#pragma once
// Text helpers of the script engine: cutting at a character boundary, and
// script texts made safe for a log line.

#include <cstddef>
#include <string>
#include <string_view>

namespace Client::Framework::Scripts {

// The longest start of text of at most maxBytes that does not split a UTF-8
// character.
std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes);

// "[<id>] ", the start of a log line about a row.
std::string RowTag(int id);

// text with every control character written as an escape ("\n", "\t",
// "\x1b", ...), cut to maxBytes of the original first ("..." marks a cut).
std::string Printable(std::string_view text, std::size_t maxBytes = 256);

}  // namespace Client::Framework::Scripts
