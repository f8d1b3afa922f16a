/*
 * The model reference is what gets shown and turned, while reparenting moves this object's own
 * transform.
 */
#include "Client/Game/Containers/RankRotate.h"

namespace Client::Game::Containers {

void RankRotate::SetActive(bool sw) {
    if (Engine::Transform* m = model.Get()) m->GetGameObject()->SetActive(sw);
}

void RankRotate::SetParent(Engine::Transform* parent) {
    SetActive(true);
    Engine::Transform* self = cachedTransform();
    if (!self) return;
    self->SetParent(parent, false);
    self->SetLocalPosition({0, 0, 0});
    self->SetLocalScale({1, 1, 1});
}

void RankRotate::Update() {
    // The target lies relative to the model's own position, so the direction stays the same
    // wherever it stands.
    if (Engine::Transform* m = model.Get()) m->LookAt(m->Position() + Engine::Vector3::Back());
}

}  // namespace Client::Game::Containers
