// A canvas drawn offscreen into a PNG with the real font, checked by pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <map>

#include "engine/render/backends.h"
#include "engine/render/fonts.h"
#include "engine/resources/resources.h"
#include "tests/ui/ui_fixture.h"
// After the fixture: its "Testing::Harness" means Engine's, not the support helpers'.
#include "tests/support/temp_dir.h"

namespace RenderTest {

using namespace Engine;

// The UI tests' canvas (640 x 1136, scale 1), drawn offscreen with the real font.
class CanvasShot : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        FontMetrics::SetCurrent(Fonts::Metrics());
        auto offscreen = std::make_unique<OffscreenBackend>();
        target = offscreen.get();
        Graphics::SetBackend(std::move(offscreen));
        if (auto sheet = Resources::LoadAll<Sprite>("Sprites/Ui"))
            for (auto& s : *sheet) sprites[s->name] = s;
    }
    void TearDown() override {
        Graphics::SetBackend(nullptr);
        FontMetrics::SetCurrent(nullptr);
    }

    static Image* Plain(const std::string& name, Transform* parent, Rect r, Color color) {
        auto* image = ImageBox(name, parent, r);
        image->SetColor(color);
        return image;
    }
    // The image's pixel at a canvas point (y up).
    Color32 At(float x, float y) const {
        return PixelAt(target->Image(), static_cast<int>(x), target->Image().height - 1 - static_cast<int>(y));
    }

    OffscreenBackend* target = nullptr;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

TEST_F(CanvasShot, JapaneseTextImageButtonAndHalfTransparentGroup) {
    ASSERT_TRUE(Fonts::Available());
    ASSERT_TRUE(sprites.count("button") && sprites.count("coin"));
    Plain("Background", root, {0, 0, 640, 1136}, Color::White);

    const Rect textRect{120, 900, 400, 100};
    auto* title = Box("Title", root, textRect)->GetGameObject()->AddComponent<Text>();
    title->SetText("かなクロス");
    title->SetFontSize(64);
    title->SetColor(Color::Black);
    title->SetAlignment(TextAnchor::MiddleCenter);

    auto* coin = Box("Coin", root, {270, 720, 100, 100})->GetGameObject()->AddComponent<Image>();
    coin->SetSprite(sprites["coin"]);

    auto* plate = Box("Button", root, {170, 500, 300, 120})->GetGameObject();
    auto* plateImage = plate->AddComponent<Image>();
    plateImage->SetSprite(sprites["button"]);
    plateImage->SetType(Image::Type::Sliced);
    auto* button = plate->AddComponent<Button>();
    ColorBlock colors = button->Colors();
    colors.normalColor = Color{1, 0.5f, 0.5f, 1};
    colors.fadeDuration = 0;
    button->SetColors(colors);
    // The same plate without a tint, for comparison.
    auto* untinted = Box("Plain plate", root, {170, 340, 300, 120})->GetGameObject()->AddComponent<Image>();
    untinted->SetSprite(sprites["button"]);
    untinted->SetType(Image::Type::Sliced);

    auto* group = Box("Group", root, {0, 100, 640, 200});
    group->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Plain("Shade", group, {0, 0, 640, 200}, Color::Black);

    h.Step(2);
    ::Testing::TempDir dir;
    // KANAGRID_SCREENSHOT_DIR keeps the picture for a look.
    const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");
    ASSERT_TRUE(SavePng(target->Image(), (keep ? std::filesystem::path(keep) : dir.Path()) / "canvas.png"));
    ASSERT_EQ(target->Image().width, 640);

    // Glyph pixels inside the text's rectangle, none beside it on its lines.
    int inside = 0, beside = 0;
    for (float y = textRect.yMin() - 20; y < textRect.yMax() + 20; ++y)
        for (float x = 0; x < 640; ++x) {
            if (At(x, y).r > 100) continue;
            (textRect.Contains({x, y}) ? inside : beside) += 1;
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(beside, 0);

    // The button's tint halves green and blue of the plate's own colours.
    const Color32 tinted = At(320, 560), plain = At(320, 400);
    EXPECT_GT(plain.g, 40);
    EXPECT_NEAR(tinted.r, plain.r, 2);
    EXPECT_NEAR(tinted.g, plain.g / 2, 2);
    EXPECT_NEAR(tinted.b, plain.b / 2, 2);

    // The image shows the coin's picture (not the white background) at its centre.
    EXPECT_NE(At(320, 770), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(320, 850), (Color32{255, 255, 255, 255}));

    // Black at half alpha over white.
    const Color32 shade = At(320, 200);
    EXPECT_NEAR(shade.r, 128, 2);
    EXPECT_NEAR(shade.g, 128, 2);
    EXPECT_EQ(At(320, 50), (Color32{255, 255, 255, 255}));
}

TEST_F(CanvasShot, MasksClipAndScaledCanvasesStaySharp) {
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2);   // canvas units twice the size: 320 x 568 of them
    auto* frame = Box("Frame", root, {10, 10, 100, 100});
    frame->GetGameObject()->AddComponent<RectMask2D>();
    Plain("Wide", frame, {-50, 0, 300, 50}, Color::Red);
    auto* label = Box("Label", root, {10, 300, 300, 40})->GetGameObject()->AddComponent<Text>();
    label->SetText("あ");
    label->SetFontSize(20);
    h.Step(2);
    const DrawList& frameList = Graphics::LastFrame();
    ASSERT_FALSE(frameList.Empty());
    EXPECT_EQ(At(100, 40), (Color32{255, 0, 0, 255}));   // inside the mask (screen 20..220)
    EXPECT_EQ(At(10, 40), (Color32{0, 0, 0, 255}));      // clipped left of it
    EXPECT_EQ(At(300, 40), (Color32{0, 0, 0, 255}));     // and right of it
    // The text item is rendered at the screen's pixel size: 40 px glyph lines.
    for (const DrawItem& item : frameList.Items())
        if (item.kind == DrawKind::Text) {
            EXPECT_FLOAT_EQ(item.transform.PixelScale(), 2);
        }
    Fonts::ClearCache();
    h.Step();
    EXPECT_NE(Fonts::RenderLine("あ", 40), nullptr);
    EXPECT_EQ(Fonts::CachedLines(), 1u);   // the frame drew only the 40 px line
}

}  // namespace RenderTest

#include "engine/anim/character_text_animation.h"

namespace RenderTest {

TEST_F(CanvasShot, CaptionCharactersDrawWithTheirOwnAlphaAndScale) {
    auto* caption = Box("Caption", root, {100, 500, 400, 80})->GetGameObject();
    auto* text = caption->AddComponent<Text>();
    text->SetText("<color=#ff0000>ク</color>リア");
    text->SetFontSize(40);
    auto* anim = caption->AddComponent<CharacterTextAnimation>();
    anim->characterDelay = 0.2f;
    anim->characterDuration = 0.2f;
    anim->Play();
    h.Step(18);  // 0.3 s: the first character is in, the second half way, the third not started
    std::vector<const DrawItem*> chars;
    for (const DrawItem& item : Graphics::LastFrame().Items())
        if (item.kind == DrawKind::Text) chars.push_back(&item);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0]->text.text, "ク");
    EXPECT_EQ(chars[1]->text.text, "リ");
    EXPECT_FLOAT_EQ(chars[0]->color.a, 1.0f);
    EXPECT_GT(chars[0]->color.r, 0.9f);              // the tag's colour kept
    EXPECT_LT(chars[1]->color.a, 1.0f);
    EXPECT_GT(chars[1]->transform.PixelScale(), 1.0f);  // still shrinking from its start scale
    auto texts = [] {
        std::vector<std::string> out;
        for (const DrawItem& item : Graphics::LastFrame().Items())
            if (item.kind == DrawKind::Text) out.push_back(item.text.text);
        return out;
    };
    h.Step(30);
    EXPECT_EQ(texts(), (std::vector<std::string>{"ク", "リ", "ア"}));
    // Switched off half way: the text is drawn whole again, in its runs.
    anim->Play();
    h.Step(3);
    anim->SetEnabled(false);
    h.Step();
    EXPECT_EQ(texts(), (std::vector<std::string>{"ク", "リア"}));
}

TEST_F(CanvasShot, ARawImageBeyondItsTextureShowsTheEdgeTexels) {
    // A spotlight: 30 x 30, dark with a clear 10 x 10 centre.
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 30;
    texture->path = "spot";
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool clear = x >= 10 && x < 20 && y >= 10 && y < 20;
            texture->rgba.insert(texture->rgba.end(), {0, 0, 0, static_cast<std::uint8_t>(clear ? 0 : 220)});
        }
    Plain("Background", root, {0, 0, 640, 1136}, Color::White);
    auto* mask = Box("Mask", root, {0, 0, 640, 1136})->GetGameObject()->AddComponent<RawImage>();
    mask->SetTexture(texture);
    mask->SetUvRect({-0.5f, -0.5f, 2, 2});   // the texture covers the middle half of each side
    h.Step();
    ::Testing::TempDir dir;
    const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");
    ASSERT_TRUE(SavePng(target->Image(), (keep ? std::filesystem::path(keep) : dir.Path()) / "spotlight.png"));

    // The clear centre lands at x 267..373, y 473..663.
    for (Vector2 p : {Vector2{320, 568}, Vector2{280, 490}, Vector2{360, 650}}) {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
        EXPECT_GT(At(p.x, p.y).r, 250);
    }
    // Dark on the texture's border and everywhere beyond it.
    for (Vector2 p : {Vector2{200, 568}, Vector2{320, 400}, Vector2{5, 5}, Vector2{635, 1130}, Vector2{320, 1100},
                      Vector2{600, 568}, Vector2{250, 568}, Vector2{320, 680}}) {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
        EXPECT_LT(At(p.x, p.y).r, 50);
    }
}

}  // namespace RenderTest
