// A camera drawn in canvas order: its sprites come between the canvases by
// sorting order, not under all of them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using namespace Engine;

namespace {

// A root canvas of that sorting order whose one image is a plain quad of
// the colour.
void ColouredCanvas(int sortingOrder, Color colour) {
    auto* root = GameObject::Create<RectTransform>("Canvas");
    root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    auto* image = GameObject::Create<RectTransform>("Image", root->GetTransform());
    image->GetTransformAs<RectTransform>()->SetSizeDelta({100, 100});
    image->AddComponent<Image>()->SetColor(colour);
}

// An orthographic camera that sees one sprite of the colour, on a layer of
// its own.
Camera* CameraWithSprite(const char* name, int layer, Color colour) {
    const float x = 10 * static_cast<float>(layer);
    auto texture = std::make_shared<Texture>(Texture{1, 1, "white", {255, 255, 255, 255}});
    auto sprite = std::make_shared<Sprite>(Sprite{"white", texture, {0, 0, 1, 1}, {}, {0.5f, 0.5f}, 1});
    auto* go = GameObject::Create(name);
    go->GetTransform()->SetPosition({x, 0, -10});
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->cullingMask = 1 << layer;
    auto* shown = GameObject::Create(std::string(name) + "Sprite")->AddComponent<SpriteRenderer>();
    shown->sprite = sprite;
    shown->color = colour;
    shown->GetTransform()->SetPosition({x, 0, 0});
    shown->GetGameObject()->SetLayer(layer);
    return camera;
}

// The colours of the frame's items, first drawn first (a canvas image's
// colour is in its vertices).
std::vector<Color> DrawnColours() {
    std::vector<Color> out;
    for (const DrawItem& item : Graphics::LastFrame().Items())
        out.push_back(item.vertices.empty() ? item.color : item.color * item.vertices.front().color);
    return out;
}

TEST(CameraInCanvasOrder, DrawsAfterTheCanvasesUpToItsOrderAndBeforeTheRest) {
    const Color low = Color::Red, high = Color::Blue, viewer = Color::Green;
    struct Case {
        bool inCanvasOrder;
        int order;
        std::vector<Color> drawn;
    };
    const Case cases[] = {
        {false, 5, {viewer, low, high}},    // an ordinary camera draws under every canvas
        {true, -1, {viewer, low, high}},
        {true, 0, {low, viewer, high}},     // a tie: the canvas first
        {true, 5, {low, viewer, high}},
        {true, 10, {low, high, viewer}},
        {true, 11, {low, high, viewer}},
    };
    for (const Case& c : cases) {
        Testing::Harness h;
        Graphics::SetBackend(std::make_unique<NullRenderBackend>());
        ColouredCanvas(10, high);
        ColouredCanvas(0, low);
        Camera* camera = CameraWithSprite("Viewer", 8, viewer);
        camera->drawInCanvasOrder = c.inCanvasOrder;
        camera->canvasSortingOrder = c.order;
        h.Step();
        EXPECT_EQ(DrawnColours(), c.drawn) << c.inCanvasOrder << " " << c.order;
        Graphics::SetBackend(nullptr);
    }
}

// Cameras in canvas order draw by that order, then by depth; the ordinary
// ones all come first.
TEST(CameraInCanvasOrder, SeveralDrawByOrderThenDepth) {
    Testing::Harness h;
    Graphics::SetBackend(std::make_unique<NullRenderBackend>());
    const Color canvas = Color::Red, first = Color::Green, second = Color::Blue, third{1, 1, 0, 1}, plain = Color::White;
    ColouredCanvas(0, canvas);
    Camera* a = CameraWithSprite("A", 8, third);
    a->drawInCanvasOrder = true;
    a->canvasSortingOrder = 3;
    Camera* b = CameraWithSprite("B", 9, second);
    b->drawInCanvasOrder = true;
    b->canvasSortingOrder = 1;
    b->depth = 2;
    Camera* c = CameraWithSprite("C", 10, first);
    c->drawInCanvasOrder = true;
    c->canvasSortingOrder = 1;
    c->depth = 1;
    CameraWithSprite("D", 11, plain);
    h.Step();
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{plain, canvas, first, second, third}));
    Graphics::SetBackend(nullptr);
}

}  // namespace
