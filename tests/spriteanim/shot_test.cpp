// Animation frames as the player sees them: a mirrored arrow points the
// other way, and a hit frame shows by its hue.
#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "tests/spriteanim/spriteanim_fixture.h"
#include "tests/support/offscreen_shot.h"

namespace SpriteAnimTest {

using namespace Engine;

namespace {

const Color kBackground{0.2f, 0.2f, 0.2f, 1};

bool Ink(Color32 c) { return std::abs(c.r - 51) + std::abs(c.g - 51) + std::abs(c.b - 51) > 60; }

// An orthographic camera at 100 pixels per unit over a dark background.
void Camera100() {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.68f;
    camera->backgroundColor = kBackground;
}

int ColumnInk(const Texture& image, int x) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) n += Ink(PixelAt(image, x, y));
    return n;
}

// Degrees 0..360 of a colour's hue.
float Hue(float r, float g, float b) {
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    if (d <= 0) return 0;
    float h = mx == r ? std::fmod((g - b) / d, 6.0f) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

}  // namespace

TEST_F(SpriteAnimFixture, AMirroredArrowFramePointsLeft) {
    Camera100();
    ::Testing::Offscreen screen;
    SpriteAnimation* animation = Animation();
    animation->SetScale(2);   // 128 pixels on the screen
    for (bool flip : {false, true}) {
        const std::string key = flip ? "arrowL" : "arrowR";
        animation->SetAnimation(key, std::make_shared<Model>(key, 0.1f, PlayType::Loop, flip, false, std::vector<std::string>{"arrow_0"}));
        animation->Play(key, 1, false);
        h.Step();
        screen.Keep(flip ? "arrow_flipped.png" : "arrow.png");
        const ::Testing::InkBox box = ::Testing::FindInk(screen.Image(), Ink);
        ASSERT_FALSE(box.Empty());
        EXPECT_NEAR(box.Height(), 72, 4);   // the head, 36 sprite pixels
        // The shaft's end is a tall edge, the point a short one.
        const int left = ColumnInk(screen.Image(), box.x0 + 2), right = ColumnInk(screen.Image(), box.x1 - 2);
        if (flip) {
            EXPECT_LT(left, 8) << "points left";
            EXPECT_GT(right, 20);
        } else {
            EXPECT_GT(left, 20) << "points right";
            EXPECT_LT(right, 8);
        }
    }
}

TEST_F(SpriteAnimFixture, EachHitFrameShowsItsOwnHue) {
    Camera100();
    ::Testing::Offscreen screen;
    SpriteAnimation* animation = Animation();
    animation->SetScale(2);
    animation->SetAnimation("hit", Frames(PlayType::Loop, 8));
    animation->Play("hit", 1, false);
    for (int frame = 0; frame < 8; ++frame) {
        h.Step();
        if (frame == 3) screen.Keep("hit_3.png");
        double r = 0, g = 0, b = 0;
        int n = 0;
        const Texture& image = screen.Image();
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (const Color32 c = PixelAt(image, x, y); Ink(c)) {
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++n;
                }
        ASSERT_GT(n, 0) << frame;
        // One hue per frame, 45 degrees apart: hit_3 is green (135).
        const float hue = Hue(static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n));
        const float expected = 45.0f * static_cast<float>(frame);
        EXPECT_LT(std::min(std::fabs(hue - expected), 360 - std::fabs(hue - expected)), 10) << "hit_" << frame << " hue " << hue;
        animation->OnUpdate(0.1f);
    }
}

}  // namespace SpriteAnimTest
