// 3D text meshes: their layout in font pixels and their place among the
// sprites each camera draws.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

// The mesh renderer beside the text carries its sorting order and enabled state, which the drawing
// test changes. Fields not set here keep their defaults.
TextMesh* MakeText(const std::string& text, int fontSize = 10) {
    auto* go = GameObject::Create("Text");
    go->AddComponent<MeshRenderer>();
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->text = text;
    mesh->fontSize = fontSize;
    return mesh;
}

// With the fixed metrics at size 10: a Latin letter 5 wide, a kana 10, lines 10 tall.
TEST(TextMesh, LaysOutLinesByAnchorAlignmentAndSpacing) {
    Testing::Harness h;
    // One anchor, alignment and spacing with the layout it must give. Positions are font pixels
    // relative to the anchor, with y growing downwards, so a lower anchor gives a negative box
    // top.
    struct Case {
        TextAnchor anchor;
        TextAlignment alignment;
        float spacing;
        Rect box;
        float secondLineX, secondLineTop;
    };
    // The box is 30 wide for the three kana and 20 tall for two lines. Centred, it starts at (-15,
    // -10), which puts the second line's top at 0. Spacing 2 makes each line count 20, so the
    // height is 40 and the second top 20.
    const Case cases[] = {
        {TextAnchor::UpperLeft, TextAlignment::Left, 1, {0, 0, 30, 20}, 0, 10},
        {TextAnchor::MiddleCenter, TextAlignment::Left, 1, {-15, -10, 30, 20}, -15, 0},
        {TextAnchor::LowerRight, TextAlignment::Left, 1, {-30, -20, 30, 20}, -30, -10},
        {TextAnchor::UpperLeft, TextAlignment::Center, 1, {0, 0, 30, 20}, 0, 10},
        {TextAnchor::UpperLeft, TextAlignment::Right, 2, {0, 0, 30, 40}, 0, 20},
    };
    for (const Case& c : cases) {
        TextMesh* mesh = MakeText("AB\nあいう");
        mesh->anchor = c.anchor;
        mesh->alignment = c.alignment;
        mesh->lineSpacing = c.spacing;
        const TextMesh::Laid laid = mesh->Layout();
        ASSERT_EQ(laid.runs.size(), 2u);
        EXPECT_EQ(laid.box, c.box) << static_cast<int>(c.anchor);
        // The Latin line is 10 wide in a box of 30, leaving 20 spare: none of it goes before the
        // line for left, half for centre, all for right. The kana line fills the box, so alignment
        // never moves it.
        const float shortLine = c.alignment == TextAlignment::Left ? 0 : c.alignment == TextAlignment::Center ? 10 : 20;
        EXPECT_FLOAT_EQ(laid.runs[0].x, c.box.x + shortLine);
        EXPECT_FLOAT_EQ(laid.runs[0].width, 10);
        EXPECT_FLOAT_EQ(laid.runs[1].x, c.secondLineX);
        EXPECT_FLOAT_EQ(laid.runs[1].top, c.secondLineTop);
        Destroy(mesh->GetGameObject());
    }
}

TEST(TextMesh, TakesTagsTabsAndTheDefaultSize) {
    Testing::Harness h;
    TextMesh* mesh = MakeText("<color=red>A</color>B\tC");
    mesh->tabSize = 2;
    mesh->color = Color::Blue;
    TextMesh::Laid laid = mesh->Layout();
    ASSERT_EQ(laid.runs.size(), 2u);
    // The tag's colour wins inside the tag; text outside it takes the mesh's own colour, and the
    // change of colour splits the line into two runs.
    EXPECT_EQ(laid.runs[0].color, Color::Red);
    EXPECT_EQ(laid.runs[1].text, "B  C");
    EXPECT_EQ(laid.runs[1].color, Color::Blue);
    // Tags take no width, and the tab counts as two spaces: A, B, two spaces and C are five
    // characters of 5 each.
    EXPECT_FLOAT_EQ(laid.box.width, 25);
    // With rich text off the tags are laid out as ordinary characters, while the tab is still
    // expanded.
    mesh->richText = false;
    EXPECT_EQ(mesh->Layout().runs[0].text, "<color=red>A</color>B  C");
    // Size 0 stands for the default font size.
    mesh->fontSize = 0;
    EXPECT_EQ(mesh->Layout().runs[0].fontSize, TextMesh::kDefaultFontSize);
}

TEST(TextMesh, IsDrawnAmongTheSpritesBySortingOrderAtItsWorldSize) {
    Testing::Harness h;   // 640 x 1136
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.68f;   // 100 pixels per unit
    // The checks read the draw list from Graphics::LastFrame, so no image has to be produced.
    Graphics::SetBackend(std::make_unique<NullRenderBackend>());
    auto texture = std::make_shared<Texture>(Texture{1, 1, "px", {255, 255, 255, 255}});
    auto sprite = std::make_shared<Sprite>(Sprite{"px", texture, {0, 0, 1, 1}, {}, {0.5f, 0.5f}, 1});
    // Orders 0 and 2 leave room for the text at 1. The text is created last, so landing between
    // the two quads must come from its sorting order.
    for (int order : {0, 2}) {
        auto* r = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
    }
    TextMesh* mesh = MakeText("あ");
    mesh->characterSize = 1;   // 10 font pixels: one unit, 100 screen pixels
    mesh->GetTransform()->SetPosition({1, 2, 0});
    mesh->GetComponent<MeshRenderer>()->sortingOrder = 1;
    h.Step();
    const auto& items = Graphics::LastFrame().Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, DrawKind::Quad);
    ASSERT_EQ(items[1].kind, DrawKind::Text);
    EXPECT_EQ(items[2].kind, DrawKind::Quad);
    EXPECT_EQ(items[1].text.text, "あ");
    // 100 screen pixels for 10 font pixels make a scale of 10.
    EXPECT_NEAR(items[1].transform.PixelScale(), 10, 1e-3);
    // The upper-left anchor at (1, 2): screen (420, 768) from the bottom.
    const Vector2 corner = items[1].transform.Apply(items[1].rect.position());
    // Item transforms count y from the top, unlike the camera's screen points, hence 1136 - 768 =
    // 368. x is 320 + 100.
    EXPECT_NEAR(corner.x, 420, 1e-2);
    EXPECT_NEAR(corner.y, 1136 - 768, 1e-2);

    // A disabled renderer or a culled layer shows nothing.
    mesh->GetComponent<MeshRenderer>()->SetEnabled(false);
    h.Step();
    EXPECT_EQ(Graphics::LastFrame().Items().size(), 2u);
    // Enabled again first, so that the layer mask alone can hide the text in the next frame.
    mesh->GetComponent<MeshRenderer>()->SetEnabled(true);
    mesh->GetGameObject()->SetLayer(5);
    // Every layer bit except 5 stays set, so the two sprites are still drawn.
    camera->cullingMask = ~(1 << 5);
    h.Step();
    EXPECT_EQ(Graphics::LastFrame().Items().size(), 2u);
    Graphics::SetBackend(nullptr);
}

}  // namespace
