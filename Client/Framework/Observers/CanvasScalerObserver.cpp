/*
 * Compares the screen's height-to-width ratio with that of the reference layout on waking, and
 * sets the scaler's match value to one extreme or the other, never a blend.
 */
#include "Client/Framework/Observers/CanvasScalerObserver.h"

#include "Client/Framework/Core/CachedComponent.h"

namespace Client::Framework::Observerss {

Engine::CanvasScaler* CanvasScalerObserver::canvasScaler() { return Core::CachedComponent(_canvasScaler, *this); }

void CanvasScalerObserver::Awake() {
    Engine::CanvasScaler* scaler = canvasScaler();
    if (!scaler) return;
    const Engine::Vector2 reference = scaler->ReferenceResolution();
    const int width = Engine::Screen::Width();
    if (reference.x <= 0 || reference.y <= 0 || width <= 0 || Engine::Screen::Height() <= 0) {
        Engine::Log::Warning("CanvasScalerObserver: a zero-sized screen or reference; the scaler is left as it is");
        return;
    }
    // For a 1080 x 1920 reference r is about 1.78. A 1080 x 2400 screen gives s of about 2.22, so
    // the match is 0 (width); a 1536 x 2048 screen gives 1.33, so it is 1 (height). Equal ratios
    // also give 1.
    const float r = reference.y / reference.x;
    const float s = static_cast<float>(Engine::Screen::Height()) / static_cast<float>(width);
    scaler->SetMatchWidthOrHeight(r < s ? 0.0f : 1.0f);
}

}  // namespace Client::Framework::Observerss
