/*
 * Carries colours through game maths as floats and packs them into bytes, with implicit conversion
 * both ways. Arithmetic and unclamped blends may leave the 0 to 1 range, and nothing pulls them
 * back until the conversion to bytes. Color32 is declared ahead of Color, whose conversion
 * operator names it, and that operator's body waits until Color32 is complete.
 */
#pragma once
// Colours: Color (float channels, usually 0..1) and Color32 (bytes).
//
// Color compares approximately like a Vector4; Color32 compares exactly.
// Converting to Color32 clamps each channel to [0, 1] and rounds.

#include <cstdint>

#include "engine/math/mathf.h"
#include "engine/math/vector.h"

namespace Engine {

struct Color32;

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    // Defined after the struct, because Color is still incomplete here and cannot hold constexpr
    // members of its own type.
    static const Color White, Black, Red, Green, Blue, Yellow, Cyan, Magenta, Gray, Grey, Clear;

    operator Color32() const;
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

    // Lerp clamps t to [0, 1]; LerpUnclamped extrapolates.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Alpha takes part in the arithmetic like the other channels: White * 0.5f gives 0.5 in all
    // four.
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return x * d; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    friend constexpr bool operator==(Color x, Color y) { return x.ToVector4() == y.ToVector4(); }
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Red{1, 0, 0, 1};
inline constexpr Color Color::Green{0, 1, 0, 1};
inline constexpr Color Color::Blue{0, 0, 1, 1};
// Not the pure 1, 1, 0: as bytes this is 255, 235, 4.
inline constexpr Color Color::Yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::Cyan{0, 1, 1, 1};
inline constexpr Color Color::Magenta{1, 0, 1, 1};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::Grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

inline Color::operator Color32() const {
    // Clamping before the cast keeps the value within a byte. A channel of 0.5 gives 127.5 and the
    // tie goes to the even 128; NaN passes the clamp and becomes 0.
    const auto byte = [](float c) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c) * 255.0f)); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

}  // namespace Engine
