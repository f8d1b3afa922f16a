/*
 * Stateless helpers: the duration texts are built from D2 fields, while ConvertString and the
 * colour reader both rely on ReplaceAll.
 */
#include "Client/Framework/Core/Utility.h"

#include <fmt/format.h>

#include "Client/Framework/Core/DateTimeEx.h"
#include "engine/core/log.h"

namespace Client::Framework::Core {
namespace {

// At least two digits, sign in front: -5 gives "-05".
std::string D2(std::int64_t value) {
    if (value >= 0) return fmt::format("{:02}", value);
    // Negated after the cast to unsigned, because negating the smallest 64-bit value as signed
    // would overflow.
    return fmt::format("-{:02}", -static_cast<std::uint64_t>(value));
}

// Builds a new text rather than replacing in place (GCC 12 warns falsely
// about overlapping copies in std::string::replace at -O3).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // The search resumes behind each match in the source, so inserted text is not scanned again.
    // An empty from would match without advancing and loop forever.
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// Gives 0 to 15, or -1 for any other character, which the colour reader takes as its sign to give
// up.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::int64_t Utility::GetUnixTime() { return DateTimeEx::ToUnixTime(DateTimeEx::Now()); }

std::string Utility::UnixToHHMMSS(std::int64_t time) {
    // Division truncates toward zero and the remainder keeps the sign, so 3661 gives "01:01:01"
    // and -3661 gives "-01:-01:-01".
    return D2(time / 3600) + ":" + D2(time % 3600 / 60) + ":" + D2(time % 60);
}

std::string Utility::UnixToMMSS(int time) { return D2(time / 60) + ":" + D2(time % 60); }

std::string Utility::ConvertString(std::string_view str) { return ReplaceAll(std::string(str), "\u00A5n", "\n"); }

Engine::Color Utility::ColorTranslator_FromHtml(std::string_view colorString) {
    const std::string digits = ReplaceAll(ReplaceAll(std::string(colorString), "#", ""), "0x", "");
    int channel[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        // The length is tested before indexing, so a short text yields -1 instead of a read past
        // its end. Characters after the sixth are ignored, including an alpha pair.
        const int hi = digits.size() >= 6 ? HexDigit(digits[2 * i]) : -1;
        const int lo = digits.size() >= 6 ? HexDigit(digits[2 * i + 1]) : -1;
        if (hi < 0 || lo < 0) {
            Engine::Log::Warning("Utility.ColorTranslator_FromHtml: not a colour: \"" + std::string(colorString) +
                                 "\"");
            return Engine::Color::White;
        }
        channel[i] = hi * 16 + lo;
    }
    // "#FF8000" arrives here as 255, 128 and 0, giving 1, about 0.502 and 0.
    return {channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f, 1.0f};
}

}  // namespace Client::Framework::Core
