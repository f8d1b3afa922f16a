#pragma once
// Balance arithmetic shared by the wallets: a sum that stops at the ends of
// the int range instead of wrapping round to the other sign.

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Client::Framework::Servers::Detail {

inline int AddBalance(int a, int b) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT_MIN, INT_MAX));
}

}  // namespace Client::Framework::Servers::Detail
