#pragma once
// Renderers as data: what an object shows, with which materials, in which
// sorting order. Only SpriteRenderer draws (through the cameras, under the
// canvases); mesh renderers hold their settings for game code and tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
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
};

// ---- Meshes -------------------------------------------------------------------
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter, "Engine.MeshFilter")

public:
    std::shared_ptr<Mesh> sharedMesh;
};

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, "Engine.MeshRenderer")
};

class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer, "Engine.SkinnedMeshRenderer")

public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
};

}  // namespace Engine
