// The spotlight mask drawn offscreen: the packaged mask texture on a raw
// image, placed by MaskObserver, over a white screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Client/Framework/Observers/MaskObserver.h"
#include "engine/core/engine.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_dir.h"

namespace ObserversTest {
namespace {

using Client::Framework::Observerss::MaskObserver;

TEST(SpotlightShot, TheMaskIsClearOverItsRectAndDarkEverywhereElse) {
    Engine::Testing::Harness h;
    auto offscreen = std::make_unique<Engine::OffscreenBackend>();
    // The plain pointer is taken before ownership moves to Graphics, as the test still has to read
    // the drawn image.
    Engine::OffscreenBackend* target = offscreen.get();
    Engine::Graphics::SetBackend(std::move(offscreen));
    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    // On a white screen the red channel alone tells the two areas apart: high where the mask lets
    // the background through, low where it darkens it.
    eye->AddComponent<Engine::Camera>()->backgroundColor = Engine::Color::White;

    const auto sprites = Engine::Resources::LoadSprites("Sprites/SpotlightMask");
    // An assertion, not an expectation, because the next lines read the first sprite.
    ASSERT_TRUE(sprites && sprites->size() == 1);
    ASSERT_EQ((*sprites)[0]->texture->width, 30);
    Engine::GameObject* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    auto* rt = Engine::GameObject::Create<Engine::RectTransform>("Spotlight", canvas->GetTransform())
                   ->GetTransformAs<Engine::RectTransform>();
    rt->SetSizeDelta({MaskObserver::ScreenAllSize, MaskObserver::ScreenAllSize});
    auto* raw = rt->GetGameObject()->AddComponent<Engine::RawImage>();
    raw->SetTexture((*sprites)[0]->texture);
    raw->SetRaycastTarget(false);
    auto* mask = rt->GetGameObject()->AddComponent<MaskObserver>();

    // Points are given with y upwards from the bottom, while image rows count from the top: in a
    // 1136 pixel high image, y 4 reads row 1131. The image is fetched at each call, so the latest
    // frame is read.
    auto at = [&](float x, float y) {
        const auto& image = target->Image();
        return Engine::PixelAt(image, static_cast<int>(x), image.height - 1 - static_cast<int>(y));
    };
    struct Case {
        const char* name;
        Engine::Rect spot;   // x, y from the screen's middle
    };
    const Case cases[] = {{"middle", {0, 0, 200, 200}}, {"up left", {-160, 320, 160, 120}}};
    for (const Case& c : cases) {
        mask->SetRect(c.spot);
        // The new rect reaches the image only when a frame is drawn.
        h.Step();
        ::Testing::TempDir dir;
        // With the variable set the pictures are kept in that folder; otherwise they go to a
        // temporary one made for each case.
        const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");
        ASSERT_TRUE(Engine::SavePng(target->Image(), (keep ? std::filesystem::path(keep) : dir.Path()) /
                                                         (std::string("spotlight_") + c.name + ".png")));
        // The clear square sits at the middle + 15/16 of the offset (the
        // mask's own formula), its size the spot's.
        const float cx = 320 + 0.9375f * c.spot.x, cy = 568 + 0.9375f * c.spot.y;
        // For "up left" the centre is (320 - 150, 568 + 300) = (170, 868) and the half sizes are
        // 80 and 60.
        const float hw = c.spot.width / 2, hh = c.spot.height / 2;
        // Nine points reach 0.6 of the way to the edges, which leaves soft edge pixels out of the
        // check.
        for (float fx : {-0.6f, 0.0f, 0.6f})
            for (float fy : {-0.6f, 0.0f, 0.6f}) EXPECT_GT(at(cx + fx * hw, cy + fy * hh).r, 235) << c.name;
        // Two points lie just outside the square, at 1.6 half sizes to its right and below it, and
        // three near corners of the screen. Together they catch a hole that is too large and a
        // mask that does not reach the edges.
        for (Engine::Vector2 p : {Engine::Vector2{cx + 1.6f * hw, cy}, Engine::Vector2{cx, cy - 1.6f * hh},
                                  Engine::Vector2{4, 4}, Engine::Vector2{636, 1132}, Engine::Vector2{4, 1132}})
            EXPECT_LT(at(p.x, p.y).r, 100) << c.name << " at " << p.x << ", " << p.y;
    }
    // Graphics owns the backend, so target must not be used from here on.
    Engine::Graphics::SetBackend(nullptr);
}

}  // namespace
}  // namespace ObserversTest
