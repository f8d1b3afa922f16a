#pragma once
// Text helpers over arrays (global namespace, like the sequence helpers).

#include <fmt/format.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

class ClientExtensions {
public:
    static std::string Join(std::span<const std::string> stringArray, std::string_view separator) {
        std::string out;
        for (std::size_t i = 0; i < stringArray.size(); ++i) {
            if (i > 0) out += separator;
            out += stringArray[i];
        }
        return out;
    }

    // Each element's text: its ToString() when it has one, otherwise the
    // value as fmt writes it.
    template <typename T>
    static std::vector<std::string> ToStrings(std::span<const T> objectArray) {
        std::vector<std::string> out;
        out.reserve(objectArray.size());
        for (const T& item : objectArray) {
            if constexpr (requires { item.ToString(); })
                out.push_back(item.ToString());
            else
                out.push_back(fmt::format("{}", item));
        }
        return out;
    }
    template <typename T>
    static std::vector<std::string> ToStrings(const std::vector<T>& objectArray) {
        return ToStrings(std::span<const T>(objectArray));
    }
};
