#pragma once
// A developer tool: one screenshot per character model, each alone.
//
// A character is an object with an Animator below one of the containers.
// ScreenShot(target, callBack) activates the target, puts the camera at the
// target's framing point + cameraOffset, and at the end of the frame (the
// frame just drawn) captures the screen into "<parent>_<target>.png" in the
// working folder, then waits frame by frame until the file is there or 2 s
// of real time have passed (logging a warning then) and calls callBack.
// The names come from the models: "/", "\", NUL and control characters
// become "_", so a name is one file in the folder ("../x" under Lv1 gives
// ".._x_Lv1.png").
//
// AllScreenShot hides every character and shoots them one after another,
// each hidden again after its shot, then shows every character again.
// TestScreenShot hides every character, shoots fiestTargetGameObject and
// shows them all again. A request while a shot runs is refused (logged).
//
// Framing point: over every renderer below the target (inactive included),
// the largest front edge (bounds max z), the middle between the highest
// top and the lowest bottom, at the target's x; (x, 0, 0) without a renderer.

#include <functional>
#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/render/camera.h"

class ScreenShotTool : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ScreenShotTool, "ScreenShotTool")

public:
    static constexpr float kWaitLimitSeconds = 2;

    Engine::Ref<Engine::GameObject> fiestTargetGameObject;   // the model of the test shot
    Engine::Ref<Engine::Camera> camera;
    std::vector<Engine::Ref<Engine::Transform>> rootContainerList;
    std::vector<Engine::Ref<Engine::Transform>> curShotCharaList;   // waiting to be shot
    Engine::Vector3 cameraOffset;
    std::vector<std::string> shotFiles;   // files written by the last request, in order

    void SetRootContainer(const std::vector<Engine::Transform*>& containers);
    void TestScreenShot();
    void AllScreenShot();
    void ScreenShot(Engine::Transform* target, std::function<void()> callBack);
    bool IsShooting() const { return shooting; }

    static Engine::Vector3 FramingPoint(const Engine::Transform& target);
    static std::string ShotFileName(const Engine::Transform& target);

private:
    void ShowAll(bool show);
    void ShootNext();
    Engine::Task Capture(std::string file, std::function<void()> callBack);
    bool Busy(const char* request) const;

    bool shooting = false;   // a request is running
};
