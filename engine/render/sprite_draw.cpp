// The cameras into the draw list: each camera's meshes, then its 2D sprites.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/internal/collect.h"
#include "engine/render/renderer.h"

namespace Engine::Detail {

namespace {

struct Candidate {
    SpriteRenderer* renderer;
    float distance;
};

// The sprite's quad on the screen: its local rectangle in sprite pixels (y
// down) and the affine map to screen pixels (y down) from three projected
// corners. Exact for orthographic cameras; perspective is approximated.
void AddSprite(DrawList& list, const Camera& camera, const SpriteRenderer& r) {
    const Sprite& s = *r.sprite;
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    const float w = s.rect.width, h = s.rect.height;
    if (w <= 0 || h <= 0) return;
    const Matrix4x4 m = r.GetTransform()->LocalToWorldMatrix();
    const float screenH = static_cast<float>(list.Height());
    // Sprite pixel (px, py from the top-left) to a screen point, y down.
    const auto toScreen = [&](float px, float py) {
        float lx = (px - s.pivot.x * w) / ppu;
        float ly = ((h - py) - s.pivot.y * h) / ppu;
        if (r.flipX) lx = -lx;
        if (r.flipY) ly = -ly;
        const Vector3 p = camera.WorldToScreenPoint(m.MultiplyPoint3x4({lx, ly, 0}));
        return Vector2{p.x, screenH - p.y};
    };
    const Vector2 tl = toScreen(0, 0), tr = toScreen(w, 0), bl = toScreen(0, h);
    const Affine2D place{(tr.x - tl.x) / w, (tr.y - tl.y) / w, (bl.x - tl.x) / h, (bl.y - tl.y) / h, tl.x, tl.y};
    list.AddTexture({0, 0, w, h}, place, s.texture, s.rect, r.color);
}

}  // namespace

void CollectCameras(DrawList& list) {
    const std::vector<Camera*> cameras = Camera::AllCameras();
    if (cameras.empty()) return;
    std::vector<SpriteRenderer*> sprites;
    for (Component* c : World::Get().AllComponents()) {
        auto* r = dynamic_cast<SpriteRenderer*>(c);
        if (r && r->IsActiveAndEnabled() && r->sprite && r->sprite->texture) sprites.push_back(r);
    }
    const std::vector<DrawnMesh> meshes = DrawnMeshes();
    for (const Camera* camera : cameras) {
        DrawMeshes(list, *camera, meshes);
        std::vector<Candidate> visible;
        const Vector3 eye = camera->GetTransform()->Position();
        const Vector3 forward = camera->GetTransform()->Forward();
        for (SpriteRenderer* r : sprites) {
            if ((camera->cullingMask & (1 << (r->GetGameObject()->Layer() & 31))) == 0) continue;
            const float distance = Vector3::Dot(r->GetTransform()->Position() - eye, forward);
            if (distance < camera->nearClipPlane || distance > camera->farClipPlane) continue;
            visible.push_back({r, distance});
        }
        std::stable_sort(visible.begin(), visible.end(), [](const Candidate& a, const Candidate& b) {
            if (a.renderer->sortingLayerID != b.renderer->sortingLayerID) return a.renderer->sortingLayerID < b.renderer->sortingLayerID;
            if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
            return a.distance > b.distance;
        });
        for (const Candidate& c : visible) AddSprite(list, *camera, *c.renderer);
    }
}

}  // namespace Engine::Detail
