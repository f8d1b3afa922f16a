/*
 * Reads numbers in two steps: a form check decides whether the whole trimmed text is an int or a
 * real, then std::from_chars converts exactly that span. The form check keeps out what from_chars
 * alone would take, such as "inf" or the start of "12abc". The Parse methods report failure as
 * nullopt; IntOf and FloatOf try them in turn and end at 0.
 */
#include "Client/Framework/Scripts/ScriptNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Client::Framework::Scripts {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the digit run that starts at the given place. It is 0 at the end of the text, so a
// caller may pass the place after a final ".".
std::size_t Digits(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return end - at;
}

// The trimmed text without a leading "+", when it has the int form.
std::optional<std::string_view> IntForm(std::string_view text) {
    text = ScriptNumber::Trim(text);
    // from_chars accepts no leading "+", so it is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t digits = Digits(text, sign);
    if (digits == 0 || sign + digits != text.size()) return std::nullopt;
    return text;
}

// The same for the real form (which includes the int form).
std::optional<std::string_view> RealForm(std::string_view text) {
    text = ScriptNumber::Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::size_t at = !text.empty() && text.front() == '-' ? 1 : 0;
    std::size_t mantissa = Digits(text, at);
    at += mantissa;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = Digits(text, at + 1);
        mantissa += fraction;
        at += 1 + fraction;
    }
    // Digits on one side of the "." are enough: ".5" and "5." both count 1, while "." counts 0 and
    // is refused.
    if (mantissa == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exp = at + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
        const std::size_t digits = Digits(text, exp);
        if (digits == 0) return std::nullopt;
        at = exp + digits;
    }
    if (at != text.size()) return std::nullopt;
    return text;
}

template <class T>
std::optional<T> ReadReal(std::string_view text) {
    const auto form = RealForm(text);
    if (!form) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(form->data(), form->data() + form->size(), value, std::chars_format::general);
    // from_chars reports a value beyond the range of T in ec, so "1e39" fails as a float but is
    // read as a double.
    if (ec != std::errc{} || end != form->data() + form->size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string_view ScriptNumber::Trim(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::optional<int> ScriptNumber::ParseInt(std::string_view text) {
    const auto form = IntForm(text);
    if (!form) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(form->data(), form->data() + form->size(), value);
    if (ec != std::errc{} || end != form->data() + form->size()) return std::nullopt;
    return value;
}

std::optional<float> ScriptNumber::ParseFloat(std::string_view text) { return ReadReal<float>(text); }

std::optional<double> ScriptNumber::ParseDouble(std::string_view text) { return ReadReal<double>(text); }

int ScriptNumber::TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    // Casting a double outside the int range is undefined, so both ends are handled before the
    // cast.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int ScriptNumber::IntOf(std::string_view text) {
    // Trying the int form first keeps every digit: "16777217" read as a float would become
    // 16777216. "3000000000" does not fit an int, so it is read as a float and ends at 2147483647.
    if (auto i = ParseInt(text)) return *i;
    if (auto f = ParseFloat(text)) return TruncateToInt(*f);
    if (auto d = ParseDouble(text)) return TruncateToInt(*d);
    return 0;
}

float ScriptNumber::FloatOf(std::string_view text) {
    if (auto f = ParseFloat(text)) return *f;
    // The range test comes before the narrowing: "1e39" is a finite double but too large for a
    // float, so it is not cast and the result is 0.
    if (auto d = ParseDouble(text); d && std::abs(*d) <= std::numeric_limits<float>::max()) return static_cast<float>(*d);
    if (auto i = ParseInt(text)) return static_cast<float>(*i);
    return 0.0f;
}

}  // namespace Client::Framework::Scripts
