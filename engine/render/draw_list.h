#pragma once
// The draw list: everything one frame shows, in drawing order, as textured
// or plain quads and runs of text. The UI, the 2D sprite renderers and the
// GUI pass fill it; a backend (window, offscreen PNG, null) draws it.
//
// Coordinates: screen pixels of the game view with the origin at the top
// left and y down (the convention of images and windows; the engine's input
// and UI positions are y up, so their builders flip). Each item is a
// rectangle in its own local space, y down as well, placed on the screen by
// an affine transform; rotation and scale live in the transform. The local
// corner (xMin, yMin) shows the top-left texel of the source rectangle.
//
// Colours multiply the texture (or stand alone for a plain quad) and carry
// the item's final alpha (canvas groups already folded in). Blending is
// source-over with straight (not premultiplied) alpha.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/text_style.h"
#include "engine/resources/sprite.h"

namespace Engine {

// ---- Affine placement -------------------------------------------------------
// screen = [a c; b d] * local + (tx, ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Clockwise on the screen (y down) for positive degrees.
    static Affine2D Rotate(float degrees);

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Neither rotated nor sheared (mirroring allowed).
    constexpr bool AxisAligned() const { return b == 0 && c == 0; }
    // Geometric mean of the axis scales: how many screen pixels a local pixel covers.
    float PixelScale() const;
    Affine2D Inverse() const;   // the identity for a singular transform

    // x * y applies y first.
    friend constexpr Affine2D operator*(const Affine2D& x, const Affine2D& y) {
        return {x.a * y.a + x.c * y.b, x.b * y.a + x.d * y.b, x.a * y.c + x.c * y.d,
                x.b * y.c + x.d * y.d, x.a * y.tx + x.c * y.ty + x.tx, x.b * y.tx + x.d * y.ty + x.ty};
    }
    friend constexpr bool operator==(const Affine2D&, const Affine2D&) = default;
};

// ---- Items ------------------------------------------------------------------

// Text inside a rectangle. Lines break at '\n'; with wrap, also at spaces
// (and inside a word that alone is wider than the rectangle, so unspaced
// Japanese wraps at any character). Lines beyond the rectangle still draw;
// clip them with the item's clip rectangle.
struct TextBlock {
    std::string text;          // UTF-8
    int fontSize = 14;         // local pixels
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    float lineSpacing = 1.0f;  // times the font's line height
};

// A vertex of a mesh item: screen pixels (y down), texture coordinates 0..1
// from the texture's top-left corner, and a colour that the item's colour
// multiplies.
struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color = Color::White;
};

enum class DrawKind { Quad, Text, Mesh };

struct DrawItem {
    DrawKind kind = DrawKind::Quad;
    Rect rect;                                  // local space
    Affine2D transform;                         // local -> screen
    Color color = Color::White;
    bool clipped = false;
    Rect clip;                                  // screen pixels, when clipped
    std::shared_ptr<const Texture> texture;     // Quad: null draws a plain colour
    Rect source;                                // Quad: texels, top-left origin
    TextBlock text;                             // Text
    std::vector<DrawVertex> vertices;           // Mesh (rect and transform unused)
    std::vector<int> indices;                   // Mesh: triangles
    // Mesh: the vertices are squares, four each (top-left, top-right,
    // bottom-right, bottom-left, one colour a square): particles. The
    // offscreen target blends these itself, sampling the nearest texel, far
    // faster than the software renderer's scaled copies.
    bool squares = false;

    // The four screen corners: top-left, top-right, bottom-right, bottom-left
    // of the local rectangle.
    void Corners(Vector2 out[4]) const;
};

// ---- The list -----------------------------------------------------------------
class DrawList {
public:
    DrawList() = default;
    DrawList(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    void Reset(int width, int height, Color background);
    Color Background() const { return background_; }
    void SetBackground(Color c) { background_ = c; }

    const std::vector<DrawItem>& Items() const { return items_; }
    std::vector<DrawItem>& Items() { return items_; }
    bool Empty() const { return items_.empty(); }
    void Append(const DrawList& other);

    // ---- Clipping (a stack; items added while it is non-empty are clipped to
    // the intersection of everything pushed) ----------------------------------
    void PushClip(const Rect& screenRect);
    void PopClip();

    // ---- Adding items ------------------------------------------------------
    // Alpha 0 items are skipped. A null texture gives a plain quad.
    void AddRect(const Rect& rect, const Affine2D& transform, Color color);
    void AddTexture(const Rect& rect, const Affine2D& transform, std::shared_ptr<const Texture> texture,
                    const Rect& source, Color color);
    // The whole sprite stretched over rect, or, when sliced and the sprite has
    // a border, nine parts: the corners keep their size (shrunk evenly when
    // rect is smaller than the borders), the edges and the centre stretch.
    void AddSprite(const Rect& rect, const Affine2D& transform, const Sprite& sprite, Color color, bool sliced);
    void AddText(const Rect& rect, const Affine2D& transform, TextBlock text, Color color);
    // Triangles (three indices each; out-of-range indices drop the mesh).
    void AddMesh(std::vector<DrawVertex> vertices, std::vector<int> indices, std::shared_ptr<const Texture> texture, Color color);

private:
    DrawItem& Push(DrawKind kind, const Rect& rect, const Affine2D& transform, Color color);

    int width_ = 0;
    int height_ = 0;
    Color background_ = Color::Black;
    std::vector<DrawItem> items_;
    std::vector<Rect> clips_;
};

}  // namespace Engine
