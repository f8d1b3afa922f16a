// Particles into the draw list: per camera, each live system's particles as
// camera-facing squares in one mesh item, farther systems and particles first.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/internal/camera_view.h"
#include "engine/render/internal/collect.h"
#include "engine/render/particle_system.h"

namespace Engine::Detail {

namespace {

// One particle after projection: depth is its camera-space z, and centre and half are in screen
// pixels.
struct Square {
    float depth;
    Vector2 centre;
    Vector2 half;   // pixels
    Color color;
};

// The sprite's rectangle in texture coordinates (0..1 from the top left);
// the whole texture without a sprite.
Rect UvRect(const Sprite* sprite) {
    // The early return also avoids dividing by a zero texture size. A 64 x 64 rect at (64, 32) in
    // a 256 x 128 texture becomes x 0.25, y 0.25, width 0.25, height 0.5.
    if (!sprite || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(sprite->texture->width), h = static_cast<float>(sprite->texture->height);
    return {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w, sprite->rect.height / h};
}

}  // namespace

std::vector<const ParticleSystem*> DrawnParticleSystems() {
    std::vector<const ParticleSystem*> out;
    for (Component* c : World::Get().AllComponents()) {
        const auto* p = dynamic_cast<const ParticleSystem*>(c);
        // Tests for particles and not for the play state, so a stopped system is drawn until its
        // last particle dies. The pointers are borrowed.
        if (p && p->IsActiveAndEnabled() && !p->Particles().empty()) out.push_back(p);
    }
    return out;
}

void DrawParticles(DrawList& list, const Camera& camera, const std::vector<const ParticleSystem*>& systems) {
    if (systems.empty()) return;
    View view;
    if (!MakeView(camera, static_cast<float>(list.Height()), view)) return;
    const Matrix4x4 worldToCamera = camera.WorldToCameraMatrix();
    const Rect& px = view.pixels;

    struct Ordered {
        float depth;
        const ParticleSystem* system;
    };
    std::vector<Ordered> order;
    for (const ParticleSystem* p : systems) {
        if ((camera.cullingMask & (1 << (p->GetGameObject()->Layer() & 31))) == 0) continue;
        // A system sorts by the depth of its own object, not of its particles, so the particles of
        // two overlapping systems are not interleaved.
        order.push_back({worldToCamera.MultiplyPoint3x4(p->GetTransform()->Position()).z, p});
    }
    std::stable_sort(order.begin(), order.end(), [](const Ordered& a, const Ordered& b) { return a.depth > b.depth; });

    std::vector<Square> squares;
    list.PushClip(px);
    for (const Ordered& o : order) {
        const ParticleSystem& system = *o.system;
        const float size = system.startSize;
        if (!(size > 0) || !std::isfinite(size)) continue;
        // The buffer is shared by all systems; without this the previous system's squares would be
        // drawn again.
        squares.clear();
        for (const ParticleSystem::Particle& particle : system.Particles()) {
            const Vector3 c = worldToCamera.MultiplyPoint3x4(particle.position);
            // The negated range test rejects a NaN depth as well. In perspective nearZ is above
            // zero, so the divisions by z below are well defined.
            if (!(c.z >= view.nearZ && c.z <= view.farZ) || !std::isfinite(c.x + c.y)) continue;
            // A particle 2 units wide at 50 pixels per unit gets a half size of 50 pixels.
            const Vector2 half = view.PixelsPerUnit(c.z) * (size * 0.5f);
            const Vector2 centre = view.Project(c);
            // Drops squares wholly outside the camera's rect; those that overlap its edge stay and
            // are trimmed by the clip.
            if (centre.x + half.x < px.x || centre.x - half.x > px.xMax() || centre.y + half.y < px.y ||
                centre.y - half.y > px.yMax())
                continue;
            const Color color = system.ColorAt(particle);
            if (color.a <= 0) continue;
            squares.push_back({c.z, centre, half, color});
        }
        // Leaves the loop body before AddMesh, so a system with nothing in view adds no item.
        if (squares.empty()) continue;
        std::stable_sort(squares.begin(), squares.end(), [](const Square& a, const Square& b) { return a.depth > b.depth; });

        const Rect uv = UvRect(system.sprite.get());
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
        vertices.reserve(squares.size() * 4);
        indices.reserve(squares.size() * 6);
        // Four corners from the top left, clockwise on screen, as the triangles 0-1-2 and 2-3-0.
        // The second square starts at vertex 4 and so uses 4, 5, 6, 6, 7, 4.
        for (const Square& s : squares) {
            const int first = static_cast<int>(vertices.size());
            vertices.push_back({{s.centre.x - s.half.x, s.centre.y - s.half.y}, {uv.x, uv.y}, s.color});
            vertices.push_back({{s.centre.x + s.half.x, s.centre.y - s.half.y}, {uv.xMax(), uv.y}, s.color});
            vertices.push_back({{s.centre.x + s.half.x, s.centre.y + s.half.y}, {uv.xMax(), uv.yMax()}, s.color});
            vertices.push_back({{s.centre.x - s.half.x, s.centre.y + s.half.y}, {uv.x, uv.yMax()}, s.color});
            for (int k : {0, 1, 2, 2, 3, 0}) indices.push_back(first + k);
        }
        std::shared_ptr<const Texture> texture = system.sprite ? system.sprite->texture : nullptr;
        // The flag is set only when AddMesh has really appended an item; otherwise back() would
        // mark an earlier item, or read an empty list.
        const std::size_t before = list.Items().size();
        list.AddMesh(std::move(vertices), std::move(indices), std::move(texture), Color::White);
        if (list.Items().size() > before) list.Items().back().squares = true;
    }
    list.PopClip();
}

}  // namespace Engine::Detail
