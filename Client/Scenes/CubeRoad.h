#pragma once
// The cube road's object template "Prefabs/Sorvey/Cube": a CubeActor on the
// slot object and its child "cubeObject", the visible cube (a mesh filter
// with a cube a little under one unit, so the rows show their seams, and a
// mesh renderer with a material of its own).

namespace Client::Scenes {

inline constexpr const char* kCubeTemplate = "Prefabs/Sorvey/Cube";
inline constexpr float kCubeSize = 0.95f;

}  // namespace Client::Scenes
