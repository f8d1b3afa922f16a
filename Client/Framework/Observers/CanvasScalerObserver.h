#pragma once
// Chooses, once when it wakes with its scene, which side of the screen the
// canvas scaler on its object follows: the width when the screen is
// relatively taller than the reference layout (reference height / width
// below screen height / width), else the height. A zero-sized screen or
// reference leaves the scaler as it is.

#include "engine/core/engine.h"
#include "engine/ui/canvas_scaler.h"

namespace Client::Framework::Observerss {

class CanvasScalerObserver : public Engine::Component {
    ENGINE_COMPONENT(CanvasScalerObserver, "Client.Framework.Observerss.CanvasScalerObserver")

public:
    Engine::CanvasScaler* canvasScaler();

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::CanvasScaler> _canvasScaler;
};

}  // namespace Client::Framework::Observerss
