#pragma once
// Reading master texts: enumerations by member name (a table of names in
// member order, members numbered from 0) and lists separated by a character.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::Game::Model::Master {

template <class E, std::size_t N>
std::optional<E> ParseEnumName(std::string_view text, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

template <class E, std::size_t N>
std::string_view EnumName(E value, const std::array<std::string_view, N>& names) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{};
}

// The pieces between separators, empty ones included; none for "".
inline std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

// True for one path segment of ASCII letters, digits, "_" or "-" (not
// empty): the only names from downloadable masters that may become part of a
// resource path or a template name.
inline bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace Client::Game::Model::Master
