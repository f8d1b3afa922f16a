/*
 * Turns a screen rectangle into a uv rectangle for the raw image, keeping the last result in
 * `rect`.
 */
#include "Client/Framework/Observers/MaskObserver.h"

#include <cmath>
#include <string>

#include "Client/Framework/Core/CachedComponent.h"

namespace Client::Framework::Observerss {

Engine::RawImage* MaskObserver::image() { return Core::CachedComponent(_image, *this); }

void MaskObserver::SetRect(const Engine::Rect& spot) {
    // !(> 0) also refuses NaN.
    if (!(spot.width > 0) || !(spot.height > 0) || !std::isfinite(spot.x) || !std::isfinite(spot.y)) {
        Engine::Log::Warning("MaskObserver.SetRect: the rectangle (" + std::to_string(spot.x) + ", " +
                             std::to_string(spot.y) + ", " + std::to_string(spot.width) + ", " +
                             std::to_string(spot.height) + ") has no area; the mask stays");
        return;
    }
    // A smaller spot gives a larger uv span, which shrinks the texture on screen. The spot (160,
    // 0, 200, 400) gives u = 2 and v = 1, so the uv rectangle is (-0.75, 0, 2, 1).
    const float u = 400.0f / spot.width;
    const float v = 400.0f / spot.height;
    rect = Engine::Rect{0.5f - 0.5f * u - 0.25f * u * (spot.x / 320.0f), 0.5f - 0.5f * v - 0.25f * v * (spot.y / 320.0f),
                        u, v};
    // `rect` is updated even when the object has no raw image.
    if (Engine::RawImage* raw = image()) raw->SetUvRect(rect);
}

}  // namespace Client::Framework::Observerss
