/*
 * Derives a camera's orthographic size from a design height in pixels, leaving the camera
 * untouched when a check fails.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Framework/Debugs/StretchScreen.h"

#include "engine/render/camera.h"

namespace Client::Framework::Debugs {

void StretchScreen::Awake() {
    auto* camera = GetComponent<Engine::Camera>();
    if (!camera) {
        Engine::Log::Warning("StretchScreen: no camera on " + GetGameObject()->Name());
        return;
    }
    // Guards the division below against zero and negative values.
    if (pixelPerUnit <= 0) {
        Engine::Log::Warning("StretchScreen: pixelPerUnit must be above 0");
        return;
    }
    // A height of 1136 at 100 pixels per unit gives 5.68.
    camera->orthographicSize = screenHeight * 0.5f / pixelPerUnit;
}

}  // namespace Client::Framework::Debugs

#endif  // KANAGRID_DEBUG
