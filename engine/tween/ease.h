#pragma once
// Easing: pure functions that remap a tween's progress t in [0, 1].
//
// Every ease maps 0 to 0 and 1 to 1 exactly; in between, Back and Elastic
// overshoot. Values of t outside [0, 1] are clamped. The table holds no state
// and is shared by every tween.

namespace Engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
};

// The ease a new tween gets unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

using EaseFunction = float (*)(float t);

// The function of an ease (an unknown value falls back to Linear).
EaseFunction EaseFunctionOf(Ease ease);
float Evaluate(Ease ease, float t);

}  // namespace Engine
