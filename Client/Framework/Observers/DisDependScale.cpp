/*
 * Records the world scale at start, then corrects the local scale each frame to cancel changes in
 * the parents.
 */
#include "Client/Framework/Observers/DisDependScale.h"

namespace Client::Framework::Observerss {

void DisDependScale::Start() {
    if (Engine::Transform* t = cachedTransform()) defaultScale = t->LossyScale();
}

void DisDependScale::Update() {
    Engine::Transform* t = cachedTransform();
    if (!t) return;
    const Engine::Vector3 local = t->LocalScale();
    const Engine::Vector3 world = t->LossyScale();
    // If a parent doubles, local 1 reads as world 2; with 1 kept, the result is 1 / 2 x 1 = 0.5.
    // The zero test avoids a division by zero.
    auto keep = [](float l, float w, float kept) { return w == 0.0f ? l : l / w * kept; };
    t->SetLocalScale({keep(local.x, world.x, defaultScale.x), keep(local.y, world.y, defaultScale.y),
                      keep(local.z, world.z, defaultScale.z)});
}

}  // namespace Client::Framework::Observerss
