#pragma once
// A projectile: flies straight at moveDir (units a second) and goes back to
// the object pool when `interval` runs out (3 s from Initialize, 0.1 s from
// Stick). Each touch of its trigger is remembered in hitTransform and
// reported to the weapon's callback.
//
// Stick rides along with the last thing touched: it becomes that object's
// child; when that is gone (or nothing was touched) it stops where it is.

#include <functional>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/physics/collider.h"

namespace Client::Game::Controllers {

class BalletContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(BalletContainer, "Client.Game.Controllers.BalletContainer")

public:
    static constexpr float LifeSeconds = 3;
    static constexpr float StickSeconds = 0.1f;

    Engine::Vector3 moveDir;
    float interval = 0;
    Engine::Ref<Engine::Transform> hitTransform;

    using SystemBehaviour::Initialize;
    void Initialize(Engine::Vector3 startPosition, Engine::Vector3 dir, float speed,
                    std::function<void(Engine::Collider*)> onHit);
    void Stick();

protected:
    void Update() override;

private:
    void GoBack();
};

}  // namespace Client::Game::Controllers
