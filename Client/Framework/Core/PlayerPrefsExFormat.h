#pragma once
// The integrity constant and the salts of the guarded save format.
//
// They are part of the stored format, not a secret: every build that reads a
// save must use the same values, and changing any of them turns every saved
// value into its default. Chosen once; never change them, never log them.

#include <array>
#include <string_view>

namespace Client::Framework::Core::PlayerPrefsExFormat {

inline constexpr std::string_view kIntegrityConstant = "Db7XXMTjS1l9xeMdNqFW";  // 20 ASCII characters

// The stored salt index selects from this table, in this order.
inline constexpr std::array<std::string_view, 5> kSalts = {"FhNP6", "N1Avi", "6N69O", "ZNnSD", "bgEjG"};

}  // namespace Client::Framework::Core::PlayerPrefsExFormat
