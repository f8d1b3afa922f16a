#pragma once
// The render service's fillers for one frame.

#include <vector>

#include "engine/render/draw_list.h"

namespace Engine {
class Camera;
class ParticleSystem;
class Renderer;
struct Mesh;
}  // namespace Engine

namespace Engine::Detail {

// Every camera in increasing depth: its meshes as one item (the mesh pass),
// then its particles (one item per system), then its visible SpriteRenderers
// and text meshes together, by sorting layer, then sorting order, then
// distance (farther first).
void CollectCameras(DrawList& list);
// Every canvas, in sorting order.
void CollectCanvases(DrawList& list);

// ---- The mesh pass's parts (mesh_draw.cpp) -----------------------------------
struct DrawnMesh {
    const Renderer* renderer;
    const Mesh* mesh;
};
// Every active, enabled mesh renderer (MeshRenderer, or SkinnedMeshRenderer
// drawn rigid) with a mesh to show, gathered once a frame.
std::vector<DrawnMesh> DrawnMeshes();
void DrawMeshes(DrawList& list, const Camera& camera, const std::vector<DrawnMesh>& meshes);

// ---- Particles (particle_draw.cpp) -------------------------------------------
// Every active, enabled particle system with live particles, gathered once a frame.
std::vector<const ParticleSystem*> DrawnParticleSystems();
void DrawParticles(DrawList& list, const Camera& camera, const std::vector<const ParticleSystem*>& systems);

}  // namespace Engine::Detail
