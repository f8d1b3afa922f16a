#pragma once
// Whole-text decimal numbers for the authoring tools: "12" reads, while
// "12abc", "", " 5", "+5" and values beyond T's range do not.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace Client::Game::Word {

template <class T = int>
std::optional<T> ParseDecimal(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Client::Game::Word
