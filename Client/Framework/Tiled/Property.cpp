/*
 * Converts stored texts on each call: a getter finds the text by key, and the numeric ones pass it
 * to ParseWhole and fall back to the default when that fails.
 */
#include "Client/Framework/Tiled/Property.h"

#include <charconv>
#include <system_error>

namespace Client::Framework::Tiled {

namespace {

// The whole text as a T, or false.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it can't use, so ptr must have reached the end:
    // "12px" parses 12 but stops at 'p' and is refused.
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string Property::GetString(std::string_view key, const std::string& defaultValue) const {
    const std::string* v = Find(key);
    return v ? *v : defaultValue;
}

int Property::GetInt(std::string_view key, int defaultValue) const {
    const std::string* v = Find(key);
    int out = 0;
    return v && ParseWhole(*v, out) ? out : defaultValue;
}

float Property::GetFloat(std::string_view key, int defaultValue) const {
    const std::string* v = Find(key);
    float out = 0;
    return v && ParseWhole(*v, out) ? out : static_cast<float>(defaultValue);
}

bool Property::GetBool(std::string_view key, bool defaultValue) const {
    const std::string* v = Find(key);
    return v ? *v == "1" : defaultValue;
}

std::string Property::ToString() const {
    std::string s = "[Property: count=" + std::to_string(Count());
    // Entries come in the order they were first added, not sorted.
    for (const auto& [key, value] : Entries()) s += ", " + key + "=" + value;
    return s + "]";
}

}  // namespace Client::Framework::Tiled
