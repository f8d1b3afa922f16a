/*
 * Builds the frame's items and does the affine arithmetic that places them. Plain rectangles and
 * sprites, sliced or not, end up in AddTexture; it, AddText and AddMesh drop what would draw
 * nothing and then go through Push, which appends the item and stamps it with the current clip.
 * PushClip intersects as it pushes, so the top of the stack is the whole clip, and it must be
 * pushed before the items it should cut.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/sprite.h"

namespace Engine {

Affine2D Affine2D::Rotate(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

// The root of the determinant's size: scales of 2 and 8 give 4. The absolute value keeps a
// mirrored transform from taking the root of a negative number.
float Affine2D::PixelScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new translation is the inverted 2x2 part applied to (-tx, -ty), since undoing the map
    // subtracts the offset first.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void DrawItem::Corners(Vector2 out[4]) const {
    out[0] = transform.Apply({rect.xMin(), rect.yMin()});
    out[1] = transform.Apply({rect.xMax(), rect.yMin()});
    out[2] = transform.Apply({rect.xMax(), rect.yMax()});
    out[3] = transform.Apply({rect.xMin(), rect.yMax()});
}

void DrawList::Reset(int width, int height, Color background) {
    width_ = width;
    height_ = height;
    background_ = background;
    items_.clear();
    // A clip left pushed in one frame must not cut the next one's items.
    clips_.clear();
}

// Copied items keep the clips they were given in the other list; this list's clip stack, size and
// background play no part.
void DrawList::Append(const DrawList& other) { items_.insert(items_.end(), other.items_.begin(), other.items_.end()); }

void DrawList::PushClip(const Rect& screenRect) {
    Rect r = screenRect;
    if (!clips_.empty()) {
        const Rect& top = clips_.back();
        const float x0 = std::max(r.xMin(), top.xMin()), y0 = std::max(r.yMin(), top.yMin());
        const float x1 = std::min(r.xMax(), top.xMax()), y1 = std::min(r.yMax(), top.yMax());
        // Disjoint rectangles collapse to zero size, not negative: 0..10 against 20..30 gives x0 =
        // 20 and x1 = 10, so the result is 20..20. It is still pushed, so each PopClip keeps its
        // partner.
        r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    clips_.push_back(r);
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// The returned reference lasts only until the next item is added, as the vector may reallocate.
DrawItem& DrawList::Push(DrawKind kind, const Rect& rect, const Affine2D& transform, Color color) {
    DrawItem& item = items_.emplace_back();
    item.kind = kind;
    item.rect = rect;
    item.transform = transform;
    item.color = color;
    if (!clips_.empty()) {
        item.clipped = true;
        item.clip = clips_.back();
    }
    return item;
}

void DrawList::AddRect(const Rect& rect, const Affine2D& transform, Color color) {
    AddTexture(rect, transform, nullptr, {}, color);
}

void DrawList::AddTexture(const Rect& rect, const Affine2D& transform, std::shared_ptr<const Texture> texture,
                          const Rect& source, Color color) {
    if (color.a <= 0 || rect.width == 0 || rect.height == 0) return;
    DrawItem& item = Push(DrawKind::Quad, rect, transform, color);
    item.texture = std::move(texture);
    item.source = source;
}

void DrawList::AddSprite(const Rect& rect, const Affine2D& transform, const Sprite& sprite, Color color, bool sliced) {
    const Vector4 border = sprite.border;   // left, bottom, right, top in texels
    const bool hasBorder = border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0;
    if (!sliced || !hasBorder) {
        AddTexture(rect, transform, sprite.texture, sprite.rect, color);
        return;
    }
    // Columns and rows of the nine parts, in local space and in texels.
    float left = border.x, right = border.z, top = border.w, bottom = border.y;
    // Only the drawn borders shrink to fit; the texel cuts below keep the sprite's full borders.
    FitSliceBorders(left, right, rect.width);
    FitSliceBorders(top, bottom, rect.height);
    const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + top, rect.yMax() - bottom, rect.yMax()};
    const Rect& s = sprite.rect;
    const float us[4] = {s.xMin(), s.xMin() + border.x, s.xMax() - border.z, s.xMax()};
    const float vs[4] = {s.yMin(), s.yMin() + border.w, s.yMax() - border.y, s.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect part = Rect::MinMaxRect(xs[col], ys[row], xs[col + 1], ys[row + 1]);
            const Rect src = Rect::MinMaxRect(us[col], vs[row], us[col + 1], vs[row + 1]);
            // A missing border leaves an empty strip: with left 10 and right 0 on a width of 100,
            // xs is 0, 10, 100, 100 and the last column is skipped.
            if (part.width <= 0 || part.height <= 0 || src.width <= 0 || src.height <= 0) continue;
            AddTexture(part, transform, sprite.texture, src, color);
        }
    }
}

void DrawList::AddText(const Rect& rect, const Affine2D& transform, TextBlock text, Color color) {
    if (color.a <= 0 || text.text.empty() || text.fontSize <= 0) return;
    DrawItem& item = Push(DrawKind::Text, rect, transform, color);
    item.text = std::move(text);
}

void DrawList::AddMesh(std::vector<DrawVertex> vertices, std::vector<int> indices, std::shared_ptr<const Texture> texture,
                       Color color) {
    if (color.a <= 0 || indices.size() < 3) return;
    for (int i : indices)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return;
    // Drops an incomplete last triangle: 7 indices become 6.
    indices.resize(indices.size() / 3 * 3);
    DrawItem& item = Push(DrawKind::Mesh, {}, Affine2D::Identity(), color);
    item.vertices = std::move(vertices);
    item.indices = std::move(indices);
    item.texture = std::move(texture);
}

}  // namespace Engine
