#pragma once
// Arg-min and arg-max over a sequence (global namespace).
//
// FindMin/FindMax give the first element, in sequence order, whose selector
// value is the smallest (largest); empty for an empty sequence.

#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

class IEnumerableExtensions {
public:
    template <std::ranges::input_range R, typename F>
    static std::optional<std::ranges::range_value_t<R>> FindMin(R&& sequence, F selector) {
        return Find(std::forward<R>(sequence), selector, [](const auto& a, const auto& b) { return a < b; });
    }
    template <std::ranges::input_range R, typename F>
    static std::optional<std::ranges::range_value_t<R>> FindMax(R&& sequence, F selector) {
        return Find(std::forward<R>(sequence), selector, [](const auto& a, const auto& b) { return b < a; });
    }

private:
    // Keeps the first of equal values: only a strictly better one replaces it.
    template <typename R, typename F, typename Better>
    static std::optional<std::ranges::range_value_t<R>> Find(R&& sequence, F& selector, Better better) {
        std::optional<std::ranges::range_value_t<R>> best;
        std::optional<std::decay_t<decltype(selector(*std::ranges::begin(sequence)))>> bestKey;
        for (auto&& item : sequence) {
            auto key = selector(item);
            if (!bestKey || better(key, *bestKey)) {
                bestKey = std::move(key);
                best = item;
            }
        }
        return best;
    }
};
