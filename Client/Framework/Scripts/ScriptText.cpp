/*
 * Prepares script texts for log lines, shortening them at a character boundary and escaping
 * control characters.
 */
#include "Client/Framework/Scripts/ScriptText.h"

#include <fmt/format.h>

namespace Client::Framework::Scripts {

std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte to be dropped. In "aé" (3 bytes) with maxBytes 2 it is the
    // second byte of "é", so end goes back to 1 and "a" is left.
    std::size_t end = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string RowTag(int id) { return fmt::format("[{}] ", id); }

std::string Printable(std::string_view text, std::size_t maxBytes) {
    const std::string_view kept = CutAtCharacter(text, maxBytes);
    std::string out;
    out.reserve(kept.size());
    for (char c : kept) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable; as a signed char
        // they would be negative and fail this test.
        if (u >= 0x20 && u != 0x7F) {
            out += c;
            continue;
        }
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += fmt::format("\\x{:02x}", u);
        }
    }
    if (kept.size() < text.size()) out += "...";
    return out;
}

}  // namespace Client::Framework::Scripts
