/*
 * Works out a canvas scale factor from the screen size and the chosen mode. The setters store a
 * value and call Apply, which asks the canvas on the same object to lay itself out; that layout
 * calls back into ComputeScaleFactor if the scaler is active.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"

namespace Engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    mode_ = mode;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    reference_ = resolution;
    Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (factor > 0.0f) constantScale_ = factor;
    Apply();
}

float CanvasScaler::ComputeScaleFactor(int width, int height) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    // Keeps both ratios positive, so the logarithms below are finite.
    if (width <= 0 || height <= 0 || reference_.x <= 0.0f || reference_.y <= 0.0f) return 1.0f;
    const float sx = static_cast<float>(width) / reference_.x;
    const float sy = static_cast<float>(height) / reference_.y;
    switch (matchMode_) {
        // For 1280 x 1136 on a 640 x 1136 reference the ratios are 2 and 1: Expand gives 1, Shrink
        // 2, and a match of 0.5 about 1.41.
        case ScreenMatchMode::Expand: return Mathf::Min(sx, sy);
        case ScreenMatchMode::Shrink: return Mathf::Max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Interpolating the logarithms keeps the midpoint fair: a screen twice
    // as wide and half as tall gives 1 at match 0.5.
    const float logWidth = std::log2(sx);
    const float logHeight = std::log2(sy);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match_));
}

void CanvasScaler::OnEnable() { Apply(); }
void CanvasScaler::OnDisable() { Apply(); }

void CanvasScaler::Apply() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->UpdateRootLayout();
}

}  // namespace Engine
