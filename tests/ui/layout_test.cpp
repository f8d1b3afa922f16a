/*
 * Checks where RectTransforms land on screen as anchors, pivots, sizes, parents, rotation and
 * screen size change, and how the canvas scaler and the grid build on that. Screen coordinates
 * start at the bottom-left with y upward. Tests build small trees below the root, change one thing
 * and compare the result. Most reads come straight after a setter and must already reflect it,
 * while the canvas resize and the grid get a step first.
 */
#include "tests/ui/ui_fixture.h"

namespace UITest {
namespace {

// Positions pass through several float transforms, so they are compared within this tolerance and
// not for equality.
constexpr float kEps = 1e-3f;

// Compares the four parts separately, so a failure names the part that is off along with the case.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << label;
    EXPECT_NEAR(actual.y, expected.y, kEps) << label;
    EXPECT_NEAR(actual.width, expected.width, kEps) << label;
    EXPECT_NEAR(actual.height, expected.height, kEps) << label;
}

// One child's settings, with the screen rect they must give before and after the parent grows.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;         // in a 400 x 300 parent at (100, 200)
    Rect screenResized;  // after the parent grows to 600 x 400
};

class Layout : public UIFixture {};

TEST_F(Layout, AnchorsPivotsAndSizeDeltaPlaceTheRectAndFollowTheParent) {
    // The size is the span between the anchors plus sizeDelta, and the pivot is placed relative to
    // the anchors. For "half span" the anchors cover 0.25 to 0.75 of 400, so the width is 200 + 10
    // = 210 and the left edge is 100 + 100 + 5 = 205. In the 600-wide parent the span is 300,
    // giving 310 and 100 + 150 + 5 = 255.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}, {350, 375, 100, 50}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 220, 100, 50}, {110, 220, 100, 50}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {390, 430, 100, 50}, {590, 530, 100, 50}},
        {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 260}, {110, 220, 580, 360}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {100, 450, 400, 40}, {100, 550, 600, 40}},
        {"half span, left pivot", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {5, 0}, {10, 30}, {205, 335, 210, 30},
         {255, 385, 310, 30}},
    };
    RectTransform* parent = Box("Parent", root, {100, 200, 400, 300});
    std::vector<RectTransform*> children;
    for (const auto& c : cases) {
        auto* rt = GameObject::Create<RectTransform>(c.name, parent)->GetTransformAs<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        children.push_back(rt);
        // Checked before the parent changes, so a wrong placement is not mistaken for a wrong
        // resize.
        ExpectRect(rt->ScreenRect(), c.screen, c.name);
    }
    // The parent grows to the right and upward, with its bottom-left corner staying at (100, 200).
    parent->SetSizeDelta({600, 400});
    for (std::size_t i = 0; i < children.size(); ++i) {
        ExpectRect(children[i]->ScreenRect(), cases[i].screenResized, std::string(cases[i].name) + " resized");
        // A resize of the parent moves the child on screen but must leave the child's own settings
        // alone.
        EXPECT_TRUE(Near(children[i]->AnchoredPosition(), cases[i].anchoredPosition)) << cases[i].name;
    }
}

TEST_F(Layout, GrandchildrenOfAStretchedChildFollowAParentResize) {
    RectTransform* parent = Box("Parent", root, {0, 0, 400, 300});
    auto* fill = GameObject::Create<RectTransform>("Fill", parent)->GetTransformAs<RectTransform>();
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    auto* corner = GameObject::Create<RectTransform>("Corner", fill)->GetTransformAs<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({20, 20});
    corner->SetAnchoredPosition({0, 0});
    // Fill's settings do not change, only the size that follows from them, and that must still
    // reach Corner two levels down. Its top-right sits at (500, 350), so its rect starts at (480,
    // 330).
    parent->SetSizeDelta({500, 350});
    ExpectRect(corner->ScreenRect(), {480, 330, 20, 20}, "corner");
}

TEST_F(Layout, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    RectTransform* parent = Box("Parent", root, {0, 0, 400, 300});
    auto* rt = GameObject::Create<RectTransform>("Stretch", parent)->GetTransformAs<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 700);
    // With stretched anchors, sizeDelta is the wanted size less the parent's: 100 - 400 = -300 and
    // 700 - 300 = 400.
    EXPECT_TRUE(Near(rt->SizeDelta(), {-300, 400}));
    EXPECT_TRUE(Near(rt->Size(), {100, 700}));
    EXPECT_EQ(rt->AnchorMax(), Vector2(1, 1));
}

TEST_F(Layout, ReparentingKeepsTheWorldPlaceAndMovingFollowsTheAnchoredPosition) {
    RectTransform* a = Box("A", root, {100, 100, 200, 200});
    RectTransform* b = Box("B", root, {300, 500, 100, 100});
    RectTransform* item = Box("Item", a, {50, 50, 40, 40});
    item->SetParent(b);
    ExpectRect(item->ScreenRect(), {150, 150, 40, 40}, "after SetParent");
    // The item stays at screen (150, 150) while its reference point is now B's corner at (300,
    // 500), hence (150 - 300, 150 - 500).
    EXPECT_TRUE(Near(item->AnchoredPosition(), {-150, -350}));
    // Setting the local position has to update the anchored position as well, or the next layout
    // would move the item back.
    item->SetLocalPosition({10, 10, 0});
    EXPECT_TRUE(Near(item->AnchoredPosition(), {10, 10}));
}

TEST_F(Layout, CornersAndScreenPointsFollowRotationScaleAndPivot) {
    RectTransform* rt = Box("Turned", root, {200, 300, 100, 50});
    rt->SetLocalEulerAngles({0, 0, 90});  // about its pivot, the bottom-left corner
    const auto corners = rt->WorldCorners();
    EXPECT_TRUE(Near(corners[0], {200, 300}));
    // The top-right corner is (100, 50) from the pivot. A quarter turn makes that (-50, 100), and
    // adding (200, 300) gives (150, 400).
    EXPECT_TRUE(Near(corners[2], {150, 400}));  // top-right swings up and left
    Vector2 local;
    // The point is (-10, 10) from the pivot on screen, and turning it back by 90 degrees gives
    // (10, 10) in the rect's own space.
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({190, 310}, local));
    EXPECT_TRUE(Near(local, {10, 10}));
    EXPECT_TRUE(rt->ContainsScreenPoint({190, 310}));
    // This point would be inside the unrotated rect, so the check fails if the rotation is
    // ignored.
    EXPECT_FALSE(rt->ContainsScreenPoint({210, 310}));

    rt->SetLocalEulerAngles({0, 0, 0});
    rt->SetLocalScale({2, 2, 1});
    // At twice the size the rect reaches from (200, 300) to (400, 400), so this point is just
    // inside.
    EXPECT_TRUE(rt->ContainsScreenPoint({399, 399}));
    rt->SetLocalScale({0, 1, 1});  // flattened, as at the start of a pop-in
    // A scale of zero can't be inverted, so there is no local point to test. The answer must be a
    // plain false, even for a point on the collapsed line.
    EXPECT_FALSE(rt->ContainsScreenPoint({200, 310}));
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalEulerAngles({0, 90, 0});  // edge-on
    // Seen edge-on, the rect's plane runs along the line of sight and has no single point under
    // the pointer, so the conversion reports failure.
    EXPECT_FALSE(rt->ScreenPointToLocalPoint({200, 310}, local));
}

// ---- Canvas scaler ------------------------------------------------------------------

struct ScalerCase {
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float scale;
};

TEST_F(Layout, ScalerScalesTheReferenceToTheScreen) {
    using Mode = CanvasScaler::ScreenMatchMode;
    // The reference size is 640 x 1136. Match 0 takes the width ratio, 1080 / 640 = 1.6875, match
    // 1 takes the height ratio, and values between them blend the logarithms. Turned to 1136 x 640
    // the ratios are 1.775 and 0.5634, whose logarithms cancel out, so 0.5 gives 1. Expand takes
    // the smaller ratio and Shrink the larger.
    const ScalerCase cases[] = {
        {640, 1136, Mode::MatchWidthOrHeight, 0, 1},
        {1280, 2272, Mode::MatchWidthOrHeight, 0.5f, 2},
        {1080, 1920, Mode::MatchWidthOrHeight, 0, 1.6875f},
        {1080, 1920, Mode::MatchWidthOrHeight, 1, 1920.0f / 1136.0f},
        {1136, 640, Mode::MatchWidthOrHeight, 0.5f, 1},  // log-midpoint of 1.775 and 0.5634
        {1136, 640, Mode::Expand, 0, 640.0f / 1136.0f},
        {1136, 640, Mode::Shrink, 0, 1136.0f / 640.0f},
        {320, 568, Mode::MatchWidthOrHeight, 0, 0.5f},
    };
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        Screen::SetSize(c.width, c.height);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << label;
        // Whatever the scale, the root's size times the scale must equal the screen. Under Expand
        // at 1136 x 640 the root is 1136 units high and about 2016 wide.
        EXPECT_NEAR(root->Size().x * c.scale, static_cast<float>(c.width), 1e-2f) << label;
        EXPECT_NEAR(root->Size().y * c.scale, static_cast<float>(c.height), 1e-2f) << label;
        const auto corners = root->WorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-2f) << label;
        EXPECT_NEAR(corners[0].y, 0, 1e-2f) << label;
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f) << label;
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-2f) << label;
    }
    // In this mode the screen size plays no part and the factor is used as given.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2);
    EXPECT_EQ(canvas->ScaleFactor(), 2.0f);
}

TEST_F(Layout, CanvasFollowsAScreenResizeAtTheNextFrame) {
    auto* corner = GameObject::Create<RectTransform>("Corner", root)->GetTransformAs<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({40, 40});
    corner->SetAnchoredPosition({0, 0});
    Screen::SetSize(1280, 2272);
    // Nothing on the scaler is set here, so the canvas picks up the new screen size only in this
    // step. Both ratios are 2, so the 40-unit corner covers 80 pixels and starts at (1280 - 80,
    // 2272 - 80).
    h.Step();
    ExpectRect(corner->ScreenRect(), {1200, 2192, 80, 80}, "corner at scale 2");
}

}  // namespace
}  // namespace UITest

namespace UITest {
namespace {

// A 400-wide content with its top edge held at y 900: five cells of 100 x 50
// in rows of three, 20 apart, 10 below the top; the third is hidden.
TEST_F(Layout, GridPlacesActiveChildrenInRowsAndTheHeightFollowsThem) {
    RectTransform* content = Box("Content", root, {100, 700, 400, 200});
    // With the pivot on the top edge, a change of height moves only the bottom edge. The position
    // is set again because it now refers to the top-left corner, at 700 + 200 = 900.
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({100, 900});
    auto* grid = content->GetGameObject()->AddComponent<GridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {20, 20};
    grid->columns = 3;
    grid->top = 10;
    grid->bottom = 30;
    std::vector<RectTransform*> cells;
    // The 10 x 10 boxes are only a start; the grid gives its children cellSize.
    for (int i = 0; i < 6; ++i) cells.push_back(Box("Cell" + std::to_string(i), content, {0, 0, 10, 10}));
    // A hidden child takes no slot, so the fourth cell moves up into the third column.
    cells[2]->GetGameObject()->SetActive(false);
    h.Step();
    // Grid width 340, so the first column starts 30 in.
    ExpectRect(cells[0]->ScreenRect(), {130, 840, 100, 50}, "first");
    // Columns are 100 + 20 apart, so x runs 130, 250, 370. The first row's bottom is 900 - 10 - 50
    // = 840 and the second's is 840 - 20 - 50 = 770.
    ExpectRect(cells[1]->ScreenRect(), {250, 840, 100, 50}, "second");
    ExpectRect(cells[3]->ScreenRect(), {370, 840, 100, 50}, "fourth, third in the row");
    ExpectRect(cells[5]->ScreenRect(), {250, 770, 100, 50}, "sixth");
    // The height changes from 200 to 160 with the top still at 900, so the bottom rises to 740.
    ExpectRect(content->ScreenRect(), {100, 740, 400, 160}, "content: 10 + 50 + 20 + 50 + 30");

    cells[2]->GetGameObject()->SetActive(true);
    // Apply lays the grid out at once, without a step. All six children now take slots, so the
    // fourth starts the second row.
    grid->Apply();
    ExpectRect(cells[3]->ScreenRect(), {130, 770, 100, 50}, "fourth, moved to the second row");
}

}  // namespace
}  // namespace UITest
