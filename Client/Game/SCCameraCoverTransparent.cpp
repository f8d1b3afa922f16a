/*
 * Fades or hides scenery that a ray from the camera to the subject hits, and restores it when the
 * ray no longer does. Start builds the layer mask that the ray uses. Update compares the hits of
 * this frame with those of the last one, calling Cover for the present hits and Uncover for those
 * that dropped out. The records in covered_ link the two calls.
 */
#include "Client/Game/SCCameraCoverTransparent.h"

#include <algorithm>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"

namespace {

void MakeTransparent(Engine::Material& m, float alpha) {
    m.SetFloat("_Mode", 2);
    Engine::Color c = m.Color();
    c.a = alpha;
    m.SetColor(c);
    m.SetOverrideTag("RenderType", "Transparent");
    m.SetInt("_SrcBlend", 5);   // source alpha
    m.SetInt("_DstBlend", 10);  // one minus source alpha
    // A faded surface that wrote depth would keep things behind it from showing if they were drawn
    // later.
    m.SetInt("_ZWrite", 0);
    m.DisableKeyword("_ALPHATEST_ON");
    m.EnableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m.SetRenderQueue(3000);
}

// Writes fixed values, not remembered ones, so it suits materials that were opaque with alpha 1
// before the fade.
void MakeOpaque(Engine::Material& m) {
    m.SetFloat("_Mode", 0);
    Engine::Color c = m.Color();
    c.a = 1;
    m.SetColor(c);
    m.SetOverrideTag("RenderType", "");
    m.SetInt("_SrcBlend", 1);
    m.SetInt("_DstBlend", 0);
    m.SetInt("_ZWrite", 1);
    m.DisableKeyword("_ALPHATEST_ON");
    m.DisableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m.SetRenderQueue(-1);
}

}  // namespace

void SCCameraCoverTransparent::Start() {
    layerMask_ = 0;
    for (const std::string& name : coverLayerNameList_) {
        const int layer = Engine::LayerMask::NameToLayer(name);
        if (layer < 0) {
            Engine::Log::Warning("SCCameraCoverTransparent: no layer named " + name);
            continue;
        }
        // Layers 8 and 10 give 256 + 1024 = 1280.
        layerMask_ |= 1 << layer;
    }
}

void SCCameraCoverTransparent::Update() {
    const Engine::Transform* subject = subject_.Get();
    if (!subject) return;
    const Engine::Vector3 from = GetTransform()->Position();
    const Engine::Vector3 toSubject = subject->Position() - from;
    const float distance = toSubject.Magnitude();

    // The old list must be set aside before the ray is cast, as the loop below needs both. A
    // moved-from vector has no guaranteed content, hence the clear.
    rendererHitsPrevs_ = std::move(rendererHitsList_);
    rendererHitsList_.clear();
    // With no distance there is no direction to cast in; the new list stays empty and everything
    // covered last frame is restored.
    if (distance > 0) {
        for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(Engine::Ray(from, toSubject), distance, layerMask_)) {
            Engine::GameObject* go = hit.gameObject();
            if (!go || go == subject->GetGameObject()) continue;
            auto* renderer = go->GetComponent<Engine::Renderer>();
            if (!renderer) continue;
            rendererHitsList_.emplace_back(renderer);
            Cover(renderer);
        }
    }
    for (const auto& prev : rendererHitsPrevs_) {
        Engine::Renderer* renderer = prev.Get();
        if (!renderer) continue;
        const bool stillHit = std::any_of(rendererHitsList_.begin(), rendererHitsList_.end(),
                                          [renderer](const auto& r) { return r.Get() == renderer; });
        if (!stillHit) Uncover(renderer);   // once: the entry goes with the first
    }
    // The loop above skips destroyed renderers, so their records never reach Uncover and are
    // dropped here.
    std::erase_if(covered_, [](const Covered& c) { return !c.renderer; });
}

// Finds the renderer's record or adds one, so several hits on one object share it. The reference
// holds only until covered_ next grows or shrinks.
SCCameraCoverTransparent::Covered& SCCameraCoverTransparent::Entry(Engine::Renderer* renderer) {
    for (Covered& c : covered_)
        if (c.renderer.Get() == renderer) return c;
    return covered_.emplace_back(Covered{renderer});
}

void SCCameraCoverTransparent::Cover(Engine::Renderer* renderer) {
    Covered& entry = Entry(renderer);
    // This runs on every frame with a hit. If targetAlpha goes from 0.5 to 0 meanwhile, faded
    // stays set and hidden joins it, so Uncover undoes both.
    if (targetAlpha != 0) {
        MakeTransparent(*renderer->GetMaterial(), targetAlpha);
        entry.faded = true;
    } else {
        renderer->SetEnabled(false);
        entry.hidden = true;
    }
}

void SCCameraCoverTransparent::Uncover(Engine::Renderer* renderer) {
    const auto it = std::find_if(covered_.begin(), covered_.end(), [renderer](const Covered& c) { return c.renderer.Get() == renderer; });
    if (it == covered_.end()) return;
    if (it->faded) MakeOpaque(*renderer->GetMaterial());
    if (it->hidden) renderer->SetEnabled(true);
    covered_.erase(it);
}
