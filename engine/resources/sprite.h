#pragma once
// Textures and sprites: the pictures that UI images (and sprite renderers)
// show.
//
// A Texture is a decoded picture: its size, the path it came from, and its
// RGBA pixels (8 bits per channel, rows from the top). Headless runs may
// leave the pixels empty; the size is always set.
//
// A Sprite is a named rectangle of a texture. Its rect is in texture pixels
// with the origin at the top-left corner (as sheet atlases list them); its
// border (left, bottom, right, top, in pixels) marks the nine-slice edges
// that stay unscaled; its pivot is a fraction of the rect from the
// bottom-left corner. pixelsPerUnit relates sprite pixels to UI units: a UI
// image shows one sprite pixel as 100 / pixelsPerUnit units (the canvas
// reference of 100 pixels per unit).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace Engine {

struct Texture {
    int width = 0;
    int height = 0;
    std::string path;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, or empty
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                 // pixels in the texture, top-left origin
    Vector4 border;            // left, bottom, right, top in pixels
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

// Nine-slice borders that don't fit a side shrink in proportion until they do.
inline void FitSliceBorders(float& low, float& high, float size) {
    if (low + high > size && low + high > 0.0f) {
        const float k = size / (low + high);
        low *= k;
        high *= k;
    }
}

}  // namespace Engine
