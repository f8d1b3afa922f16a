#pragma once
// Renderers: what an object shows, with which materials, in which sorting
// order. Cameras draw them under the canvases: SpriteRenderer as textured
// quads, MeshRenderer (with the MeshFilter beside it) through the mesh pass
// (mesh_pass.h), or the TextMesh beside it as world-space text (text_mesh.h).
// SkinnedMeshRenderer draws its own mesh through the mesh pass as well,
// rigid: placed by its object's transform, the bones unused.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/resources/sprite.h"

namespace Engine {

class Transform;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// ---- Base -------------------------------------------------------------------
class Renderer : public Component {
    ENGINE_COMPONENT(Renderer, "Engine.Renderer")

public:
    // Draw order among renderers: the layer first, then the order in it
    // (higher draws later, on top).
    int sortingOrder = 0;
    int sortingLayerID = 0;
    std::string sortingLayerName = "Default";
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // The first material, shared with whoever else holds it (null when none).
    std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
        materials_ = std::move(m);
        ownsFirst_ = false;
    }
    // This renderer's own first material: on first use the shared one is
    // copied (a new default material when there is none), so changes stay
    // here. Later calls return the same copy.
    Material* GetMaterial();

    bool IsVisible() const { return IsActiveAndEnabled(); }

    // The world-space box around what the renderer shows, whether or not it
    // is active or enabled: a zero-sized box at the object's position when it
    // shows nothing.
    virtual Engine::Bounds Bounds() const;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsFirst_ = false;
};

// ---- 2D sprites ---------------------------------------------------------------
// The sprite's rectangle at sprite.pixelsPerUnit pixels per world unit,
// around its pivot, in the object's plane (x right, y up).
class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer, "Engine.SpriteRenderer")

public:
    std::shared_ptr<const Sprite> sprite;
    Engine::Color color = Engine::Color::White;
    bool flipX = false;
    bool flipY = false;

    Engine::Bounds Bounds() const override;   // the sprite's rectangle in the object's plane
};

// ---- Meshes -------------------------------------------------------------------
// Triangles over local vertices, three indices each. A triangle's front is
// the side from which its corners run clockwise; the mesh pass draws fronts
// only, so closed meshes list their faces clockwise seen from outside.
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    // Centred on the origin. A box's faces have four corners of their own
    // (24 vertices, 12 triangles); the quad is 1 x 1 in the xy plane, facing
    // -z (towards a camera that looks along +z). The cylinder stands along y
    // with `sides` flat sides (at least 3) and closed ends; the sphere has
    // `sides` around y and `bands` from pole to pole (at least 2), 2 x sides x
    // (bands - 1) triangles. Counts below the least are raised to it.
    static std::shared_ptr<Mesh> Cube(float size = 1);
    static std::shared_ptr<Mesh> Box(Vector3 size);
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int sides = 12);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int sides = 12, int bands = 6);
};

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter, "Engine.MeshFilter")

public:
    std::shared_ptr<Mesh> sharedMesh;
};

// Draws the sharedMesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, "Engine.MeshRenderer")

public:
    Engine::Bounds Bounds() const override;
};

class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer, "Engine.SkinnedMeshRenderer")

public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    Engine::Bounds Bounds() const override;   // the mesh as placed by the object's own transform
};

}  // namespace Engine
