/*
 * Builds quad geometry for UI elements, looks up an element's rect and canvas, and animates its
 * tint. PopulateMesh turns the rect into a quad in the graphic's own colour; the tint is kept
 * apart and doesn't enter the mesh here. CrossFadeColor records a fade in fade_ and hands the
 * graphic to UIWorld; StepFade then moves the tint along and returns false once the fade has
 * ended. A new fade replaces the running one and starts from the current tint.
 */
#include "engine/ui/graphic.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/internal/ui_world.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

// ---- Mesh ----------------------------------------------------------------------

void UIMesh::AddQuad(const Rect& pos, const Rect& uv, Color color) {
    // Taken before the pushes, so the quad can join a mesh that already has vertices: with 4
    // present, its indices are 4, 5, 6, 6, 7, 4.
    const int base = static_cast<int>(vertices.size());
    // Positions have y up but texture coordinates v down, so the bottom corners take uv.yMax().
    vertices.push_back({{pos.xMin(), pos.yMin()}, {uv.xMin(), uv.yMax()}, color});
    vertices.push_back({{pos.xMin(), pos.yMax()}, {uv.xMin(), uv.yMin()}, color});
    vertices.push_back({{pos.xMax(), pos.yMax()}, {uv.xMax(), uv.yMin()}, color});
    vertices.push_back({{pos.xMax(), pos.yMin()}, {uv.xMax(), uv.yMax()}, color});
    for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(base + i);
}

float UIMesh::Area() const {
    float area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector2 a = vertices[static_cast<std::size_t>(indices[i])].position;
        const Vector2 b = vertices[static_cast<std::size_t>(indices[i + 1])].position;
        const Vector2 c = vertices[static_cast<std::size_t>(indices[i + 2])].position;
        // Half the cross product of two edges; fabs makes the winding irrelevant. Overlapping
        // triangles each count in full.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// ---- Graphic -------------------------------------------------------------------

void Graphic::Awake() {
    if (!GetRectTransform())
        Log::Warning(fmt::format("{} on {} needs a RectTransform: it is neither drawn nor hit", SimpleName(),
                                 GetGameObject()->Name()));
}

RectTransform* Graphic::GetRectTransform() const {
    GameObject* owner = GetGameObject();
    return owner ? owner->GetTransformAs<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    for (GameObject* o = GetGameObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = GetRectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    if (RectTransform* rt = GetRectTransform()) mesh.AddQuad(rt->GetRect(), Rect{0, 0, 1, 1}, color_);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    const Color to = useAlpha ? target : Color{target.r, target.g, target.b, tint_.a};
    if (duration <= 0.0f || !IsActiveAndEnabled()) {
        tint_ = to;
        // Ends a running fade as well, or its next step would overwrite the tint just applied.
        fade_.active = false;
        return;
    }
    if (tint_ == to) {
        fade_.active = false;
        return;
    }
    fade_ = {tint_, to, 0.0f, duration, ignoreTimeScale, true};
    Detail::UIWorld::Get().StartFade(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor({tint_.r, tint_.g, tint_.b, alpha}, duration, ignoreTimeScale, true);
}

bool Graphic::StepFade(float scaledDelta, float unscaledDelta) {
    if (!fade_.active) return false;
    // A graphic that stopped drawing jumps to the end of its fade.
    fade_.elapsed += fade_.unscaled ? unscaledDelta : scaledDelta;
    // CrossFadeColor starts a fade only with a duration above 0, so the division is defined. After
    // 0.125 of 0.5 seconds, t is 0.25.
    const float t = IsActiveAndEnabled() ? Mathf::Clamp01(fade_.elapsed / fade_.duration) : 1.0f;
    tint_ = Color::Lerp(fade_.from, fade_.to, t);
    if (t >= 1.0f) fade_.active = false;
    return fade_.active;
}

}  // namespace Engine
