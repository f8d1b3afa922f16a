// The debug menu as a player sees it: offscreen frames with the real font,
// read by pixels.
#ifdef KANAGRID_DEBUG

#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/ui/font_metrics.h"
#include "tests/debugmenu/debug_menu_fixture.h"
#include "tests/support/offscreen_shot.h"

namespace DebugMenuTest {
namespace {

using Engine::Color32;
using Engine::GuiElementType;
using Engine::Rect;

constexpr Engine::Color kPaper{0.98f, 0.965f, 0.933f, 1};

bool Light(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Dark(Color32 c) { return c.r < 120 && c.g < 120 && c.b < 120; }

// GUI rectangles are y down, as the image's rows.
int CountIn(const Engine::Texture& image, const Rect& r, bool (*test)(Color32)) {
    int n = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) n += test(Engine::PixelAt(image, x, y)) ? 1 : 0;
    return n;
}

class MenuShot : public MenuFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Engine::Fonts::Available());
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        auto* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>()->backgroundColor = kPaper;
    }
    ::Testing::Offscreen shot;
};

TEST_F(MenuShot, ClosedTheStatisticsBoxHasTextInkAtTheTopLeftAndTheRestIsTheGame) {
    MakeMenu();
    h.Step(40);   // past the first sample
    shot.Keep("debugmenu_closed.png");
    const auto& image = shot.Image();
    const Rect statistics{10, 10, 100, 40};
    EXPECT_GT(CountIn(image, statistics, Dark), 1500);   // the box's plate
    // The two lines of white text, one above the other.
    EXPECT_GT(CountIn(image, {10, 10, 100, 20}, Light), 40);
    EXPECT_GT(CountIn(image, {10, 30, 100, 20}, Light), 40);
    // Nothing else drawn: the open button is see-through.
    EXPECT_EQ(CountIn(image, {5, 52, 100, 3}, Dark), 0);
    EXPECT_EQ(CountIn(image, {120, 0, 520, 1136}, Dark), 0);
}

TEST_F(MenuShot, OpenTheBoxCoversTheScreenAndEveryButtonShowsItsLabel) {
    MakeMenu([](TestMenu& m) {
        m.DebugMenuBase::SetupDebugMenu();
        m.AddLabel("ゲームメイン");
        for (const char* name : {"ゲームクリア", "セーブキーリセット", "1000枚コイン追加", "リセット", "MasterReload"})
            m.AddButton(name, nullptr);
        m.AddInputField("ステージ番号", nullptr);
    });
    Open();
    shot.Keep("debugmenu_open.png");
    const auto& image = shot.Image();
    // The panel from 2 % to 98 % both ways; the paper shows around it.
    EXPECT_TRUE(Dark(Engine::PixelAt(image, 16, 26)));
    EXPECT_TRUE(Dark(Engine::PixelAt(image, 622, 1108)));
    EXPECT_TRUE(Dark(Engine::PixelAt(image, 320, 900)));
    EXPECT_FALSE(Dark(Engine::PixelAt(image, 8, 12)));
    EXPECT_FALSE(Dark(Engine::PixelAt(image, 632, 1130)));

    const auto buttons = Drawn(GuiElementType::Button);
    ASSERT_EQ(buttons.size(), 8u);
    for (const auto& b : buttons) EXPECT_GT(CountIn(image, b.rect, Light), 25) << b.text;
    // The labels' text on their black plates.
    for (const char* label : {"Common Menu", "ゲームメイン"}) {
        const auto drawn = Drawn(GuiElementType::Label, label);
        ASSERT_EQ(drawn.size(), 1u) << label;
        EXPECT_GT(CountIn(image, drawn[0].rect, Light), 25) << label;
    }
}

}  // namespace
}  // namespace DebugMenuTest

#endif  // KANAGRID_DEBUG
