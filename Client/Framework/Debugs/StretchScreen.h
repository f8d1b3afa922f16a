#pragma once
// Sets the orthographic size of the camera on its object from a design
// height when the object wakes: screenHeight x 0.5 / pixelPerUnit.

#ifdef KANAGRID_DEBUG

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Framework::Debugs {

class StretchScreen : public Core::SystemBehaviour {
    ENGINE_COMPONENT(StretchScreen, "Client.Framework.Debugs.StretchScreen")

public:
    float screenHeight = 1136;
    float pixelPerUnit = 0.01f;

protected:
    void Awake() override;
};

}  // namespace Client::Framework::Debugs

#endif  // KANAGRID_DEBUG
