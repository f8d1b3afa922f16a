// A scenario screen drawn offscreen: a sprite background, the spotlight on a
// rectangle in the lower half with its arrow above it, and one object in the
// spot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "Client/Framework/Observers/MaskObserver.h"
#include "engine/core/file_io.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"
#include "tests/resources/resource_folder.h"
#include "tests/script/script_fixture.h"
#include "tests/support/temp_dir.h"

namespace ScriptTest {

// All three colours have a green of at least 120, so a sample with green below 90 cannot be any of
// them undimmed.
constexpr Engine::Color32 kSky{150, 200, 250, 255};
constexpr Engine::Color32 kGrass{120, 200, 110, 255};
constexpr Engine::Color32 kArrow{250, 120, 40, 255};

// An RGBA texture filled by paint(x, y), y from the top.
template <class Paint>
Engine::Texture Picture(int width, int height, Paint paint) {
    // The pixels are appended row by row from the top, four bytes each, so pixel x, y starts at
    // byte (y * width + x) * 4. Swapping the two loops would turn the picture on its side.
    Engine::Texture t;
    t.width = width;
    t.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Engine::Color32 c = paint(x, y);
            t.rgba.insert(t.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return t;
}

// A sheet of one sprite covering the whole image, named after the file.
void WriteOneSpriteSheet(const ResourcesTest::ResourceFolder& folder, const std::string& path, const Engine::Texture& image) {
    // The last part of the path names both the image file and its sprite:
    // Sprites/Scenarios/Bgs/park gives park.png and a sprite called park.
    const std::string name = std::filesystem::path(path).filename().string();
    Testing::TempDir scratch;
    // SavePng writes to a file, so the image goes through a scratch folder to get its bytes. A
    // failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(Engine::SavePng(image, scratch / "image.png"));
    folder.Write(path + ".png", Engine::ReadFile(scratch / "image.png").value_or(""));
    folder.Write(path + ".json", R"({"image": ")" + name + R"(.png", "sprites": [{"name": ")" + name +
                                     R"(", "x": 0, "y": 0, "w": )" + std::to_string(image.width) + R"(, "h": )" +
                                     std::to_string(image.height) + "}]}");
}

// A full-screen layer has its anchors in the corners of the parent and no extra size, so it
// follows the parent's size. Otherwise the caller sets the size. Layers under one parent are drawn
// in the order they are made.
Engine::RectTransform* Layer(const char* name, Engine::Transform* parent, bool fullScreen) {
    auto* rt = Engine::GameObject::Create<Engine::RectTransform>(name, parent)->GetTransformAs<Engine::RectTransform>();
    if (fullScreen) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
    }
    return rt;
}

class ScenarioShot : public ScriptScene {};

// The scene is built by hand, the park sheet is preloaded by one label and shown by another, and
// single pixels of the drawn frame are then compared with the colours above.
TEST_F(ScenarioShot, TheSpotIsUndimmedAndTheRestDimmed) {
    ResourcesTest::ResourceFolder folder;
    const char* source = std::getenv("KANAGRID_SOURCE_DIR");
    const std::filesystem::path packaged = std::filesystem::path(source ? source : ".") / "Client/Resources/Sprites";
    // The packaged mask is copied in beside the generated park sheet, so the test draws with the
    // real mask image.
    for (const char* ext : {".png", ".json"})
        folder.Write(std::string("Sprites/SpotlightMask") + ext, Engine::ReadFile(packaged / (std::string("SpotlightMask") + ext)).value_or(""));
    // The top 40 of the 64 rows are sky and the lower 24 grass. The spot in the lower half
    // therefore shows grass, and samples higher up show sky.
    WriteOneSpriteSheet(folder, "Sprites/Scenarios/Bgs/park", Picture(32, 64, [](int, int y) { return y < 40 ? kSky : kGrass; }));
    // A plain white square of 100 by 100, so that any dimming over it shows. It is smaller than
    // the 320 by 160 spot, which leaves bare grass to sample on both sides.
    Engine::Templates::Register("Scenario/Cat", [](Engine::Transform* parent) {
        Engine::GameObject* cat = Engine::GameObject::Create<Engine::RectTransform>("Cat", parent);
        cat->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({100, 100});
        cat->AddComponent<Engine::Image>()->SetColor(Engine::Color{1, 1, 1, 1});
        return cat;
    });

    auto offscreen = std::make_unique<Engine::OffscreenBackend>();
    // The backend is handed over to Graphics below; this plain pointer keeps access to its image
    // and is valid only until the backend is replaced at the end of the test.
    Engine::OffscreenBackend* target = offscreen.get();
    Engine::Graphics::SetBackend(std::move(offscreen));
    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Engine::Camera>()->backgroundColor = Engine::Color::Black;

    // Back to front: sprite background, plain background, objects, mask, arrow.
    Engine::GameObject* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    Engine::Transform* screen = canvas->GetTransform();
    auto* sheet = Layer("SheetBg", screen, true)->GetGameObject()->AddComponent<Engine::Image>();
    auto* plain = Layer("Bg", screen, true)->GetGameObject();
    // This white layer lies in front of the sheet, so while it is active it covers the park
    // picture. The script can show the sheet only once this layer is hidden.
    plain->AddComponent<Engine::Image>()->SetColor(Engine::Color::White);
    Engine::RectTransform* objects = Layer("Objects", screen, true);
    Engine::RectTransform* maskRect = Layer("Mask", screen, false);
    maskRect->SetSizeDelta({Client::Framework::Observerss::MaskObserver::ScreenAllSize,
                            Client::Framework::Observerss::MaskObserver::ScreenAllSize});
    auto* raw = maskRect->GetGameObject()->AddComponent<Engine::RawImage>();
    // A RawImage draws a whole texture, so the texture is taken from the first sprite of the
    // sheet. The sheet must be in the folder by now, since the result is used without a check.
    raw->SetTexture((*Engine::Resources::LoadSprites("Sprites/SpotlightMask"))[0]->texture);
    raw->SetRaycastTarget(false);
    auto* mask = maskRect->GetGameObject()->AddComponent<Client::Framework::Observerss::MaskObserver>();
    // The mask and the arrow both start inactive, so seeing them in the picture shows that the
    // rows of the Show label turned them on.
    maskRect->GetGameObject()->SetActive(false);
    Engine::RectTransform* arrow = Layer("Arrow", screen, false);
    arrow->SetSizeDelta({48, 48});
    // A triangle pointing down (at the spot below it while unflipped).
    auto pointer = std::make_shared<Engine::Sprite>();
    pointer->name = "arrow";
    pointer->texture = std::make_shared<Engine::Texture>(Picture(16, 16, [](int x, int y) {
        // The top row passes for all 16 columns, since |2x - 15| is at most 15. Row 14 allows only
        // 1, which leaves columns 7 and 8, and row 15 allows 0, which the odd number 2x - 15 never
        // meets, so it stays clear.
        return std::abs(2 * x - 15) <= 15 - y ? kArrow : Engine::Color32{0, 0, 0, 0};
    }));
    pointer->rect = Engine::Rect{0, 0, 16, 16};
    arrow->GetGameObject()->AddComponent<Engine::Image>()->SetSprite(pointer);
    arrow->GetGameObject()->SetActive(false);

    // The rows between ResourcePreLoad and its End name what to load; the Show label then uses the
    // same background and template. The cat stands at -240, the middle of the clear rectangle,
    // while the mask row itself says -256.
    Load({{"Label", "Preload"}, {"ResourcePreLoad"}, {"CreateBg", "park", "Sprites/Scenarios/Bgs/"},
          {"CreateObject", "cat", "Scenario/Cat"}, {"End"},
          {"Label", "Show"}, {"CreateBg", "park", "Sprites/Scenarios/Bgs/"}, {"CreateMaskBg", "", "", "0", "-256", "320", "160"},
          {"CreateObject", "cat", "Scenario/Cat", "0", "-240", "0", "0.01"}, {"StayEnd"}});
    // Load creates the container, so the layers can be handed over only after it. They must be set
    // before InitializeGame, which already works on bgObject.
    container->objectRoot = objects;
    container->arrowObject = arrow;
    container->bgObject = plain;
    container->sheetBg = sheet;
    container->maskObserver = mask;
    engine->InitializeGame();   // hides the plain background
    Play("Preload");
    // Preloading may take some frames. The loop gives it at most ten, so a preload that never ends
    // fails the check below and does not hang the test.
    for (int i = 0; i < 10 && ended == 0; ++i) h.Step();
    ASSERT_EQ(ended, 1);
    Play("Show");
    // No frame is stepped between Play and this check: with everything preloaded, Show has to run
    // through to StayEnd within the call.
    ASSERT_EQ(ended, 2);
    // One more frame draws what the script has set up; before it the image still shows the earlier
    // state.
    h.Step();

    Testing::TempDir dir;
    // With KANAGRID_SCREENSHOT_DIR set the picture is kept there for a person to look at;
    // otherwise it goes into the temporary folder.
    const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");
    ASSERT_TRUE(Engine::SavePng(target->Image(), (keep ? std::filesystem::path(keep) : dir.Path()) / "scenario_spotlight.png"));
    // The image counts its rows from the top and the layout counts from the bottom, so y = 0
    // becomes row height - 1.
    auto at = [&](int x, int y) {   // y from the bottom
        const auto& image = target->Image();
        return Engine::PixelAt(image, x, image.height - 1 - y);
    };
    // The clear rectangle: 320 x 160 about (320, 568 - 15/16 of 256).
    const int spotX = 320, spotY = 568 - 240;
    // 110 to the right of the middle lies inside the spot, which reaches 160 to each side, and
    // outside the cat, which reaches 50.
    const Engine::Color32 inSpot = at(spotX + 110, spotY);
    EXPECT_NEAR(inSpot.g, kGrass.g, 8);
    EXPECT_NEAR(inSpot.r, kGrass.r, 8);
    const Engine::Color32 cat = at(spotX, spotY);
    // Red and blue both above 240 fit only the undimmed white cat; grass, sky and arrow each have
    // at least one of the two lower.
    EXPECT_GT(cat.r, 240);
    EXPECT_GT(cat.b, 240);
    // Two points lie close to the spot: 230 to the right is 70 past its edge, and 120 below the
    // middle is 40 past its lower edge. The other two, near the top and in a corner, show that the
    // mask reaches the whole screen.
    for (Engine::Vector2 p : {Engine::Vector2{spotX + 230.0f, static_cast<float>(spotY)}, Engine::Vector2{320, 1000},
                              Engine::Vector2{10, 10}, Engine::Vector2{spotX + 0.0f, spotY - 120.0f}}) {
        const Engine::Color32 dim = at(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_LT(dim.g, 90) << p.x << ", " << p.y;
    }
    // The arrow one height above the spot, drawn over the mask.
    const Engine::Color32 tip = at(320, 568 - 256 + 160 + 4);
    EXPECT_NEAR(tip.r, kArrow.r, 8);
    EXPECT_NEAR(tip.g, kArrow.g, 8);
    // By the same count this point is column 14 of row 14, clear in the triangle as drawn. Flipped
    // upside down it would be arrow coloured with a green of 120, so this check also tells which
    // way the arrow points.
    EXPECT_LT(at(320 + 20, 568 - 256 + 160 - 20).g, 90);   // beside the tip: the dimmed sky
    // The graphics backend is shared by the process, so it is removed here; target must not be
    // used after this line.
    Engine::Graphics::SetBackend(nullptr);
}

}  // namespace ScriptTest
