// What the player sees: a talk window's wrapped lines and an outlined 3D
// text, drawn offscreen with the real font.
#include "Client/Framework/UI/TextMeshOutline.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/ui.h"
#include "tests/support/offscreen_shot.h"
#include "tests/textex/textex_fixture.h"

namespace TextExTest {

using namespace Engine;
using ::Testing::FindInk;
using ::Testing::InkBands;
using ::Testing::InkBox;
using ::Testing::Offscreen;

namespace {

bool Dark(Color32 c) { return c.r < 128 && c.g < 128 && c.b < 128; }
bool White(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

RectTransform* Box(const std::string& name, Transform* parent, Rect r) {
    auto* rt = GameObject::Create<RectTransform>(name, parent)->GetTransformAs<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.position());
    return rt;
}

}  // namespace

TEST_F(TextExFixture, TalkWindowShowsFourLinesWithinItsWidth) {
    UseIpaexGothic();
    Offscreen screen;
    GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    auto* root = canvasObject->GetTransformAs<RectTransform>();
    Box("Paper", root, {0, 0, 640, 1136})->GetGameObject()->AddComponent<Image>();
    // The window's frame, and its text 320 px wide inside it.
    Box("Window", root, {140, 560, 360, 240})->GetGameObject()->AddComponent<Image>()->SetColor(Color{0.85f, 0.9f, 1, 1});
    const Rect textBox{160, 580, 320, 200};
    RectTransform* textRect = Box("Talk", root, textBox);
    auto* text = textRect->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(32);
    text->SetColor(Color::Black);
    auto* widget = textRect->GetGameObject()->AddComponent<TextEx>();
    widget->SetText("プレイヤー名を入力してください（後からメニュー画面から変更ができます）");
    h.Step();
    screen.Keep("talk_window.png");

    const std::vector<InkBox> bands = InkBands(screen.Image(), Dark);
    ASSERT_EQ(bands.size(), 4u) << text->GetText();
    const int left = static_cast<int>(textBox.x);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_GE(bands[i].x0, left);
        EXPECT_LT(bands[i].x1, left + 320);
        // The first three lines hold ten kana each, nearly the whole width.
        if (i < 3) {
            EXPECT_GT(bands[i].Width(), 290);
        }
    }
}

// White text on grey seen by an orthographic camera at 100 px per unit: a
// font pixel is 0.01 units (character size 0.1), one screen pixel.
class OutlineShot : public TextExFixture {
protected:
    TextMesh* WorldText() {
        UseIpaexGothic();
        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.68f;
        camera->backgroundColor = Color{0.5f, 0.5f, 0.5f, 1};
        auto* go = GameObject::Create("Title");
        go->AddComponent<MeshRenderer>();
        auto* mesh = go->AddComponent<TextMesh>();
        mesh->text = "口";
        mesh->fontSize = 96;
        mesh->characterSize = 0.1f;
        mesh->anchor = TextAnchor::MiddleCenter;
        return mesh;
    }
};

TEST_F(OutlineShot, BlackInkReachesTheOutlineSizeBeyondTheWhiteText) {
    TextMesh* mesh = WorldText();
    Offscreen screen;
    h.Step();
    const InkBox plainWhite = FindInk(screen.Image(), White);
    ASSERT_FALSE(plainWhite.Empty());
    EXPECT_TRUE(FindInk(screen.Image(), Dark).Empty());   // no outline without the component
    screen.Keep("text_mesh_plain.png");

    mesh->GetGameObject()->AddComponent<TextMeshOutline>();
    h.Step(2);
    screen.Keep("text_mesh_outline.png");
    const InkBox white = FindInk(screen.Image(), White), black = FindInk(screen.Image(), Dark);
    ASSERT_FALSE(black.Empty());
    // The copies sit 0.1 units (10 px) to each side, behind the white text.
    EXPECT_NEAR(white.x0 - black.x0, 10, 1);
    EXPECT_NEAR(black.x1 - white.x1, 10, 1);
    EXPECT_NEAR(white.y0 - black.y0, 10, 1);
    EXPECT_NEAR(black.y1 - white.y1, 10, 1);
    EXPECT_NEAR(white.Width(), plainWhite.Width(), 1);
    const Texture& image = screen.Image();
    EXPECT_TRUE(White(PixelAt(image, (white.x0 + white.x1) / 2, white.y0 + 1)));   // the text on top
}

}  // namespace TextExTest
