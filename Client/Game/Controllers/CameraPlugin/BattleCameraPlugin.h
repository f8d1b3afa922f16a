#pragma once
// The battle's camera: the root eases toward the stage in view. Stage i is
// framed with the root at AddOffset x i + OffsetPosition (stage 0 at
// (-17, 0, 17), each further stage 15 units along x). Each frame the root
// closes (targetPosition - root) x 0.5 x dt / time of the gap (with time 0.5,
// at a rate of one per second); with time 0 or less it is placed at once.

#include "Client/Game/Controllers/CameraPlugin/CameraPlugin.h"

namespace Client::Game::Controllers::CameraPlugin {

class BattleCameraPlugin : public CameraPlugin {
public:
    static inline const Engine::Vector3 AddOffset{15, 0, 0};
    static inline const Engine::Vector3 OffsetPosition{-17, 0, 17};

    Engine::Vector3 lookAtPosition;
    bool animation = false;
    float time = 0.5f;
    float speed = 0;
    float offsetScale = 1;
    float normalTargetFOV = 50;

    void OnInitialize(Engine::Camera* camera) override;   // the base, then field of view 50
    void OnUpdate() override;
    std::string_view ClassName() const override { return "BattleCameraPlugin"; }

    // Aims at the stage; without animation the root jumps there at once.
    void SetTargetStageIndex(int index, bool animation);
};

// The root eased by (to - root) x 0.5 x dt / time, or placed at `to` when
// time is 0 or less (the battle and parallel plugins).
void EaseRoot(Engine::Transform& root, Engine::Vector3 from, Engine::Vector3 to, float time);

}  // namespace Client::Game::Controllers::CameraPlugin
