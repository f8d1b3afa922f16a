/*
 * Builds the meshes of sprite images and raw images. Image::PopulateMesh first settles the drawn
 * rect and the sprite's texture coordinates, then emits one quad, a nine-slice grid, or a partial
 * fill. Radial fills are worked out in a unit square and only then stretched to the rect, as a fan
 * of triangles around the pivot. RawImage instead cuts each side where its texture coordinates
 * leave 0..1 and draws one quad for each pair of pieces.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

// Maps points of the drawn rect to texture coordinates (top-left origin).
struct UVMap {
    Rect rect;
    Rect uv;
    // Local y points up and v points down, so fy is flipped. A rect without width or height maps
    // to fraction 0 on that axis instead of dividing by zero.
    Vector2 operator()(Vector2 p) const {
        const float fx = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
        const float fy = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
        return {uv.x + fx * uv.width, uv.y + (1.0f - fy) * uv.height};
    }
};

void AddMappedQuad(UIMesh& mesh, const Rect& sub, const UVMap& map, Color color) {
    const Vector2 topLeft = map({sub.xMin(), sub.yMax()});
    const Vector2 bottomRight = map({sub.xMax(), sub.yMin()});
    mesh.AddQuad(sub, Rect::MinMaxRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), color);
}

// Where the ray from c (inside the unit square) at `degrees` leaves it.
Vector2 ExitPoint(Vector2 c, float degrees) {
    // Finds the distance to each edge the ray heads for and takes the nearest. From (0.5, 0.5) at
    // 45 degrees both distances are about 0.707, which gives (1, 1).
    const float rad = degrees * Mathf::Deg2Rad;
    const Vector2 d{std::cos(rad), std::sin(rad)};
    float t = std::numeric_limits<float>::max();
    // Ignores components that are only rounding noise. From corner (0, 0) at 90 degrees the cosine
    // can come out slightly negative; dividing by it would give a distance of 0 and leave the
    // point stuck in the corner instead of reaching (0, 1).
    constexpr float eps = 1e-6f;
    if (d.x > eps) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -eps) t = std::min(t, -c.x / d.x);
    if (d.y > eps) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -eps) t = std::min(t, -c.y / d.y);
    if (t == std::numeric_limits<float>::max()) t = 0.0f;
    return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

// Turns the sprite's pixel rect into fractions of the texture: (32, 0, 32, 64) in a 128 x 64
// texture becomes (0.25, 0, 0.25, 1). Without a usable texture the full 0..1 range stands in.
Rect Image::SpriteUV() const {
    if (!sprite_ || !sprite_->texture || sprite_->texture->width <= 0 || sprite_->texture->height <= 0)
        return {0, 0, 1, 1};
    const float w = static_cast<float>(sprite_->texture->width);
    const float h = static_cast<float>(sprite_->texture->height);
    const Rect& r = sprite_->rect;
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

Rect Image::DrawingRect() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect r = rt->GetRect();
    if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced) return r;
    const Vector2 size = sprite_->rect.size();
    // Keeps the ratios below from dividing by zero; an empty sprite or rect leaves the rect as it
    // is.
    if (size.x <= 0.0f || size.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float spriteRatio = size.x / size.y;
    const Vector2 pivot = rt->Pivot();
    // A sprite wider in shape than the rect loses height, otherwise width, and the pivot shares
    // out the freed space. A square sprite in a 200 x 100 rect becomes 100 wide, and a pivot x of
    // 0.5 moves it right by 50.
    if (spriteRatio > r.width / r.height) {
        const float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        const float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    if (!GetRectTransform()) return;
    const Rect r = DrawingRect();
    const Rect uv = SpriteUV();
    switch (type_) {
        case Type::Simple: mesh.AddQuad(r, uv, GetColor()); break;
        case Type::Sliced: AddSliced(mesh, r, uv); break;
        case Type::Filled: AddFilled(mesh, r, uv); break;
    }
}

void Image::AddSliced(UIMesh& mesh, const Rect& r, const Rect& uv) const {
    const Vector4 b = sprite_ ? sprite_->border : Vector4::Zero();
    if (!sprite_ || b == Vector4::Zero()) {
        mesh.AddQuad(r, uv, GetColor());
        return;
    }
    // Border in UI units: one sprite pixel is reference / pixelsPerUnit.
    const float ppu = sprite_->pixelsPerUnit > 0.0f ? sprite_->pixelsPerUnit : 100.0f;
    const float unit = Canvas::kReferencePixelsPerUnit / ppu;
    // The border's x, y, z, w are left, bottom, right, top, in sprite pixels.
    float left = b.x * unit, bottom = b.y * unit, right = b.z * unit, top = b.w * unit;
    // Must come before the cut positions below, which are built from these widths. The texture
    // cuts use the unfitted border b, so a squeezed border still shows all of its pixels.
    FitSliceBorders(left, right, r.width);
    FitSliceBorders(bottom, top, r.height);
    const float texW = sprite_->texture && sprite_->texture->width > 0 ? static_cast<float>(sprite_->texture->width) : 1.0f;
    const float texH = sprite_->texture && sprite_->texture->height > 0 ? static_cast<float>(sprite_->texture->height) : 1.0f;
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const float us[4] = {uv.xMin(), uv.xMin() + b.x / texW, uv.xMax() - b.z / texW, uv.xMax()};
    const float vs[4] = {uv.yMax(), uv.yMax() - b.y / texH, uv.yMin() + b.w / texH, uv.yMin()};  // bottom to top
    // Since vs runs from bottom to top, its values fall as yi grows; vs[yi + 1] is therefore the
    // cell's smaller v and goes first. Cells left empty by a zero border or a tight rect are
    // skipped.
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            const Rect cell = Rect::MinMaxRect(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1]);
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            mesh.AddQuad(cell, Rect::MinMaxRect(us[xi], vs[yi + 1], us[xi + 1], vs[yi]), GetColor());
        }
}

void Image::AddFilled(UIMesh& mesh, const Rect& r, const Rect& uv) const {
    if (fillAmount_ <= 0.0f) return;
    // Maps over the whole rect, so a partial fill uncovers the picture in place instead of
    // squeezing it into the filled part.
    const UVMap map{r, uv};
    const Color color = GetColor();
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect sub = r;
        if (fillMethod_ == FillMethod::Horizontal) {
            sub.width = r.width * fillAmount_;
            // Keeps the right edge fixed: a 200 wide rect filled to 0.25 shows its last 50 units.
            if (fillOrigin_ == 1) sub.x = r.xMax() - sub.width;
        } else {
            sub.height = r.height * fillAmount_;
            if (fillOrigin_ == 1) sub.y = r.yMax() - sub.height;
        }
        AddMappedQuad(mesh, sub, map, color);
        return;
    }
    // Fully filled, each radial method covers the whole rect, so a plain quad replaces the fan.
    if (fillAmount_ >= 1.0f) {
        mesh.AddQuad(r, uv, color);
        return;
    }
    // The pivot of the turn and the direction the fill starts from, in the
    // unit square; "inward" points into the square from an edge or corner.
    const int origin = ((fillOrigin_ % 4) + 4) % 4;
    Vector2 centre{0.5f, 0.5f};
    float start = 0, turn = 360;
    const float side = fillClockwise_ ? 1.0f : -1.0f;
    if (fillMethod_ == FillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};
        start = starts[origin];
    } else if (fillMethod_ == FillMethod::Radial180) {
        const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float inward[4] = {90, 0, -90, 180};
        centre = centres[origin];
        // Half the turn to one side of inward, so that the full sweep is centred on it. From the
        // bottom edge, clockwise starts at 90 + 90 = 180 degrees and ends at 0.
        start = inward[origin] + 90 * side;
        turn = 180;
    } else {
        const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float inward[4] = {45, -45, -135, 135};
        centre = centres[origin];
        start = inward[origin] + 45 * side;
        turn = 90;
    }
    const float dir = fillClockwise_ ? -1.0f : 1.0f;  // clockwise turns toward smaller angles
    const float sweep = turn * fillAmount_;

    // The outline of the fill: the start point on the square's edge, the corners swept past, then
    // the end point.
    std::vector<Vector2> points{ExitPoint(centre, start)};
    struct Corner {
        float along;
        Vector2 p;
    };
    std::vector<Corner> corners;
    for (Vector2 p : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        // The pivot's own corner has no direction from the pivot and is already the fan's hub.
        if ((p - centre).SqrMagnitude() < 1e-8f) continue;
        const float angle = std::atan2(p.y - centre.y, p.x - centre.x) * Mathf::Rad2Deg;
        // Degrees travelled from the start in the direction of the turn. A clockwise Radial360
        // from the top (start 90) at 0.25 sweeps 90: corner (1, 1) at 45 degrees lies 45 along and
        // is kept, (1, 0) at -45 lies 135 along and is dropped.
        const float along = Mathf::Repeat((angle - start) * dir, 360.0f);
        // Corners at either end are left out, as ExitPoint already supplies those points.
        if (along > 1e-3f && along < sweep - 1e-3f) corners.push_back({along, p});
    }
    // The fan joins neighbouring points, so they must follow the sweep, not the order of the list
    // above.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (const Corner& c : corners) points.push_back(c.p);
    points.push_back(ExitPoint(centre, start + dir * sweep));

    auto toLocal = [&](Vector2 n) { return Vector2{r.x + n.x * r.width, r.y + n.y * r.height}; };
    const int base = static_cast<int>(mesh.vertices.size());
    const Vector2 c = toLocal(centre);
    mesh.vertices.push_back({c, map(c), color});
    for (Vector2 n : points) {
        const Vector2 p = toLocal(n);
        mesh.vertices.push_back({p, map(p), color});
    }
    // Each triangle joins the pivot to two successive points, so n points make n - 1 triangles.
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + 1 + i);
        mesh.indices.push_back(base + 2 + i);
    }
}

// ---- Raw images ----------------------------------------------------------------------

namespace {

// One piece of a rect's side: local coordinates from..to showing texture
// coordinates a..b (along one axis, 0..1 over the texture).
struct Piece {
    float from, to, a, b;
};

// Cuts the side where the texture coordinate crosses 0 and 1; a piece
// outside the texture shows its edge texel (at its centre, inset half a
// texel, so no filter reaches across).
std::vector<Piece> ClampedPieces(float from, float to, float a, float b, int texels) {
    std::vector<float> cuts{0.0f, 1.0f};
    for (float edge : {0.0f, 1.0f}) {
        // The product is negative only if the edge lies strictly between a and b, in either order.
        // This also rules out a == b, which would divide by zero below.
        if (a == b || (edge - a) * (edge - b) >= 0) continue;
        cuts.push_back((edge - a) / (b - a));
    }
    std::sort(cuts.begin(), cuts.end());
    const float inset = texels > 0 ? 0.5f / static_cast<float>(texels) : 0.0f;
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float s = cuts[i], e = cuts[i + 1];
        if (e <= s) continue;
        Piece p{from + (to - from) * s, from + (to - from) * e, a + (b - a) * s, a + (b - a) * e};
        // After the cuts a piece doesn't straddle 0 or 1, so its middle tells which side it is on.
        // A side 0..200 showing -0.5..1.5 is cut at 50 and 150: the middle piece shows 0..1, the
        // outer two a single edge texel.
        const float mid = (p.a + p.b) * 0.5f;
        if (mid < 0) p.a = p.b = inset;
        if (mid > 1) p.a = p.b = 1 - inset;
        pieces.push_back(p);
    }
    return pieces;
}

}  // namespace

void RawImage::PopulateMesh(UIMesh& mesh) const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Rect r = rt->GetRect();
    const int w = texture_ ? texture_->width : 0, h = texture_ ? texture_->height : 0;
    // At most three pieces a side, so up to nine quads. Without a texture the texel count is 0 and
    // the inset vanishes.
    for (const Piece& x : ClampedPieces(r.xMin(), r.xMax(), uvRect_.xMin(), uvRect_.xMax(), w)) {
        for (const Piece& y : ClampedPieces(r.yMin(), r.yMax(), uvRect_.yMin(), uvRect_.yMax(), h)) {
            // uvRect has a bottom-left origin; the mesh's coordinates a top-left one.
            const Rect uv{x.a, 1.0f - y.b, x.b - x.a, y.b - y.a};
            mesh.AddQuad(Rect{x.from, y.from, x.to - x.from, y.to - y.from}, uv, GetColor());
        }
    }
}

}  // namespace Engine
