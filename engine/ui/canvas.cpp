/*
 * Fits root canvases to the screen and flattens UI trees into ordered draw lists. OnEnable and
 * OnDisable keep the UIWorld list from which DrawOrder picks and sorts the canvases that draw on
 * their own. Elements then walks one such canvas: Collect hands the Inherited state down by value
 * and appends to one shared list. UpdateRootLayout sizes, scales and centres the root rect, and
 * does nothing for a nested or inactive canvas. Both draw lists are computed afresh at each call.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/ui_world.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

// Only the component's own enabled flag counts here, not whether its object is active.
Canvas* EnabledCanvasOn(const GameObject* o) {
    for (Canvas* c : o->GetComponents<Canvas>())
        if (c->Enabled()) return c;
    return nullptr;
}

// What a graphic inherits from the objects above it.
struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clipRect;
    std::vector<const Graphic*> masks;
};

// Call this from the outermost object inwards, since a group that ignores its parents overwrites
// what has been gathered so far. With 0.5 inherited, a group of alpha 0.5 gives 0.25, while an
// ignoring group of alpha 0.8 gives 0.8.
void ApplyGroups(const GameObject* o, Inherited& s) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        if (g->IgnoreParentGroups()) {
            s.alpha = g->Alpha();
            s.interactable = g->Interactable();
            s.blocksRaycasts = g->BlocksRaycasts();
        } else {
            s.alpha *= g->Alpha();
            s.interactable = s.interactable && g->Interactable();
            s.blocksRaycasts = s.blocksRaycasts && g->BlocksRaycasts();
        }
    }
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that don't meet give a zero size, not a negative one: x ranges 0..10 and 20..30 have
    // x0 = 20 and x1 = 10, so the result spans 20..20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The state is a copy for each object, so what one child adds reaches its own descendants but not
// its siblings.
void Collect(const GameObject* o, Inherited s, bool isStart, std::vector<CanvasElement>& out) {
    if (!o->ActiveSelf() || o->IsDestroying()) return;
    // The start object is exempt, or a canvas with override sorting would stop at itself and list
    // nothing.
    if (!isStart) {
        if (Canvas* c = EnabledCanvasOn(o); c && c->OverrideSorting()) return;  // draws on its own
    }
    ApplyGroups(o, s);
    for (RectMask2D* m : o->GetComponents<RectMask2D>()) {
        if (!m->Enabled()) continue;
        if (auto* rt = o->GetTransformAs<RectTransform>()) {
            const Rect r = rt->ScreenRect();
            // Nested rect masks narrow the clip; the first one sets it. This runs before the
            // graphics are listed, so a mask's own object is clipped too.
            s.clipRect = s.clipped ? Intersect(s.clipRect, r) : r;
            s.clipped = true;
        }
    }
    const Mask* mask = nullptr;
    for (Mask* m : o->GetComponents<Mask>())
        if (m->Enabled() && m->MaskGraphic()) mask = m;
    for (Graphic* g : o->GetComponents<Graphic>()) {
        if (!g->Enabled() || !g->GetRectTransform()) continue;
        CanvasElement e;
        e.graphic = g;
        // The index in the shared list is the draw index, so it keeps counting across the whole
        // walk.
        e.depth = static_cast<int>(out.size());
        e.alpha = s.alpha;
        e.interactable = s.interactable;
        e.blocksRaycasts = s.blocksRaycasts;
        e.clipped = s.clipped;
        e.clipRect = s.clipRect;
        e.masks = s.masks;
        if (mask && mask->MaskGraphic() == g) {
            e.isMask = true;
            e.visible = mask->ShowMaskGraphic();
        }
        out.push_back(std::move(e));
    }
    // Added after this object's own graphics, so the mask shape isn't masked by itself; the
    // objects below get it last, as the innermost mask.
    if (mask) s.masks.push_back(mask->MaskGraphic());
    for (const auto& child : o->Children()) Collect(child.get(), s, false, out);
}

// Scene (active first), then sibling indices from the root down.
std::vector<int> HierarchyKey(const GameObject* o) {
    std::vector<int> key;
    for (const GameObject* p = o; p; p = p->Parent()) key.push_back(p->GetTransform()->GetSiblingIndex());
    const GameObject* root = o;
    while (root->Parent()) root = root->Parent();
    // Pushed last so that the reversal puts it first. The second child (index 1) of a root with
    // index 2 in the active scene collects 1, 2, 0 and ends as {0, 2, 1}.
    key.push_back(World::Exists() && root->GetScene() == &World::Get().PersistentScene() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

RectTransform* Canvas::GetRectTransform() const {
    GameObject* owner = GetGameObject();
    return owner ? owner->GetTransformAs<RectTransform>() : nullptr;
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = GetGameObject()->Parent(); o; o = o->Parent())
        if (EnabledCanvasOn(o)) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // The walk goes on to the top, so the outermost enabled canvas wins over nearer ones.
    for (const GameObject* o = GetGameObject()->Parent(); o; o = o->Parent())
        if (Canvas* c = EnabledCanvasOn(o)) root = c;
    return root;
}

// The cast is there because RootCanvas is not const; nothing is changed through it.
float Canvas::ScaleFactor() const { return const_cast<Canvas*>(this)->RootCanvas()->scaleFactor_; }

void Canvas::SetScaleFactor(float factor) {
    // A zero or negative factor is ignored and the old one kept. With an active CanvasScaler on a
    // root canvas, the layout below replaces the stored factor at once.
    if (factor <= 0.0f) return;
    scaleFactor_ = factor;
    UpdateRootLayout();
}

void Canvas::OnEnable() {
    Detail::UIWorld::Add(Detail::UIWorld::Get().canvases, this);
    UpdateRootLayout();
}

void Canvas::OnDisable() {
    // Find can give null, and then there is no list to leave.
    if (auto* w = Detail::UIWorld::Find()) Detail::UIWorld::Remove(w->canvases, this);
}

void Canvas::UpdateRootLayout() {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const int width = Screen::Width();
    const int height = Screen::Height();
    float scale = scaleFactor_;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
        scale = scaler->ComputeScaleFactor(width, height);
    // Written as a negation so that NaN falls back to 1 as well; the divisions below need a
    // positive scale.
    if (!(scale > 0.0f)) scale = 1.0f;
    scaleFactor_ = scale;
    // A 1280 x 2272 screen at scale 2 gives a rect of 640 x 1136 units, which the local scale of 2
    // brings back to screen pixels.
    rt->DriveAsRoot({static_cast<float>(width) / scale, static_cast<float>(height) / scale});
    const Vector3 scale3{scale, scale, scale};
    // Scale, rotation and position are written only when they differ, because a write counts as a
    // transform change for whatever watches those.
    if (rt->LocalScale() != scale3) rt->SetLocalScale(scale3);
    if (rt->Rotation() != Quaternion::Identity()) rt->SetRotation(Quaternion::Identity());
    const Vector3 centre{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0.0f};
    if (rt->Position() != centre) rt->SetPosition(centre);
}

std::vector<CanvasElement> Canvas::Elements() const {
    std::vector<CanvasElement> out;
    if (!IsActiveAndEnabled() || !DrawsOnItsOwn()) return out;
    // Canvas groups above a nested canvas still apply to it.
    Inherited start;
    std::vector<const GameObject*> above;
    for (const GameObject* o = GetGameObject()->Parent(); o; o = o->Parent()) above.push_back(o);
    // The ancestors were gathered from the inside out, so they are applied in reverse. Only groups
    // carry over: a nested canvas drawn on its own starts without the clip rects and masks above
    // it.
    for (auto it = above.rbegin(); it != above.rend(); ++it) ApplyGroups(*it, start);
    Collect(GetGameObject(), start, true, out);
    return out;
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    auto* w = Detail::UIWorld::Find();
    if (!w) return out;
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    for (Canvas* c : w->canvases)
        if (c->IsActiveAndEnabled() && c->DrawsOnItsOwn()) keyed.emplace_back(c, HierarchyKey(c->GetGameObject()));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->SortingOrder() != b.first->SortingOrder()) return a.first->SortingOrder() < b.first->SortingOrder();
        // Keys compare lexicographically and a parent's key is a prefix of its child's, so at
        // equal sorting order {0, 2} comes before {0, 2, 1}, and both before {0, 3}.
        return a.second < b.second;
    });
    for (auto& k : keyed) out.push_back(k.first);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    if (auto* w = Detail::UIWorld::Find()) w->UpdateCanvases();
}

}  // namespace Engine
