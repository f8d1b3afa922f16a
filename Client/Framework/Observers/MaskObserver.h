#pragma once
// The spotlight mask: a raw image on its object showing a dark texture with
// a clear square in its middle, moved and scaled through its uv rectangle so
// that the clear square lies over a rectangle of the screen.
//
// SetRect(x, y, w, h), x and y from the screen's centre:
//   u = 400 / w, v = 400 / h
//   uv = (0.5 - 0.5u - 0.25u (x / 320), 0.5 - 0.5v - 0.25v (y / 320), u, v)
// stored in `rect` and set on the raw image. A width or height of 0 or less
// keeps the uv rectangle as it was (logged). The raw image is meant to be
// ScreenAllSize square, centred, with uv outside 0..1 drawn clamped (dark).

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/raw_image.h"

namespace Client::Framework::Observerss {

class MaskObserver : public Core::SystemBehaviour {
    ENGINE_COMPONENT(MaskObserver, "Client.Framework.Observerss.MaskObserver")

public:
    static constexpr float TextureAllSize = 30;
    static constexpr float TextureClearSize = 10;
    static constexpr float ScreenAllSize = 1200;
    static constexpr float ScreenClearSize = 400;
    static constexpr float ScreenWidth = 640;
    static constexpr float ScreenHeight = 1136;

    Engine::Rect rect;   // the last uv rectangle computed

    Engine::RawImage* image();
    void SetRect(const Engine::Rect& spot);

private:
    Engine::Ref<Engine::RawImage> _image;
};

}  // namespace Client::Framework::Observerss
