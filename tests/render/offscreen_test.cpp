/*
 * Checks 2D rendering from draw list to pixels. Most tests record a few items in a DrawList, turn
 * it into a Texture with RenderOffscreen and read single pixels with PixelAt, at points where the
 * expected colour can be worked out by hand. The font tests check measuring, wrapping and the line
 * texture cache directly. The screenshot test instead steps a harness and captures the frame it
 * produced, so it touches global Graphics state.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/backends.h"
#include "engine/render/fonts.h"
#include "engine/render/graphics.h"
#include "engine/render/screen_capture.h"
#include "engine/testing/harness.h"
#include "tests/support/temp_dir.h"

using namespace Engine;

namespace {

// Builds an opaque or translucent image of four solid quadrants: a at top left and bottom right, b
// in the other two.
std::shared_ptr<Texture> Checker(int w, int h, Color32 a, Color32 b) {
    auto t = std::make_shared<Texture>(Texture{w, h, "checker", {}});
    t->rgba.resize(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Comparing the two half tests picks the diagonal. In an 8x8 image (1,1) gives true ==
            // true, so a; (6,1) gives false == true, so b; (6,6) gives false == false, so a.
            const Color32 c = (x < w / 2) == (y < h / 2) ? a : b;
            std::uint8_t* p = &t->rgba[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    return t;
}

TEST(Offscreen, PlainQuadsBlendSourceOver) {
    DrawList list(64, 32);
    list.SetBackground(Color::White);
    list.AddRect({0, 0, 32, 32}, Affine2D::Identity(), Color::Red);
    // Spans x 16 to 48, so it lies half on the red and half on the white. At alpha 0.5 red and
    // blue both become 127.5 over red; over white, blue stays 255 while red falls to 127.5. The
    // tolerances allow rounding either way.
    list.AddRect({16, 0, 32, 32}, Affine2D::Identity(), Color{0, 0, 1, 0.5f});
    const Texture img = RenderOffscreen(list);
    ASSERT_EQ(img.width, 64);
    EXPECT_EQ(PixelAt(img, 4, 4), (Color32{255, 0, 0, 255}));
    const Color32 mixed = PixelAt(img, 20, 4);   // half blue over red
    EXPECT_NEAR(mixed.r, 127, 2);
    EXPECT_NEAR(mixed.b, 127, 2);
    const Color32 overWhite = PixelAt(img, 40, 4);
    EXPECT_NEAR(overWhite.r, 127, 2);
    EXPECT_NEAR(overWhite.b, 255, 1);
    EXPECT_EQ(PixelAt(img, 60, 4), (Color32{255, 255, 255, 255}));
}

TEST(Offscreen, TexturedQuadsSampleTheSourceAndTint) {
    auto tex = Checker(8, 8, {255, 255, 255, 255}, {0, 0, 0, 255});
    DrawList list(40, 40);
    // The top-left quarter of the image stretched over 20x20, tinted green.
    list.AddTexture({0, 0, 20, 20}, Affine2D::Translate({10, 10}), tex, {0, 0, 4, 4}, Color::Green);
    const Texture img = RenderOffscreen(list);
    // This is 5 px into a quad that maps 20 px to 4 texels, so it samples near texel 1, well
    // inside the white quadrant; white times the green tint is pure green.
    EXPECT_EQ(PixelAt(img, 15, 15), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(img, 5, 5), (Color32{0, 0, 0, 255}));      // background
    EXPECT_EQ(PixelAt(img, 35, 35), (Color32{0, 0, 0, 255}));
}

TEST(Offscreen, RotatedQuadCoversItsCentreOnly) {
    DrawList list(100, 100);
    // A 40x40 square around the centre, turned 45 degrees.
    const Affine2D place = Affine2D::Translate({50, 50}) * Affine2D::Rotate(45);
    // The rectangle is centred on the origin, so the rotation turns it about its own middle before
    // the translation moves it. Its tips lie 20 * sqrt(2), about 28.3 px, from the centre: y 24 is
    // inside the top tip at 21.7, while (32,32) has |dx| + |dy| = 36 and falls outside.
    list.AddRect({-20, -20, 40, 40}, place, Color::White);
    const Texture img = RenderOffscreen(list);
    EXPECT_EQ(PixelAt(img, 50, 50).r, 255);
    EXPECT_EQ(PixelAt(img, 50, 24).r, 255);    // a tip, inside the diamond
    EXPECT_EQ(PixelAt(img, 32, 32).r, 0);      // the square's corner, now outside
}

TEST(Offscreen, ClipRectanglesCutItems) {
    DrawList list(50, 50);
    list.PushClip({10, 10, 10, 10});
    list.AddRect({0, 0, 50, 50}, Affine2D::Identity(), Color::White);
    // Popped before rendering, so the item must keep the clip that was active when it was added.
    list.PopClip();
    const Texture img = RenderOffscreen(list);
    EXPECT_EQ(PixelAt(img, 15, 15).r, 255);
    EXPECT_EQ(PixelAt(img, 25, 15).r, 0);
    EXPECT_EQ(PixelAt(img, 5, 5).r, 0);
}

TEST(Offscreen, SlicedSpriteKeepsItsCorners) {
    // 12x12 image: a 4 px red frame around a blue centre.
    auto tex = std::make_shared<Texture>(Texture{12, 12, "frame", {}});
    tex->rgba.resize(12 * 12 * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool edge = x < 4 || y < 4 || x >= 8 || y >= 8;
            std::uint8_t* p = &tex->rgba[static_cast<std::size_t>((y * 12 + x) * 4)];
            p[0] = edge ? 255 : 0; p[1] = 0; p[2] = edge ? 0 : 255; p[3] = 255;
        }
    Sprite sprite{"frame", tex, {0, 0, 12, 12}, {4, 4, 4, 4}, {0.5f, 0.5f}, 100};
    DrawList list(60, 60);
    // Slicing gives four corners, four edges and a centre, hence nine items. A plain stretch would
    // scale the frame fivefold to 20 px, and the pixel at x 6 would be red instead of blue.
    list.AddSprite({0, 0, 60, 60}, Affine2D::Identity(), sprite, Color::White, true);
    EXPECT_EQ(list.Items().size(), 9u);
    const Texture img = RenderOffscreen(list);
    EXPECT_EQ(PixelAt(img, 2, 30), (Color32{255, 0, 0, 255}));    // left edge stays 4 px
    EXPECT_EQ(PixelAt(img, 6, 30), (Color32{0, 0, 255, 255}));    // centre starts after it
    EXPECT_EQ(PixelAt(img, 57, 57), (Color32{255, 0, 0, 255}));
}

TEST(Offscreen, SavesAndNamesFailures) {
    DrawList list(8, 8);
    list.AddRect({0, 0, 8, 8}, Affine2D::Identity(), Color::Red);
    ::Testing::TempDir dir;
    EXPECT_TRUE(SavePng(RenderOffscreen(list), dir / "shot.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.tmp"));
    // Starts capturing after the successful save, so the count of two covers just the failures
    // below: an image with no pixels and a target folder that does not exist.
    LogCapture cap;
    EXPECT_FALSE(SavePng(Texture{0, 0, "", {}}, dir / "empty.png"));
    EXPECT_FALSE(SavePng(RenderOffscreen(list), dir / "missing" / "shot.png"));
    EXPECT_EQ(cap.Count("Render:"), 2);
}

TEST(Fonts, FindsAJapaneseFaceWithKana) {
    // Stops here when no font is available, since the checks below need real glyph measurements.
    ASSERT_TRUE(Fonts::Available());
    EXPECT_TRUE(Fonts::HasGlyphs("あいうえおアイウエオーゃ漢字"));
    EXPECT_GT(Fonts::TextWidth("あい", 32), Fonts::TextWidth("あ", 32));
    EXPECT_GT(Fonts::LineHeight(32), 30.0f);
}

TEST(Fonts, WrapsAtSpacesAndInsideUnspacedJapanese) {
    const float em = Fonts::TextWidth("あ", 20);
    TextBlock run;
    run.fontSize = 20;
    run.wrap = true;
    run.text = "あいうえお";
    // Three kana take 3 em and a fourth would need 4, so a 3.5 em limit breaks after the third,
    // although there is no space.
    WrappedText l = Fonts::Layout(run, em * 3.5f);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].text, "あいう");
    EXPECT_EQ(l.lines[1].text, "えお");

    run.text = "ab cd ef";
    // The extra pixel keeps "ab cd" from failing to fit through rounding. The space at the break
    // belongs to neither line.
    l = Fonts::Layout(run, Fonts::TextWidth("ab cd", 20) + 1);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].text, "ab cd");
    EXPECT_EQ(l.lines[1].text, "ef");

    run.wrap = false;
    run.text = "one\ntwo";
    // With wrapping off, even a width of 1 must not split the words; the newline alone makes two
    // lines.
    l = Fonts::Layout(run, 1);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_FLOAT_EQ(l.height, 2 * l.lineHeight);
}

TEST(Fonts, LineTexturesAreCachedByTextSizeAndStyle) {
    // The cache is shared between tests, so it has to be empty for the count of two below to hold.
    Fonts::ClearCache();
    auto a = Fonts::RenderLine("かな", 24);
    auto b = Fonts::RenderLine("かな", 24);
    auto c = Fonts::RenderLine("かな", 24, FontStyle::Bold);
    ASSERT_TRUE(a);
    // Compares pointers, not pixels: the second request must return the cached texture itself.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(Fonts::CachedLines(), 2u);
    EXPECT_EQ(a->width, static_cast<int>(Fonts::TextWidth("かな", 24)));
    EXPECT_FALSE(Fonts::RenderLine("", 24));
}

TEST(Offscreen, TextDrawsGlyphPixelsInsideItsRectangle) {
    DrawList list(200, 60);
    TextBlock run;
    run.text = "かな";
    run.fontSize = 40;
    run.alignment = TextAnchor::MiddleCenter;
    list.AddText({0, 0, 200, 60}, Affine2D::Identity(), run, Color::White);
    const Texture img = RenderOffscreen(list);
    int lit = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            // Skips faint antialiased edge pixels, so just strongly lit ones are counted.
            if (PixelAt(img, x, y).r < 128) continue;
            // Two 40 px kana are about 80 px wide, centred at x 60 to 140; the band leaves 5 px of
            // slack on each side.
            const bool inText = x >= 55 && x < 145;
            (inText ? lit : outside) += 1;
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(outside, 0);
}



TEST(Offscreen, MeshesDrawTrianglesWithVertexColours) {
    DrawList list(40, 40);
    std::vector<DrawVertex> v = {{{0, 0}, {0, 0}, Color::Red}, {{40, 0}, {1, 0}, Color::Red},
                                 {{40, 40}, {1, 1}, Color::Red}, {{0, 40}, {0, 1}, Color::Red}};
    list.AddMesh(v, {0, 1, 2}, nullptr, Color::White);         // the upper-right half
    list.AddMesh(v, {0, 2, 7}, nullptr, Color::White);         // a bad index: dropped
    // The mesh with index 7, past its four vertices, is rejected whole when added, so it never
    // becomes an item.
    ASSERT_EQ(list.Items().size(), 1u);
    const Texture img = RenderOffscreen(list);
    EXPECT_EQ(PixelAt(img, 35, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(img, 5, 35), (Color32{0, 0, 0, 255}));
}

}  // namespace


namespace {

TEST(ScreenCapture, WritesTheLastFrameAsAPng) {
    Engine::Testing::Harness h;
    Graphics::SetBackend(std::make_unique<NullRenderBackend>());   // the window's stand-in
    Graphics::SetBackgroundColor(Color{0, 0.5f, 1, 1});
    // Capturing reads the last frame, so the backend and background must be set before this step
    // draws one.
    h.Step();
    ::Testing::TempDir dir;
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(dir / "capture.png"));
    const Texture img = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(img.width, Screen::Width());
    EXPECT_EQ(img.height, Screen::Height());
    // Green 0.5 * 255 is 127.5, which must round up to 128.
    EXPECT_EQ(PixelAt(img, 10, 10), (Color32{0, 128, 255, 255}));
    // Graphics settings are global, so black and no backend are left behind for later tests.
    Graphics::SetBackgroundColor(Color::Black);
    Graphics::SetBackend(nullptr);
}

}  // namespace
