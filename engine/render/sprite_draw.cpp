// The cameras into the draw list: each camera's meshes, its particles, then
// its 2D sprites and 3D text meshes in one sorting order.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/internal/collect.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

namespace Engine::Detail {

namespace {

// What a camera draws among its sprites: a sprite renderer, or a text mesh
// with the mesh renderer that orders it.
struct Flat {
    const Renderer* renderer;
    const SpriteRenderer* sprite;   // null for a text mesh
    const TextMesh* text;
    Vector3 position;               // the world point whose distance orders it
};

struct Candidate {
    const Flat* flat;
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

// A text mesh's runs, each a text item in font pixels (y down from the
// anchor point) placed on the screen like a sprite.
void AddTextMesh(DrawList& list, const Camera& camera, const TextMesh& t) {
    const float unit = t.UnitsPerPixel();
    if (!(unit != 0) || t.text.empty()) return;
    const TextMesh::Laid laid = t.Layout();
    if (laid.runs.empty()) return;
    const Matrix4x4 m = t.GetTransform()->LocalToWorldMatrix();
    const float screenH = static_cast<float>(list.Height());
    const auto toScreen = [&](float px, float py) {
        const Vector3 p = camera.WorldToScreenPoint(m.MultiplyPoint3x4({px * unit, -py * unit, t.offsetZ}));
        return Vector2{p.x, screenH - p.y};
    };
    constexpr float kSpan = 100;   // font pixels between the projected points
    const Vector2 o = toScreen(0, 0), x = toScreen(kSpan, 0), y = toScreen(0, kSpan);
    const Affine2D place{(x.x - o.x) / kSpan, (x.y - o.y) / kSpan, (y.x - o.x) / kSpan, (y.y - o.y) / kSpan, o.x, o.y};
    for (const TextMesh::Run& run : laid.runs) {
        TextBlock block{run.text, run.fontSize, run.style, TextAnchor::UpperLeft, false, 1.0f};
        list.AddText({run.x, run.top, run.width, run.height}, place, std::move(block), run.color);
    }
}

// Every active, enabled sprite with a texture and every text mesh whose
// mesh renderer is active and enabled.
std::vector<Flat> Flats() {
    std::vector<Flat> out;
    for (Component* c : World::Get().AllComponents()) {
        if (auto* r = dynamic_cast<const SpriteRenderer*>(c)) {
            if (r->IsActiveAndEnabled() && r->sprite && r->sprite->texture)
                out.push_back({r, r, nullptr, r->GetTransform()->Position()});
        } else if (auto* t = dynamic_cast<const TextMesh*>(c)) {
            const auto* renderer = t->GetGameObject()->GetComponent<MeshRenderer>();
            if (renderer && renderer->IsActiveAndEnabled() && !t->text.empty())
                out.push_back({renderer, nullptr, t, t->GetTransform()->LocalToWorldMatrix().MultiplyPoint3x4({0, 0, t->offsetZ})});
        }
    }
    return out;
}

}  // namespace

void CollectCameras(DrawList& list, const std::vector<Camera*>& cameras) {
    if (cameras.empty()) return;
    const std::vector<Flat> flats = Flats();
    const std::vector<DrawnMesh> meshes = DrawnMeshes();
    const std::vector<const ParticleSystem*> particles = DrawnParticleSystems();
    std::vector<Candidate> visible;
    for (const Camera* camera : cameras) {
        DrawMeshes(list, *camera, meshes);
        DrawParticles(list, *camera, particles);
        visible.clear();
        const Vector3 eye = camera->GetTransform()->Position();
        const Vector3 forward = camera->GetTransform()->Forward();
        for (const Flat& f : flats) {
            if ((camera->cullingMask & (1 << (f.renderer->GetGameObject()->Layer() & 31))) == 0) continue;
            const float distance = Vector3::Dot(f.position - eye, forward);
            if (distance < camera->nearClipPlane || distance > camera->farClipPlane) continue;
            visible.push_back({&f, distance});
        }
        std::stable_sort(visible.begin(), visible.end(), [](const Candidate& a, const Candidate& b) {
            const Renderer& x = *a.flat->renderer;
            const Renderer& y = *b.flat->renderer;
            if (x.sortingLayerID != y.sortingLayerID) return x.sortingLayerID < y.sortingLayerID;
            if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
            return a.distance > b.distance;
        });
        for (const Candidate& c : visible) {
            if (c.flat->sprite) AddSprite(list, *camera, *c.flat->sprite);
            else AddTextMesh(list, *camera, *c.flat->text);
        }
    }
}

}  // namespace Engine::Detail
