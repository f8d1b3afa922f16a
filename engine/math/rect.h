#pragma once
// Axis-aligned rectangles: position (x, y) of the minimum corner and a size.
//
// Setting one edge (SetXMin, SetYMax, ...) keeps the opposite edge where it
// is. Contains counts the minimum edges in and the maximum edges out, so
// rectangles that share an edge never both contain a point on it. Overlaps
// needs a shared area; touching edges do not overlap. == is exact.

#include "engine/math/vector.h"

namespace Engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static constexpr Rect Zero() { return {0, 0, 0, 0}; }

    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    constexpr void SetXMin(float v) { width = xMax() - v; x = v; }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMin(float v) { height = yMax() - v; y = v; }
    constexpr void SetYMax(float v) { height = v - y; }
    constexpr void SetCenter(Vector2 c) { x = c.x - width / 2; y = c.y - height / 2; }
    constexpr void SetSize(Vector2 s) { width = s.x; height = s.y; }
    constexpr void SetPosition(Vector2 p) { x = p.x; y = p.y; }

    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace Engine
