// The counter bar drawn offscreen: the black part from the left end, the
// white part from the right end, the red clear marker and the numbers.

#include "Client/Game/Containers/UI/CounterGaugeContainer.h"
#include "engine/render/fonts.h"
#include "tests/oldwidgets/widgets_fixture.h"
#include "tests/support/widget_shot.h"

namespace OldWidgetsTest {
namespace {

class CounterBarShot : public Testing::WidgetShot<WidgetsFixture> {};

TEST_F(CounterBarShot, BlackFromTheLeftWhiteFromTheRightAndTheRedMarker) {
    ASSERT_TRUE(Engine::Fonts::Available());
    auto* gauge = Make<Client::Game::Containers::UI::CounterGaugeContainer>(Client::Scenes::kCounterGaugeTemplate);
    ASSERT_TRUE(gauge);
    gauge->SetTotalCount(10);
    gauge->SetBlack(3);
    gauge->SetWhite(5);
    gauge->SetClearCount(7);
    h.Step(2);
    shot->Keep("counter_bar.png");
    const Engine::Rect bar = gauge->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    auto at = [&](float fraction) {
        return Testing::ScreenPixel(shot->Image(), {bar.xMin() + bar.width * fraction, bar.center().y});
    };
    auto dark = [](Engine::Color32 c) { return c.r < 70 && c.g < 70 && c.b < 80; };
    auto white = [](Engine::Color32 c) { return c.r > 240 && c.g > 240 && c.b > 245; };   // the paper is 250, 246, 238
    auto red = [](Engine::Color32 c) { return c.r > 180 && c.g < 90 && c.b < 90; };
    EXPECT_TRUE(dark(at(0.1f)));            // black: 0 .. 0.3
    EXPECT_TRUE(dark(at(0.25f)));
    EXPECT_FALSE(dark(at(0.4f)));           // nothing between 0.3 and 0.5
    EXPECT_FALSE(white(at(0.4f)));
    EXPECT_TRUE(white(at(0.6f)));           // white: 0.5 .. 1 (its number sits near 0.55)
    EXPECT_TRUE(white(at(0.9f)));
    EXPECT_TRUE(red(at(0.7f)));             // the marker at 7 of 10
    // The black bar's number is drawn in white inside it, near its end.
    const int inkInBlack = Testing::CountPixels(shot->Image(), {bar.xMin() + bar.width * 0.12f, bar.yMin(), bar.width * 0.17f, bar.height}, white);
    EXPECT_GT(inkInBlack, 4);
}

}  // namespace
}  // namespace OldWidgetsTest
