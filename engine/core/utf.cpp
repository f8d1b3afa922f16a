/*
 * Converts text between UTF-8 and UTF-16 and cuts UTF-16 text into grapheme clusters with ICU.
 * Both conversions replace bad input before it reaches the unchecked utf8 calls, which do no
 * validation of their own. Cluster cutting reuses one ICU iterator per thread and falls back to
 * plain code points where ICU can't take the text.
 */
#include "engine/core/utf.h"

#include <cstdint>
#include <iterator>

#include <unicode/ubrk.h>
#include <utf8.h>

namespace Engine {

std::u16string ToUtf16(std::string_view text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::u16string out;
    // UTF-16 needs no more units than UTF-8 needs bytes (a three-byte kana is one unit, a
    // four-byte emoji two), so one reserve is enough.
    out.reserve(valid.size());
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    // One unit gives at most three bytes; a surrogate pair gives four for its two units.
    out.reserve(text.size() * 3);
    // Lone surrogates cannot be encoded; they become U+FFFD like bad UTF-8.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        utf8::unchecked::append(cp, std::back_inserter(out));
    }
    return out;
}

// ---- Grapheme clusters ----------------------------------------------------------------

namespace {

// One character break iterator per thread, opened once: opening loads ICU's
// rules, which costs far more than a text's walk.
struct ClusterIterator {
    UBreakIterator* it = nullptr;
    ClusterIterator() {
        UErrorCode status = U_ZERO_ERROR;
        it = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            if (it) ubrk_close(it);
            it = nullptr;
        }
    }
    ~ClusterIterator() {
        if (it) ubrk_close(it);
    }
    // A copy would close the same iterator a second time.
    ClusterIterator(const ClusterIterator&) = delete;
    ClusterIterator& operator=(const ClusterIterator&) = delete;
};

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Code points one by one: the fallback when ICU can't open its iterator.
std::vector<std::u16string_view> CodePoints(std::u16string_view text) {
    std::vector<std::u16string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        // A lone surrogate is a step of one, so no unit is skipped.
        const std::size_t n = IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]) ? 2 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

std::vector<std::u16string_view> GraphemeClusters(std::u16string_view text) {
    std::vector<std::u16string_view> out;
    if (text.empty()) return out;
    static thread_local ClusterIterator iterator;
    // ICU takes the length as int32_t, so longer text can't be handed to it.
    if (!iterator.it || text.size() > static_cast<std::size_t>(INT32_MAX)) return CodePoints(text);
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator.it, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return CodePoints(text);
    out.reserve(text.size());
    // The boundaries of "e", U+0301, "x" are 0, 2 and 3, which gives one view of two units and one
    // of a single unit.
    int32_t start = ubrk_first(iterator.it);
    for (int32_t end = ubrk_next(iterator.it); end != UBRK_DONE; start = end, end = ubrk_next(iterator.it))
        out.push_back(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    // Leave no pointer to the caller's text behind.
    ubrk_setText(iterator.it, nullptr, 0, &status);
    return out;
}

char32_t FirstCodePoint(std::u16string_view cluster) {
    if (cluster.empty()) return 0;
    const char16_t u = cluster[0];
    if (IsHigh(u) && cluster.size() > 1 && IsLow(cluster[1])) return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (cluster[1] - 0xDC00);
    if (IsHigh(u) || IsLow(u)) return 0xFFFD;
    return u;
}

}  // namespace Engine
