// Canvases into the draw list: each graphic's mesh (or a text's laid-out
// runs) placed on the screen through its rect transform; and the frame's
// order of cameras and canvases.
#include <algorithm>
#include <iterator>
#include <memory>
#include <utf8.h>

#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/render/internal/collect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine::Detail {

namespace {

// The screen (y down) from a graphic's rect-local space (y up); canvases in
// screen space are flat, so the xy part of the matrix is the whole map.
Affine2D ToScreen(const Matrix4x4& m, float screenHeight) {
    const Affine2D local{m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3)};
    return Affine2D{1, 0, 0, -1, 0, screenHeight} * local;
}

Rect FlipRect(const Rect& r, float screenHeight) { return {r.x, screenHeight - r.yMax(), r.width, r.height}; }

std::shared_ptr<const Texture> TextureOf(const Graphic& g) {
    if (auto* image = dynamic_cast<const Image*>(&g)) return image->GetSprite() ? image->GetSprite()->texture : nullptr;
    if (auto* raw = dynamic_cast<const RawImage*>(&g)) return raw->GetTexture();
    // Any other textured graphic: a handle that owns nothing (uploaded anew each frame).
    if (const Texture* t = g.MainTexture()) return std::shared_ptr<const Texture>(std::shared_ptr<const Texture>(), t);
    return nullptr;
}

// A caption's characters, each with its own alpha, scale and offset. Layout
// runs hold the shown characters in order, without line breaks: the looks'
// source is walked alongside, skipping what the layout dropped.
void AddAnimatedText(DrawList& list, const Text& text, const Affine2D& yDown, Color tint) {
    const auto& chars = text.CharacterLooks();
    const std::u16string& source = text.CharacterLookSource();
    std::size_t index = 0;
    for (const auto& line : text.Layout().lines) {
        for (const auto& run : line.runs) {
            const float top = line.baseline + Fonts::Ascent(run.fontSize);
            float x = run.x;
            for (char32_t cp : utf8::utf8to32(run.text)) {
                while (index < source.size() && static_cast<char32_t>(source[index]) != cp && cp <= 0xFFFF) ++index;
                const CharacterLook shown = index < chars.size() ? chars[index] : CharacterLook{};
                index += cp > 0xFFFF ? 2 : 1;
                const float advance = Fonts::Advance(cp, run.fontSize, run.style);
                const Rect rect{x, -top, advance, line.height};
                x += advance;
                if (shown.alpha <= 0) continue;
                // Scale about the character's centre, then slide by its offset (y up).
                const Vector2 centre = rect.center();
                const Affine2D local = Affine2D::Translate(centre + Vector2{shown.offset.x, -shown.offset.y}) *
                                       Affine2D::Scale({shown.scale, shown.scale}) * Affine2D::Translate(-centre);
                std::string utf8;
                utf8::append(cp, std::back_inserter(utf8));
                TextBlock block{std::move(utf8), run.fontSize, run.style, TextAnchor::UpperLeft, false, 1.0f};
                list.AddText(rect, yDown * local, std::move(block), run.color * tint * Color{1, 1, 1, shown.alpha});
            }
        }
    }
}

void AddText(DrawList& list, const Text& text, const Affine2D& place, Color tint) {
    // Runs are placed in a y-down copy of the rect-local space.
    const Affine2D yDown = place * Affine2D{1, 0, 0, -1, 0, 0};
    if (!text.CharacterLooks().empty()) {
        AddAnimatedText(list, text, yDown, tint);
        return;
    }
    for (const auto& line : text.Layout().lines) {
        for (const auto& run : line.runs) {
            if (run.text.empty()) continue;
            const float top = line.baseline + Fonts::Ascent(run.fontSize);
            const Rect rect{run.x, -top, run.width, line.height};
            TextBlock block{run.text, run.fontSize, run.style, TextAnchor::UpperLeft, false, 1.0f};
            list.AddText(rect, yDown, std::move(block), run.color * tint);
        }
    }
}

}  // namespace

void CollectCanvas(DrawList& list, const Canvas& canvas) {
    const float h = static_cast<float>(list.Height());
    UIMesh mesh;
    for (const CanvasElement& e : canvas.Elements()) {
        if (!e.visible) continue;
        const Graphic& g = *e.graphic;
        const RectTransform* rt = g.GetRectTransform();
        if (!rt) continue;
        // Clipping: a RectMask2D's rectangle, and each stencil mask's
        // screen rectangle (exact for unrotated masks).
        int clips = 0;
        if (e.clipped) {
            list.PushClip(FlipRect(e.clipRect, h));
            ++clips;
        }
        for (const Graphic* mask : e.masks) {
            if (const RectTransform* m = mask->GetRectTransform()) {
                list.PushClip(FlipRect(m->ScreenRect(), h));
                ++clips;
            }
        }
        const Color tint = g.TintColor() * Color{1, 1, 1, e.alpha};
        const Affine2D place = ToScreen(rt->LocalToWorldMatrix(), h);
        if (auto* text = dynamic_cast<const Text*>(&g)) {
            AddText(list, *text, place, tint);
        } else {
            mesh.Clear();
            g.PopulateMesh(mesh);
            if (!mesh.indices.empty()) {
                std::vector<DrawVertex> vertices;
                vertices.reserve(mesh.vertices.size());
                for (const UIVertex& v : mesh.vertices) vertices.push_back({place.Apply(v.position), v.uv, v.color});
                list.AddMesh(std::move(vertices), mesh.indices, TextureOf(g), tint);
            }
        }
        while (clips-- > 0) list.PopClip();
    }
}

void CollectFrame(DrawList& list) {
    std::vector<Camera*> under, among;
    for (Camera* camera : Camera::AllCameras()) (camera->drawInCanvasOrder ? among : under).push_back(camera);
    std::stable_sort(among.begin(), among.end(),
                     [](const Camera* a, const Camera* b) { return a->canvasSortingOrder < b->canvasSortingOrder; });
    CollectCameras(list, under);
    // The UI lays canvases out at this same step; don't depend on which goes first.
    Canvas::ForceUpdateCanvases();
    auto next = among.begin();
    const auto camerasBelow = [&](int sortingOrder) {
        auto end = next;
        while (end != among.end() && (*end)->canvasSortingOrder < sortingOrder) ++end;
        if (end != next) CollectCameras(list, std::vector<Camera*>(next, end));
        next = end;
    };
    for (const Canvas* canvas : Canvas::DrawOrder()) {
        camerasBelow(canvas->SortingOrder());
        CollectCanvas(list, *canvas);
    }
    CollectCameras(list, std::vector<Camera*>(next, among.end()));
}

}  // namespace Engine::Detail
