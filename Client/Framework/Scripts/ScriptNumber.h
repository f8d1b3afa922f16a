#pragma once
// The one number reader of scripts, independent of the locale.
//
// The whole text, without leading and trailing ASCII white space, must be one
// number: an optional sign, then digits (an int) or digits with a "."
// fraction and an optional exponent (a real: "2.9", ".5", "5.", "1e10",
// "-2.5E-3"). "inf", "nan", hexadecimal, digit groups and anything else are
// no number, and neither is a result that is not finite in its type (a float
// beyond the float range, an int beyond the int range).

#include <optional>
#include <string_view>

namespace Client::Framework::Scripts {

class ScriptNumber {
public:
    static std::optional<int> ParseInt(std::string_view text);         // the int form only
    static std::optional<float> ParseFloat(std::string_view text);     // either form
    static std::optional<double> ParseDouble(std::string_view text);   // either form
    // Toward zero, the ends of the int range where it passes them (NaN: 0).
    static int TruncateToInt(double value);

    // The scripts' readings of a number argument, 0 when no form fits:
    // an int; else a float, then a double, truncated toward zero.
    static int IntOf(std::string_view text);
    // A float; else a double within the float range (narrowed); else an int.
    static float FloatOf(std::string_view text);
    static std::string_view Trim(std::string_view text);
};

}  // namespace Client::Framework::Scripts
