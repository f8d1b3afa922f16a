#pragma once
// Keeps a model facing the camera's way: each frame the model looks along
// the world's backward axis.
//
//   SetActive(sw)      shows or hides the model (not this object)
//   SetParent(parent)  shows the model, then moves this object under parent
//                      at its local origin with scale 1

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Game::Containers {

class RankRotate : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(RankRotate, "Client.Game.Containers.RankRotate")

public:
    Engine::Ref<Engine::Transform> model;

    void SetActive(bool sw) override;
    void SetParent(Engine::Transform* parent);

protected:
    void Update() override;
};

}  // namespace Client::Game::Containers
