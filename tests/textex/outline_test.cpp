// The outline's copies: made or taken from the children, kept in step with
// the text after every frame's updates, drawn behind it.
#include <gtest/gtest.h>

#include "Client/Framework/UI/TextMeshOutline.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"

namespace TextExTest {

using namespace Engine;

namespace {

// Sets the layout fields that the first test reads back from the copies, and gives the renderer a
// material of its own so that sharing can be checked by pointer. The colour is left alone, since
// the copies take theirs from the outline.
TextMesh* Title(const std::string& text) {
    auto* go = GameObject::Create("Title");
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->text = text;
    mesh->fontSize = 40;
    mesh->characterSize = 0.05f;
    mesh->anchor = TextAnchor::LowerRight;
    mesh->alignment = TextAlignment::Center;
    mesh->fontStyle = FontStyle::Bold;
    mesh->lineSpacing = 1.5f;
    mesh->tabSize = 2;
    mesh->offsetZ = -0.2f;
    return mesh;
}

}  // namespace

// Checks the copies after one step, then changes the text and the outline's public fields and
// checks again after a second step.
TEST(TextMeshOutline, MakesEightBlackCopiesBehindTheTextAtTheOutlineOffsets) {
    Testing::Harness h;
    TextMesh* base = Title("はい");
    auto* outline = base->GetGameObject()->AddComponent<TextMeshOutline>();
    h.Step();
    ASSERT_EQ(outline->textMeshes.size(), 8u);
    EXPECT_EQ(outline->baseTextMesh.Get(), base);
    // The text is at order 1 and the copies, checked below, at 0; this difference puts them behind
    // it.
    EXPECT_EQ(base->GetComponent<MeshRenderer>()->sortingOrder, 1);
    // The order counts, as entry i is compared with textMeshes[i]. The four straight offsets are
    // the full size of 0.1; the diagonal ones use three quarters of it on each axis, so they lie
    // about 0.106 away, nearly the same distance.
    const Vector3 expected[8] = {{-0.1f, 0, 0},       {0.1f, 0, 0},       {0, 0.1f, 0},      {0, -0.1f, 0},
                                 {-0.075f, -0.075f, 0}, {0.075f, -0.075f, 0}, {0.075f, 0.075f, 0}, {-0.075f, 0.075f, 0}};
    for (int i = 0; i < 8; ++i) {
        TextMesh* copy = outline->textMeshes[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetGameObject()->Name(), "Title copy font");
        EXPECT_EQ(copy->GetTransform()->Parent(), base->GetTransform());
        EXPECT_LT(Vector3::Distance(copy->GetTransform()->LocalPosition(), expected[i]), 1e-6f) << i;
        EXPECT_EQ(copy->color, (Color{0, 0, 0, 1}));
        EXPECT_EQ(copy->text, "はい");
        EXPECT_EQ(copy->anchor, TextAnchor::LowerRight);
        EXPECT_EQ(copy->alignment, TextAlignment::Center);
        EXPECT_EQ(copy->fontStyle, FontStyle::Bold);
        EXPECT_FLOAT_EQ(copy->characterSize, 0.05f);
        EXPECT_EQ(copy->fontSize, 40);
        EXPECT_FLOAT_EQ(copy->lineSpacing, 1.5f);
        EXPECT_EQ(copy->tabSize, 2);
        EXPECT_FLOAT_EQ(copy->offsetZ, -0.2f);
        const auto* renderer = copy->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sortingOrder, 0);
        EXPECT_EQ(renderer->shadowCastingMode, ShadowCastingMode::Off);
        EXPECT_FALSE(renderer->receiveShadows);
        // Compares pointers: the copies must use the very same material object, not an equal one.
        EXPECT_EQ(renderer->SharedMaterial(), base->GetComponent<MeshRenderer>()->SharedMaterial());
    }
    // Later changes of the text reach the copies after the frame's updates.
    base->text = "いいえ";
    // Plain field writes with no call to refresh; the next step has to pick them up. With size 0.2
    // the first copy moves from x -0.1 to -0.2.
    outline->outlineColor = Color::Red;
    outline->size = 0.2f;
    h.Step();
    EXPECT_EQ(outline->textMeshes[0]->text, "いいえ");
    EXPECT_EQ(outline->textMeshes[0]->color, Color::Red);
    EXPECT_LT(Vector3::Distance(outline->textMeshes[0]->GetTransform()->LocalPosition(), {-0.2f, 0, 0}), 1e-6f);
}

// Children that already hold a text mesh are adopted in child order, and new ones are made only up
// to eight.
TEST(TextMeshOutline, UsesItsFirstEightTextChildrenAndMakesTheMissingOnes) {
    Testing::Harness h;
    struct Case {
        int children;
        int made;
    };
    // Three children leave five to make, eight leave none, and with ten the last two are not
    // taken, so the list still has eight entries.
    for (const Case c : {Case{3, 5}, Case{8, 0}, Case{10, 0}}) {
        TextMesh* base = Title("あ");
        GameObject::Create("Plain", base->GetTransform());   // no text mesh: not a copy
        std::vector<TextMesh*> given;
        for (int i = 0; i < c.children; ++i) {
            // The name differs from the one given to made copies, which lets the count below tell
            // the two kinds apart.
            auto* child = GameObject::Create("Given", base->GetTransform());
            child->AddComponent<MeshRenderer>();
            given.push_back(child->AddComponent<TextMesh>());
        }
        auto* outline = base->GetGameObject()->AddComponent<TextMeshOutline>();
        h.Step();
        ASSERT_EQ(outline->textMeshes.size(), 8u) << c.children;
        // Capped at eight because the tenth child, for example, has no entry in textMeshes to
        // compare with.
        for (int i = 0; i < std::min(c.children, 8); ++i)
            EXPECT_EQ(outline->textMeshes[static_cast<std::size_t>(i)].Get(), given[static_cast<std::size_t>(i)]);
        int made = 0;
        // Each comparison adds 0 or 1, so made counts the copies bearing the component's own name.
        for (const auto& copy : outline->textMeshes) made += copy->GetGameObject()->Name() == "Title copy font";
        EXPECT_EQ(made, c.made) << c.children;
        // Every copy has its own direction, the made ones included.
        EXPECT_LT(Vector3::Distance(outline->textMeshes[7]->GetTransform()->LocalPosition(), {-0.075f, 0.075f, 0}), 1e-6f);
        EXPECT_EQ(outline->textMeshes[7]->text, "あ");
        // One harness serves all three cases, so each title is removed before the next is built.
        Destroy(base->GetGameObject());
        h.Step();
    }
}

// Takes the draw order from the items of the last built frame, so no pixels are needed.
TEST(TextMeshOutline, CopiesAreDrawnBeforeTheText) {
    Testing::Harness h;
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographic = true;
    Graphics::SetBackend(std::make_unique<NullRenderBackend>());   // frames are built, nothing drawn
    TextMesh* base = Title("はい");
    // White sets the text apart from its black copies in the list of colours.
    base->color = Color::White;
    base->GetGameObject()->AddComponent<TextMeshOutline>();
    h.Step(2);
    std::vector<Color> colours;
    for (const DrawItem& item : Graphics::LastFrame().Items())
        if (item.kind == DrawKind::Text) colours.push_back(item.color);
    // Eight copies and the text itself; the text must come last to lie on top.
    ASSERT_EQ(colours.size(), 9u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(colours[static_cast<std::size_t>(i)], (Color{0, 0, 0, 1}));
    EXPECT_EQ(colours[8], Color::White);
    // The backend is set globally, so it is cleared here rather than left for later tests.
    Graphics::SetBackend(nullptr);
    // Without a text mesh of its own the component does nothing.
    LogCapture log;
    // Created after the log capture begins, so the message is caught whether it comes on adding
    // the component or during the step.
    auto* lone = GameObject::Create("Lone")->AddComponent<TextMeshOutline>();
    h.Step();
    EXPECT_TRUE(lone->textMeshes.empty());
    EXPECT_TRUE(log.Contains("TextMeshOutline: Lone has no TextMesh"));
}

}  // namespace TextExTest
