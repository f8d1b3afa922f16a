/*
 * Checks the geometry and texture coordinates that Image and RawImage generate, without drawing
 * anything. Each test sizes an image, asks it for its mesh directly and compares vertex counts,
 * area, bounds or single vertices. The indexed checks depend on vertex order: a quad starts at its
 * bottom-left, with index 1 at the top-left and index 3 at the bottom-right.
 */
#include "tests/ui/ui_fixture.h"

namespace UITest {
namespace {

class ImageMesh : public UIFixture {
protected:
    Image* MakeImage(Vector2 size) {
        auto* rt = GameObject::Create<RectTransform>("Image", root)->GetTransformAs<RectTransform>();
        rt->SetSizeDelta(size);  // centred: local rect (-w/2, -h/2) to (w/2, h/2)
        return rt->GetGameObject()->AddComponent<Image>();
    }
    // The texture is 100 x 100, so one sprite pixel is 0.01 in texture coordinates. The texture
    // has no pixel data, as only its size matters for the mesh.
    static std::shared_ptr<Sprite> MakeSprite(Rect rect, Vector4 border = {}) {
        auto texture = std::make_shared<Texture>();
        texture->width = 100;
        texture->height = 100;
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->rect = rect;
        sprite->border = border;
        return sprite;
    }
    static UIMesh Mesh(const Graphic* g) {
        UIMesh m;
        g->PopulateMesh(m);
        return m;
    }
    static Rect Bounds(const UIMesh& m) {
        // The start values are inverted so that the first vertex replaces both. An empty mesh
        // would keep them and give a meaningless rect, so the zero fill below checks the vertex
        // list instead.
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const UIVertex& v : m.vertices) {
            lo = Vector2::Min(lo, v.position);
            hi = Vector2::Max(hi, v.position);
        }
        return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
};

TEST_F(ImageMesh, FillShowsItsShareOfTheRectFromItsOrigin) {
    using M = Image::FillMethod;
    // Radial shares are shares of the angle, not of the area. In the Radial90 case at 0.25 the
    // sweep is 22.5 degrees, which cuts a triangle 100 high and 100 * tan(22.5°) = 41.421 wide.
    // Its area is 2071.1 of 10000, or 0.20711.
    const struct {
        M method;
        int origin;
        bool clockwise;
        float amount;
        float area;   // share of the rect
        Rect bounds;  // of what shows, in the 100 x 100 local rect
    } cases[] = {
        {M::Horizontal, 0, true, 0.3f, 0.3f, {-50, -50, 30, 100}},
        {M::Horizontal, 1, true, 0.3f, 0.3f, {20, -50, 30, 100}},
        {M::Vertical, 1, true, 0.25f, 0.25f, {-50, 25, 100, 25}},
        {M::Radial360, 0, true, 0.25f, 0.25f, {-50, -50, 50, 50}},    // bottom-left quarter
        {M::Radial360, 0, false, 0.25f, 0.25f, {0, -50, 50, 50}},     // bottom-right quarter
        {M::Radial360, 0, true, 0.125f, 0.125f, {-50, -50, 50, 50}},  // to the corner
        {M::Radial360, 2, true, 0.625f, 0.625f, {-50, -50, 100, 100}},  // right half, then to the bottom-left
        {M::Radial180, 0, true, 0.5f, 0.5f, {-50, -50, 50, 100}},     // the left half
        {M::Radial90, 0, true, 0.5f, 0.5f, {-50, -50, 100, 100}},     // above the diagonal
        {M::Radial90, 0, true, 0.25f, 0.20711f, {-50, -50, 41.421f, 100}},
        {M::Radial360, 0, true, 1, 1, {-50, -50, 100, 100}},
    };
    Image* image = MakeImage({100, 100});
    image->SetType(Image::Type::Filled);
    for (const auto& c : cases) {
        // One image serves all the cases, so every fill setting is written each time and none is
        // carried over from the case before.
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const UIMesh m = Mesh(image);
        const std::string label = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin) + "/" +
                                  std::to_string(c.amount);
        EXPECT_NEAR(m.Area() / 10000.0f, c.area, 1e-4f) << label;
        const Rect b = Bounds(m);
        EXPECT_TRUE(Near(b.position(), c.bounds.position(), 1e-2f)) << label;
        EXPECT_TRUE(Near(b.size(), c.bounds.size(), 1e-2f)) << label;
    }
    image->SetFillAmount(0);
    EXPECT_TRUE(Mesh(image).vertices.empty());
    // Amounts above 1 are clamped when they are set.
    image->SetFillAmount(7);
    EXPECT_EQ(image->FillAmount(), 1.0f);
}

TEST_F(ImageMesh, SpritePixelsBecomeTopLeftTextureCoordinates) {
    Image* image = MakeImage({100, 100});
    // The pixel rect is measured from the top-left, so it divides straight into u 0.1 to 0.5 and v
    // 0.2 to 0.5.
    image->SetSprite(MakeSprite({10, 20, 40, 30}));
    const UIMesh m = Mesh(image);
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_TRUE(Near(m.vertices[1].uv, {0.1f, 0.2f}));  // top-left corner
    EXPECT_TRUE(Near(m.vertices[3].uv, {0.5f, 0.5f}));  // bottom-right corner

    auto* raw = GameObject::Create<RectTransform>("Raw", root)->AddComponent<RawImage>();
    // This rect is measured from the bottom, so v is flipped: the top edge, 0.5 + 0.5 = 1, becomes
    // 0, and the bottom edge, 0.5, stays 0.5.
    raw->SetUvRect({0.25f, 0.5f, 0.5f, 0.5f});  // bottom-left origin: the upper middle
    const UIMesh r = Mesh(raw);
    EXPECT_TRUE(Near(r.vertices[1].uv, {0.25f, 0.0f}));
    EXPECT_TRUE(Near(r.vertices[3].uv, {0.75f, 0.5f}));
}

TEST_F(ImageMesh, SlicedKeepsBordersAndShrinksThemWhenTheRectIsSmall) {
    Image* image = MakeImage({100, 60});
    image->SetType(Image::Type::Sliced);
    image->SetSprite(MakeSprite({0, 0, 30, 30}, {10, 10, 10, 10}));
    const UIMesh m = Mesh(image);
    EXPECT_EQ(m.vertices.size(), 36u);  // nine quads
    // Index 16 is the first vertex of the fifth quad. The rect starts at (-50, -30), and borders
    // of 10 move the centre to (-40, -20). In the texture that is 10 pixels from the left and 30 -
    // 10 = 20 from the top.
    EXPECT_TRUE(Near(m.vertices[16].position, {-40, -20}));  // the centre quad starts inside the border
    EXPECT_TRUE(Near(m.vertices[16].uv, {0.1f, 0.2f}));
    // The full 100 x 60 is covered, so the nine parts leave no gap and do not overlap.
    EXPECT_NEAR(m.Area(), 6000.0f, 1e-2f);

    // Two borders of 10 need 20 but only 10 is there, so each shrinks to 5. Edges and centre then
    // have no size and emit no quads.
    image->GetGameObject()->GetTransformAs<RectTransform>()->SetSizeDelta({10, 10});
    const UIMesh small = Mesh(image);
    EXPECT_EQ(small.vertices.size(), 16u);  // the corners only, 5 x 5 each
    EXPECT_NEAR(small.Area(), 100.0f, 1e-3f);
}

TEST_F(ImageMesh, PreserveAspectFitsTheSpriteAtThePivot) {
    Image* image = MakeImage({100, 100});
    image->SetSprite(MakeSprite({0, 0, 100, 50}));
    image->SetPreserveAspect(true);
    // The 2:1 sprite fills the width and leaves 50 of the height spare. The pivot divides that: at
    // 0.5 there is 25 below, at 0 there is none.
    EXPECT_EQ(image->DrawingRect(), (Rect{-50, -25, 100, 50}));
    image->GetGameObject()->GetTransformAs<RectTransform>()->SetPivot({0, 0});
    EXPECT_EQ(image->DrawingRect(), (Rect{0, 0, 100, 50}));
}

}  // namespace
}  // namespace UITest
