#pragma once
// The debug scene "EffectsDemo": the game-feel effects together.
//
// Every tap shows the tap ring. "Boom" plays the spark explosion
// (EffectManager effect 0) and "Smoke" the smoke one (effect 1) at the next
// of three points; "HitStop" runs the standard hit stop while a cube spins
// (its turn follows the scaled clock). A sign circles with a billboard on
// it; a wall on the "Cover" layer turns see-through while the player box
// walks behind it; dots trace a throw's Velocity and a ball flies along it.

#ifdef KANAGRID_DEBUG

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/render/renderer.h"

namespace Engine {
class Text;
}

class SCCameraCoverTransparent;

namespace Client::Scenes {

class EffectsDemo : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(EffectsDemo, "Client.Scenes.EffectsDemo")

public:
    static constexpr int kCoverLayer = 8;
    static constexpr int kTrajectoryDots = 16;
    static constexpr float kDotStep = 0.1f;            // seconds of flight between dots
    static constexpr float kSpinDegreesPerSecond = 180;
    static constexpr float kWalkSpeed = 1.5f;          // the player box, units per second
    static constexpr float kOrbitSeconds = 4;          // one turn of the sign
    static inline const Engine::Vector3 kThrowStart{-3, 2.5f, 1};
    static inline const Engine::Vector3 kThrowVelocity{3, 6, 0};
    static inline const Engine::Vector3 kGravity{0, -9.81f, 0};
    static inline const Engine::Vector3 kBoomPoints[] = {{-1.5f, 4.5f, 2}, {1, 5.5f, 3}, {2, 3.8f, 1.5f}};

    void Build();
    static Engine::Vector2 ButtonCentre(const char* label);

    void OnBoom(int effect);
    void OnHitStop();

    Engine::Transform* SpinningCube() const { return spinner.Get(); }
    Engine::Transform* Player() const { return player.Get(); }
    Engine::MeshRenderer* Wall() const { return wall.Get(); }
    Engine::Transform* Sign() const { return sign.Get(); }
    const std::vector<Engine::Ref<Engine::Transform>>& Dots() const { return dots; }
    Engine::Text* Label() const { return label.Get(); }

protected:
    void Update() override;

private:
    void BuildWorld();

    Engine::Ref<Engine::Transform> spinner;
    Engine::Ref<Engine::Transform> player;
    Engine::Ref<Engine::MeshRenderer> wall;
    Engine::Ref<Engine::Transform> sign;
    Engine::Ref<Engine::Transform> ball;
    std::vector<Engine::Ref<Engine::Transform>> dots;
    Engine::Ref<Engine::Text> label;
    int nextPoint = 0;
    float walk = 0;    // seconds of walking, scaled
    float orbit = 0;
    float flight = 0;
    int hitStops = 0;
};

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
