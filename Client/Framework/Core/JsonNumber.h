#pragma once
// The one checked conversion of a JSON number into a numeric field, shared by
// the master-record mapper (ModelBase) and the object mapper of saved records
// (Reflect.h, JsonOverrideMapper):
//
// - into an integer type: a JSON integer must lie within the type's range; a
//   real is rounded half to even and must then lie within it;
// - into float: a value beyond the float range is refused; into double: any.
//
// Empty for any other value and for anything out of range: the caller logs a
// data error and the field keeps its default. Nothing here is undefined or
// wraps (nlohmann-json's get<int> would truncate 4294967296 to 0 and turn
// 1e10 into undefined behaviour).

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Client::Framework::Core {

template <class T>
std::optional<T> JsonNumberAs(const nlohmann::json& v) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a numeric field type");
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return std::nullopt;
        const double d = v.get<double>();
        if (std::isfinite(d) && std::abs(d) > static_cast<double>(Limits::max())) return std::nullopt;
        return static_cast<T>(d);
    } else {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
            return static_cast<T>(u);
        }
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
            } else {
                if (i < static_cast<std::int64_t>(Limits::min()) || i > static_cast<std::int64_t>(Limits::max()))
                    return std::nullopt;
            }
            return static_cast<T>(i);
        }
        if (v.is_number_float()) {
            const double r = std::nearbyint(v.get<double>());   // default rounding mode: ties to even
            // [low, high) as exact powers of two: 2^31 for int, 2^64 for uint64_t.
            const double high = std::ldexp(1.0, Limits::digits);
            const double low = Limits::is_signed ? -high : 0.0;
            if (!(r >= low && r < high)) return std::nullopt;   // NaN fails too
            return static_cast<T>(r);
        }
        return std::nullopt;
    }
}

}  // namespace Client::Framework::Core
