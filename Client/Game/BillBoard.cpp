/*
 * Turns its object towards a camera, taking the main one while _camera is empty.
 */
#include "Client/Game/BillBoard.h"

void BillBoard::Update() {
    if (!_camera) _camera = Engine::Camera::Main();
    if (!_camera) return;
    GetTransform()->LookAt(_camera->GetTransform()->Position());
}
