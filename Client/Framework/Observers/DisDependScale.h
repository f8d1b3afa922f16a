#pragma once
// Keeps its object's world scale at the one it had when the component
// started, whatever its parents do: each frame the local scale is set to
// local / world x kept, per axis. An axis whose world scale is 0 (a parent
// flattened to nothing) keeps its local value.

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Framework::Observerss {

class DisDependScale : public Core::SystemBehaviour {
    ENGINE_COMPONENT(DisDependScale, "Client.Framework.Observerss.DisDependScale")

public:
    Engine::Vector3 defaultScale;   // the world scale kept

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Client::Framework::Observerss
