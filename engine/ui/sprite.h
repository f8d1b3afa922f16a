#pragma once
// Sprites: named rectangles of a decoded texture (a sprite sheet's cells).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace Engine {

// Decoded image: width x height pixels, 4 bytes each (R, G, B, A), rows from
// the top.
struct Texture {
    int width, height;
    std::string path;
    std::vector<uint8_t> rgba;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;          // pixels, top-left origin
    Vector4 border;     // l, b, r, t
    Vector2 pivot;
    float pixelsPerUnit = 100;
};

}  // namespace Engine
