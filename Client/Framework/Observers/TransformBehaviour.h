#pragma once
// The base of the 3D actors: a logical scale and a mirror flag along x,
// written together into the object's local scale as
// (scale.x x flip, scale.y, scale.z).

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Framework::Observerss {

class TransformBehaviour : public Core::SystemBehaviour {
    ENGINE_COMPONENT(TransformBehaviour, "Client.Framework.Observerss.TransformBehaviour")

public:
    Engine::Vector3 scale() const { return _scale; }
    void SetScale(const Engine::Vector3& value);
    bool flip() const { return _flip < 0; }   // mirrored along x
    void SetFlip(bool value);

protected:
    float _flip = 1;                          // 1 normal, -1 mirrored
    Engine::Vector3 _scale = Engine::Vector3::One();

private:
    void ApplyScale();
};

}  // namespace Client::Framework::Observerss
