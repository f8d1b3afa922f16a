// The collection dialog drawn offscreen with the real font: the three looks
// of its buttons and the lit frame of the skin in use.

#include "engine/render/fonts.h"
#include "tests/collection/collection_fixture.h"
#include "tests/support/widget_shot.h"

namespace CollectionTest {
namespace {

class CollectionShot : public Testing::WidgetShot<CollectionFixture> {
protected:
    Engine::Color32 At(Engine::Vector2 p) const { return Testing::ScreenPixel(shot->Image(), p); }
    static Engine::Rect RectOf(const Engine::Component* c) {
        return c->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    }
    static bool Orange(Engine::Color32 c) { return c.r > 220 && c.g > 120 && c.g < 200 && c.b < 90; }

};

TEST_F(CollectionShot, ThreeLooksAndOneLitFrame) {
    ASSERT_TRUE(Engine::Fonts::Available());
    Open();
    h.Step(2);
    shot->Keep("collection_dialog.png");
    ASSERT_EQ(shot->Image().width, 640);

    // Skin 1 is in use: its frame is lit all round; skin 2's is not.
    auto orangeBelow = [this](int id) {
        const Engine::Rect r = RectOf(Cube(id));
        return Testing::CountPixels(shot->Image(), {r.xMin() - 6, r.yMin() - 6, r.width + 12, 8}, Orange);
    };
    EXPECT_GT(orangeBelow(1), 60);
    EXPECT_EQ(orangeBelow(2), 0);
    // The plates: 222 grey for bought and affordable, 128 for the one out of reach.
    auto plate = [this](int id) { return At({RectOf(Cube(id)).xMin() + 14, RectOf(Cube(id)).center().y}); };
    EXPECT_NEAR(plate(1).r, 222, 14);
    EXPECT_NEAR(plate(2).r, 222, 14);
    EXPECT_NEAR(plate(4).r, 128, 14);
    // The price icon: black on skin 2, grey on skin 4, gone from skin 1.
    auto icon = [this](int id) { return At(Cube(id)->costImage->GetRectTransform()->ScreenRect().center()); };
    EXPECT_LT(icon(2).r, 40);
    EXPECT_NEAR(icon(4).r, 64, 20);
    EXPECT_NEAR(icon(1).r, 222, 14);
    // The picture of the skin out of reach is darker than the same sheet's affordable one would be.
    const Engine::Color32 picture4 = At(Cube(4)->itemImage->GetRectTransform()->ScreenRect().center());
    const Engine::Color32 picture2 = At(Cube(2)->itemImage->GetRectTransform()->ScreenRect().center());
    EXPECT_LT(picture4.r + picture4.g + picture4.b, (picture2.r + picture2.g + picture2.b) * 3 / 4);
}

}  // namespace
}  // namespace CollectionTest
