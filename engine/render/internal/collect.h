#pragma once
// The render service's fillers for one frame.

#include <vector>

#include "engine/render/draw_list.h"

namespace Engine {
class Camera;
class Canvas;
class ParticleSystem;
class Renderer;
struct Mesh;
}  // namespace Engine

namespace Engine::Detail {

// The cameras under the canvases, then the canvases in sorting order with
// the cameras drawn in canvas order among them (camera.h).
void CollectFrame(DrawList& list);
// Each camera in the order given: its meshes as one item (the mesh pass),
// then its particles (one item per system), then its visible SpriteRenderers
// and text meshes together, by sorting layer, then sorting order, then
// distance (farther first).
void CollectCameras(DrawList& list, const std::vector<Camera*>& cameras);
// One canvas that draws on its own (laid out already).
void CollectCanvas(DrawList& list, const Canvas& canvas);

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
