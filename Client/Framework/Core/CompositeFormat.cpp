/*
 * Expands the items of a text in one left-to-right scan. Format copies literal stretches and hands
 * each opening brace to ParseItem, which reports the outcome and where the scan resumes. A good
 * item's argument goes through Formatted and then Aligned; a faulty piece is logged by LogKept and
 * copied unchanged. Formatted falls back to ToText when the format does not fit, and for reals it
 * has RoundExact produce the digits that Compose joins. Inserted arguments are not scanned again,
 * so braces inside them stay literal.
 */
#include "Client/Framework/Core/CompositeFormat.h"

#include <cmath>
#include <fmt/format.h>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/utf.h"

namespace Client::Framework::Core {

namespace {

constexpr int kMaxAlignment = 10000;
// Six digits keep the index at or below 999999, so summing it up cannot overflow; leading zeros
// count towards the limit.
constexpr std::size_t kMaxIndexDigits = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Inserts "," between groups of three in a run of digits.
std::string Grouped(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counting the digits that remain puts the short group first: 1234567 gets commas before
        // its second and fifth digits, giving 1,234,567. The test for i > 0 stops 123456 from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Joins the sign, the whole part (grouped or not) and the decimals. A value
// that shows as zero has no sign.
std::string Compose(bool negative, std::string whole, const std::string& decimals, bool group) {
    // The test runs on the rounded digits, not on the value, so -0.04 with one decimal becomes 0.0
    // without a sign.
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      decimals.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (negative && !zero) out += '-';
    out += group ? Grouped(whole) : whole;
    if (!decimals.empty()) {
        out += '.';
        out += decimals;
    }
    return out;
}

// The real's exact decimal expansion rounded half away from zero to n
// decimals, as whole part and decimals (no sign).
void RoundExact(double magnitude, int n, std::string& whole, std::string& decimals) {
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    // A double's exact expansion has at most 53 - exponent decimals (its
    // lowest bit is 2^(exponent - 53)); one more than asked decides the rounding.
    const int exactDigits = std::max(n + 1, 53 - exponent);
    // At least one decimal is always requested, so the point exists even when n is 0. Since the
    // expansion is exact, no earlier rounding can distort the deciding digit: 1.005 is stored
    // slightly below that value, its third decimal is 4, and two decimals give 1.00.
    std::string exact = fmt::format("{:.{}f}", magnitude, exactDigits);
    const std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(n));
    const char next = exact[point + 1 + static_cast<std::size_t>(n)];
    // Adds one to the last kept digit and carries through nines. For 9.96 with one decimal, the
    // digits 99 become 00.
    if (next >= '5') {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
        // The loop also ends with i at 0 when it raised the first digit, but that digit is then
        // not 0. A leading 0 here means the carry ran out of the front, so 00 becomes 100 and
        // reads as 10.0.
        if (i == 0 && digits[0] == '0') digits.insert(digits.begin(), '1');
    }
    // Counted from the end, because the carry may have lengthened the whole part.
    const std::size_t wholeDigits = digits.size() - static_cast<std::size_t>(n);
    whole = digits.substr(0, wholeDigits);
    decimals = digits.substr(wholeDigits);
}

std::string RealText(const FormatArg::Real& r) {
    if (std::isnan(r.value)) return "NaN";
    if (std::isinf(r.value)) return r.value < 0 ? "-Infinity" : "Infinity";
    // Narrowing back to float matters: 2.26f held as a double would otherwise print as 2.25999999
    // and more digits.
    return r.single ? fmt::format("{}", static_cast<float>(r.value)) : fmt::format("{}", r.value);
}

struct NumberFormat {
    char kind;       // 'D', 'N' or 'F'
    int precision;   // -1: not given
};

std::optional<NumberFormat> ParseNumberFormat(std::string_view format) {
    // A letter and at most two digits fit, which also caps the precision at 99.
    if (format.empty() || format.size() > 3) return std::nullopt;
    const char kind = static_cast<char>(format[0] & ~0x20);   // upper case
    if (kind != 'D' && kind != 'N' && kind != 'F') return std::nullopt;
    // -1 keeps a missing precision apart from an explicit 0: N alone means two decimals, N0 none.
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char c : format.substr(1)) {
            if (!IsDigit(c)) return std::nullopt;
            precision = precision * 10 + (c - '0');
        }
    }
    return NumberFormat{kind, precision};
}

// The argument under a format; the plain text for what the format does not fit.
std::string Formatted(const FormatArg& arg, std::string_view format) {
    const std::optional<NumberFormat> number = ParseNumberFormat(format);
    if (!number) return CompositeFormat::ToText(arg);
    const int decimals = number->precision < 0 ? 2 : number->precision;
    if (const auto* i = std::get_if<FormatArg::Integer>(&arg.value())) {
        std::string digits = std::to_string(i->magnitude);
        if (number->kind == 'D') {
            const auto width = static_cast<std::size_t>(std::max(number->precision, 0));
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            // The sign goes in after the padding and is not counted in the width: -5 under D3
            // gives -005.
            if (i->negative) digits.insert(digits.begin(), '-');
            return digits;
        }
        return Compose(i->negative, digits, std::string(static_cast<std::size_t>(decimals), '0'), number->kind == 'N');
    }
    if (const auto* r = std::get_if<FormatArg::Real>(&arg.value())) {
        if (number->kind == 'D' || !std::isfinite(r->value)) return RealText(*r);
        std::string whole, fraction;
        // Rounding the magnitude and restoring the sign afterwards makes halves go away from zero
        // on both sides: -2.5 under F0 gives -3.
        RoundExact(std::fabs(r->value), decimals, whole, fraction);
        return Compose(std::signbit(r->value), whole, fraction, number->kind == 'N');
    }
    return CompositeFormat::ToText(arg);
}

std::string Aligned(std::string text, int alignment) {
    const auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // The width counts UTF-16 units, not the bytes of the string: 個 takes three bytes in UTF-8 but
    // one unit, so alignment 3 adds two spaces.
    const std::size_t units = Engine::ToUtf16(text).size();
    if (units >= width) return text;
    const std::string pad(width - units, ' ');
    return alignment < 0 ? text + pad : pad + text;
}

// One item, from its "{" on. Sets end to just past the item ("}") or to where
// a faulty item stops; the parsed parts hold only when it answers Ok.
struct Item {
    std::size_t index = 0;
    int alignment = 0;
    // A view into the parsed text, valid only while that text lives.
    std::string_view format;
};

enum class ItemParse { Ok, Malformed, Unclosed };

ItemParse ParseItem(std::string_view text, std::size_t open, Item& item, std::size_t& end) {
    std::size_t i = open + 1;
    auto fail = [&](ItemParse why) {
        // A malformed item is kept up to its closing brace, unless another
        // item starts first.
        const std::size_t next = text.find_first_of("{}", i);
        // The search starts where parsing stopped, so end always lies past the opening brace and
        // the scan in Format advances. A malformed item with no brace after it counts as unclosed
        // and takes the rest of the text.
        if (why == ItemParse::Unclosed || next == std::string_view::npos) {
            end = text.size();
            return ItemParse::Unclosed;
        }
        // Stopping before an opening brace saves the next item: in "{0,{1}" only "{0," is kept as
        // written, and {1} is still filled.
        end = text[next] == '}' ? next + 1 : next;
        return why;
    };
    auto skipSpaces = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    const std::size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == text.size()) return fail(ItemParse::Unclosed);
    if (i == digitsStart || i - digitsStart > kMaxIndexDigits) return fail(ItemParse::Malformed);
    item.index = 0;
    for (std::size_t d = digitsStart; d < i; ++d) item.index = item.index * 10 + static_cast<std::size_t>(text[d] - '0');
    skipSpaces();
    if (i < text.size() && text[i] == ',') {
        ++i;
        skipSpaces();
        // The minus must stand directly before the digits; a space between them makes the item
        // malformed.
        const bool negative = i < text.size() && text[i] == '-';
        if (negative) ++i;
        const std::size_t start = i;
        long width = 0;
        while (i < text.size() && IsDigit(text[i]) && width <= kMaxAlignment) width = width * 10 + (text[i++] - '0');
        if (i == text.size()) return fail(ItemParse::Unclosed);
        // The digit loop stops once the width passes the limit, so a long run of digits cannot
        // overflow it and is rejected here.
        if (i == start || width > kMaxAlignment) return fail(ItemParse::Malformed);
        item.alignment = static_cast<int>(negative ? -width : width);
        skipSpaces();
    }
    if (i < text.size() && text[i] == ':') {
        // Spaces after the colon belong to the format, so "{0: N0}" matches no number format and
        // shows the plain text.
        const std::size_t start = ++i;
        while (i < text.size() && text[i] != '}' && text[i] != '{') ++i;
        if (i == text.size()) return fail(ItemParse::Unclosed);
        if (text[i] == '{') return fail(ItemParse::Malformed);
        item.format = text.substr(start, i - start);
    }
    if (i == text.size()) return fail(ItemParse::Unclosed);
    if (text[i] != '}') return fail(ItemParse::Malformed);
    end = i + 1;
    return ItemParse::Ok;
}

void LogKept(std::string_view what, std::string_view piece, std::string_view text) {
    Engine::Log::Warning(fmt::format("Format: {} \"{}\" kept as written in \"{}\"", what, piece, text));
}

}  // namespace

std::string CompositeFormat::ToText(const FormatArg& arg) {
    const FormatArg::Value& v = arg.value();
    if (const auto* i = std::get_if<FormatArg::Integer>(&v)) {
        std::string digits = std::to_string(i->magnitude);
        if (i->negative) digits.insert(digits.begin(), '-');
        return digits;
    }
    if (const auto* r = std::get_if<FormatArg::Real>(&v)) return RealText(*r);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    // bool is the one alternative left after the three checks, so this get cannot throw.
    return std::get<bool>(v) ? "True" : "False";
}

std::string CompositeFormat::Format(std::string_view text, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t brace = text.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, brace - i));
        // Doubled braces are tested before items, so "{{{0}}}" with 5 gives {5}: the first pair is
        // a literal, then the item, then the closing pair.
        const bool doubled = brace + 1 < text.size() && text[brace + 1] == text[brace];
        if (doubled) {
            out += text[brace];
            i = brace + 2;
            continue;
        }
        if (text[brace] == '}') {
            LogKept("a lone brace", "}", text);
            out += '}';
            i = brace + 1;
            continue;
        }
        Item item;
        std::size_t end = brace;
        const ItemParse parse = ParseItem(text, brace, item, end);
        const std::string_view piece = text.substr(brace, end - brace);
        if (parse == ItemParse::Unclosed) {
            LogKept("an unclosed item", piece, text);
        } else if (parse == ItemParse::Malformed) {
            LogKept("a malformed item", piece, text);
        } else if (item.index >= args.size()) {
            LogKept(fmt::format("an item for argument {} of {}", item.index, args.size()), piece, text);
        } else {
            out += Aligned(Formatted(args[item.index], item.format), item.alignment);
            i = end;
            continue;
        }
        // Every faulty case ends here: the piece goes out unchanged and the scan resumes at the
        // end that ParseItem set.
        out.append(piece);
        i = end;
    }
    return out;
}

}  // namespace Client::Framework::Core
