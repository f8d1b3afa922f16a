#pragma once
// Canvas scaler: sets the scale factor of the root canvas on its object.
//
// ScaleWithScreenSize (the default) scales the reference resolution
// (640 x 1136 unless set) to the screen:
//   MatchWidthOrHeight  2 ^ lerp(log2(W / refW), log2(H / refH), match)
//                       (match 0 follows the width, 1 the height)
//   Expand              min(W / refW, H / refH): the whole reference fits
//   Shrink              max(W / refW, H / refH): the reference fills
// ConstantPixelSize uses the fixed scale factor. A zero or negative size
// (screen or reference) gives 1.

#include "engine/core/component.h"
#include "engine/core/screen.h"
#include "engine/math/vector.h"

namespace Engine {

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler, "Engine.CanvasScaler")

public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode);
    Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);   // clamped to 0..1
    float ScaleFactor() const { return constantScale_; }
    void SetScaleFactor(float factor);         // ConstantPixelSize

    // The factor for a screen of width x height pixels.
    float ComputeScaleFactor(int width, int height) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{static_cast<float>(Screen::kReferenceWidth), static_cast<float>(Screen::kReferenceHeight)};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
};

}  // namespace Engine
