#pragma once
// The composite formatter: fills "{index[,alignment][:format]}" items of a
// text from data with arguments. Every text that comes from data (localised
// texts, script rows, master fields) goes through it; none is ever a format
// string of fmt or printf.
//
//   CompositeFormat::Format("{0}個", 5)                  -> "5個"
//   CompositeFormat::Format("{1}と{0}", "a", "b")        -> "bとa"
//   CompositeFormat::Format("[{0,3}] [{0,-3}]", 5)       -> "[  5] [5  ]"
//   CompositeFormat::Format("{0:N0} {1:F1}", 12345, 2.26) -> "12,345 2.3"
//
// Items:
//   index      decimal digits: the argument's position (0 the first).
//   alignment  after ",": a width in UTF-16 units, at most 10000; positive
//              pads with spaces on the left (right-aligned), negative on the
//              right. A longer text is never cut.
//   format     after ":" up to the closing brace:
//              D[n]  integers: at least n digits, zero-padded after the sign.
//              N[n]  numbers: n decimals (2 when n is left out) and "," between
//                    groups of three digits.
//              F[n]  numbers: n decimals (2 when n is left out), no groups.
//              The letter may be lower case; n is at most 2 digits. Decimals
//              round half away from zero on the argument's exact value; a
//              result that rounds to zero has no minus sign. Any other format
//              (and D on a real, or any format on a text or a truth value)
//              gives the plain text.
// Spaces may follow the index and stand around the alignment.
// "{{" and "}}" are a literal "{" and "}".
//
// Plain texts: integers in decimal; reals as their shortest text that reads
// back as the same value (3.0 is "3", 2.26f is "2.26"; "NaN", "Infinity",
// "-Infinity"); texts as they are; truth values "True" and "False".
//
// Faults never throw and never lose text: an item that names a missing
// argument, is malformed ("{x}", "{0,}", "{0:{") or is not closed ("{0"),
// and a lone "}", stay in the result as written, each with one log line.
// A malformed item ends at its closing brace, or just before the next "{",
// where scanning goes on.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Client::Framework::Core {

// One argument: an integer, a real, a text or a truth value.
class FormatArg {
public:
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArg(T value) : value_(Integer(value)) {}  // NOLINT: arguments convert implicitly
    FormatArg(bool value) : value_(value) {}
    FormatArg(double value) : value_(Real{value, false}) {}
    FormatArg(float value) : value_(Real{value, true}) {}
    FormatArg(const char* text) : value_(std::string(text ? text : "")) {}
    FormatArg(std::string text) : value_(std::move(text)) {}
    FormatArg(std::string_view text) : value_(std::string(text)) {}

    struct Real {
        double value;
        bool single;   // came from a float: its shortest text is the float's
    };
    // Integers up to 64 bits, signed or not, by sign and magnitude.
    struct Integer {
        template <class T>
        explicit Integer(T v) {
            if constexpr (std::is_signed_v<T>) {
                negative = v < 0;
                // Through unsigned arithmetic, so the lowest value has its magnitude too.
                magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            } else {
                magnitude = static_cast<std::uint64_t>(v);
            }
        }
        bool negative = false;
        std::uint64_t magnitude = 0;
    };
    using Value = std::variant<Integer, Real, std::string, bool>;

    const Value& value() const { return value_; }

private:
    Value value_;
};

class CompositeFormat {
public:
    // The text with its items filled from args.
    static std::string Format(std::string_view text, std::span<const FormatArg> args);
    static std::string Format(std::string_view text) { return Format(text, std::span<const FormatArg>()); }
    static std::string Format(std::string_view text, std::initializer_list<FormatArg> args) {
        return Format(text, std::span<const FormatArg>(args.begin(), args.size()));
    }
    template <class... Args>
        requires(sizeof...(Args) > 0 && (std::is_constructible_v<FormatArg, const Args&> && ...))
    static std::string Format(std::string_view text, const Args&... args) {
        const FormatArg list[] = {FormatArg(args)...};
        return Format(text, std::span<const FormatArg>(list));
    }

    // The argument's plain text, as an item without a format shows it.
    static std::string ToText(const FormatArg& arg);
};

}  // namespace Client::Framework::Core
