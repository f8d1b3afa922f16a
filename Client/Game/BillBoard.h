#pragma once
// Keeps its object facing the camera: each frame the object turns so that
// its forward axis points at the camera's world position. Without a camera
// set, the main camera is taken on first use and kept.

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/render/camera.h"

class BillBoard : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(BillBoard, "BillBoard")

public:
    Engine::Ref<Engine::Camera> _camera;

protected:
    void Update() override;
};
