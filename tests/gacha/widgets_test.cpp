// The gacha widgets from their templates: the item cell's level and rarity,
// the page's cycle and buttons, the result panel's cells and pace; and the
// result panel drawn offscreen with the packaged items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Game/Containers/Gacha/GachaWidgets.h"
#include "Client/Game/Containers/UI/ItemCellContainer.h"
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "Client/Game/Controllers/Items/ProductController.h"
#include "Client/Game/Model/Master/ProductMaster.h"
#include "Client/Scenes/GachaTemplates.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "tests/gacha/gacha_fixture.h"
#include "tests/support/offscreen_shot.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/ui_canvas.h"

namespace GachaTest {
namespace {

using Client::Game::Containers::Gacha::GachaPageContainer;
using Client::Game::Containers::Gacha::GachaResultContainer;
using Client::Game::Containers::UI::ItemCellContainer;
using Client::Scenes::InstantiateTemplate;

// Adds a canvas, the registered templates and the sprite sheets to the gacha world, so that
// widgets can be created by path and fed input.
class Widgets : public GachaWorld {
protected:
    void SetUp() override {
        GachaWorld::SetUp();
        // Templates are found by path, so they have to be registered before the first call of
        // Make.
        Client::Scenes::RegisterGachaTemplates();
        canvas = Testing::BuildCanvas();
        Client::Framework::Core::ResourceManager::Instance()->LoadSpriteSheets(
            {Client::Scenes::kUiSpriteSheet, Client::Scenes::kGachaSheet});
        // Gives the sheets a few frames to load; the frame sprites checked by name below come from
        // them.
        h.Step(3);
    }
    template <class T>
    T* Make(const std::string& path) {
        return InstantiateTemplate<T>(path, canvas);
    }
    static int StarsShown(const ItemCellContainer* cell) {
        int n = 0;
        for (const auto& star : cell->starList) n += star->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Frames until the panel completes (at most 20 s).
    int FramesToComplete(GachaResultContainer* result) {
        // Counts frames from Play until the completion callback runs. A panel that never completes
        // ends the loop at 1200, which is far from the counts the callers expect, so the test
        // fails and does not hang.
        bool done = false;
        result->Play([&] { done = true; });
        int frames = 0;
        while (!done && frames < 1200) {
            h.Step();
            ++frames;
        }
        return frames;
    }

    Engine::RectTransform* canvas = nullptr;
};

TEST_F(Widgets, CellLevelAndRarity) {
    auto* cell = Make<ItemCellContainer>(Client::Scenes::kItemCellTemplate);
    ASSERT_NE(cell, nullptr);
    // A negative level clears the text, for cells that have no level to show.
    cell->SetLevel(-1);
    EXPECT_EQ(cell->levelText->GetText(), "");
    cell->SetLevel(3);
    EXPECT_EQ(cell->levelText->GetText(), "Lv3");
    // The row moves by -10 for an even number of stars and sits at 0 for an odd one. The frame is
    // normal up to 3, silver at 4 and gold at 5. All cases use one cell, so the closing 0 after 5
    // also shows that lit stars are switched off again.
    struct Case {
        int rarity;
        int stars;
        float rowX;
        const char* frame;
    } const cases[] = {
        {1, 1, 0, "frame_normal"}, {2, 2, -10, "frame_normal"}, {3, 3, 0, "frame_normal"},
        {4, 4, -10, "frame_silver"}, {5, 5, 0, "frame_gold"}, {0, 0, -10, "frame_normal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rarity);
        cell->SetRarity(c.rarity);
        EXPECT_EQ(StarsShown(cell), c.stars);
        EXPECT_FLOAT_EQ(cell->starRoot->LocalPosition().x, c.rowX);
        // Fatal, because the next line reads the sprite's name.
        ASSERT_NE(cell->frameImage->GetSprite(), nullptr);
        EXPECT_EQ(cell->frameImage->GetSprite()->name, c.frame);
    }
    std::vector<int> clicked;
    cell->SetItemData(ItemCellContainer::EquipmentType::Neck, 40);
    cell->onClicked = [&](ItemCellContainer::EquipmentType type, int id) {
        clicked = {static_cast<int>(type), id};
    };
    // The tap goes through the input path at the centre of the frame, so it also shows that
    // nothing on the cell blocks the click.
    h.Tap(cell->frameImage->GetRectTransform()->ScreenRect().center());
    // Neck has the value 1. The type and id given to SetItemData come back unchanged, and the
    // vector would still be empty if no click had arrived.
    EXPECT_EQ(clicked, (std::vector<int>{1, 40}));
}

TEST_F(Widgets, ResultCellsForOneOrManyIds) {
    auto* result = Make<GachaResultContainer>(Client::Scenes::kGachaResultTemplate);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->itemList.size(), 11u);
    // A single result does not use the first cell but number 4, the middle one of the eleven.
    result->SetItemList({50});
    ASSERT_EQ(result->workList.size(), 1u);
    EXPECT_EQ(result->workList[0].Get(), result->itemList[4]->GetGameObject());
    // Rarities are stored by cell and not by result, so the only result is found at index 4.
    EXPECT_EQ(result->rarityList[4], 5);
    // Filling the cells does not show them; that is left to Play.
    EXPECT_FALSE(result->itemList[4]->GetGameObject()->ActiveSelf());

    // Set before SetItemList, which reads it to decide which cells carry the new mark.
    result->newItemList = {20};
    Engine::LogCapture cap;
    // Twelve ids for eleven cells: the last 40 is dropped and reported, and the rest fill the
    // cells in order.
    result->SetItemList({10, 20, 30, 40, 10, 20, 30, 40, 10, 20, 30, 40});
    EXPECT_TRUE(cap.Contains("12 results for 11 cells"));
    ASSERT_EQ(result->workList.size(), 11u);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(result->workList[k].Get(), result->itemList[k]->GetGameObject()) << k;
    EXPECT_EQ(result->rarityList[3], 4);
    // In the result panel the level text carries the item's name.
    EXPECT_EQ(result->itemList[0]->levelText->GetText(), "麦わら帽子");
    EXPECT_TRUE(result->itemList[1]->newObject->ActiveSelf());
    EXPECT_FALSE(result->itemList[2]->newObject->ActiveSelf());
}

TEST_F(Widgets, ResultPaceShowsCellsAsTheCountPassesThem) {
    auto* result = Make<GachaResultContainer>(Client::Scenes::kGachaResultTemplate);
    // The parentheses make eleven copies of item 10; braces would make a list of just 11 and 10.
    const std::vector<int> eleven(11, 10);
    result->SetItemList(eleven);
    // The panel can be played without a completion callback.
    result->Play(nullptr);
    h.Step();   // the first cell at once
    EXPECT_EQ(result->targetIndex, 1);
    EXPECT_TRUE(result->workList[0]->ActiveSelf());
    EXPECT_FALSE(result->workList[1]->ActiveSelf());
    EXPECT_FALSE(result->backButton->ActiveSelf());
    // Half a second is the distance between two cells, so exactly one more appears.
    h.StepSeconds(0.5f);
    EXPECT_EQ(result->targetIndex, 2);
    EXPECT_TRUE(result->workList[1]->ActiveSelf());

    // Untouched: ten steps of 0.5 s; held: twice as fast; skipped: a frame each.
    result->Clear();
    // Ten gaps follow the first cell, each 0.5 s or 30 frames at 60 frames a second, which makes
    // 300. The tolerance of 2 allows for the first and last frame.
    const int untouched = FramesToComplete(result);
    EXPECT_NEAR(untouched, 300, 2);
    EXPECT_TRUE(result->backButton->ActiveSelf());
    // The position is back at 0 on completion, so the panel can be played again.
    EXPECT_EQ(result->step, 0);
    for (const auto& cell : result->workList) EXPECT_TRUE(cell->ActiveSelf());

    // The press stays down for the whole run, as holding is what doubles the pace: 15 frames for a
    // gap, 150 in all. No Clear is needed here, because Play starts again from the first cell.
    h.Press({20, 20});
    const int held = FramesToComplete(result);
    // Released before the next part, which would otherwise mix holding with skipping.
    h.Release({20, 20});
    EXPECT_NEAR(held, 150, 2);

    bool done = false;
    result->Play([&] { done = true; });
    // Shows only the first cell, since the second is due after 30 frames.
    h.Step(3);
    result->Skip();   // ten steps left
    // One cell a frame from here: nine steps leave one to go, and the tenth completes the panel.
    h.Step(9);
    EXPECT_FALSE(done);
    h.Step();
    EXPECT_TRUE(done);
}

TEST_F(Widgets, PageCyclesItsItemsAndReportsDraws) {
    auto* page = Make<GachaPageContainer>(std::string(Client::Scenes::kGachaPagePrefix) + "PageCoin");
    ASSERT_NE(page, nullptr);
    page->SetCost(30);
    EXPECT_EQ(page->oneCostText->GetText(), "30");
    // Ten times the single price, although the button asks for eleven draws. This matches what the
    // service charges.
    EXPECT_EQ(page->tenCostText->GetText(), "300");
    page->SetItemList({10, 20, 30});
    EXPECT_EQ(page->itemNameText->GetText(), "麦わら帽子");
    // The item changes every 5 s. Stopping at 4.9 s and again at 5.1 s pins the change between the
    // two without relying on an exact frame.
    h.StepSeconds(4.9f);
    EXPECT_EQ(page->currentItemIndex, 0);
    h.StepSeconds(0.2f);
    EXPECT_EQ(page->currentItemIndex, 1);
    EXPECT_EQ(page->itemNameText->GetText(), "王冠");
    // A little more than one period, so the small overrun from rounding to frames cannot land just
    // before the change.
    h.StepSeconds(5.05f);
    EXPECT_EQ(page->currentItemIndex, 2);
    h.StepSeconds(5.05f);
    EXPECT_EQ(page->currentItemIndex, 0);   // from the third back to the first
    // Going left from the first item wraps round to the last, the mirror of the timer's wrap.
    page->OnClickArrowL();
    EXPECT_EQ(page->currentItemIndex, 2);
    page->OnClickArrowR();
    EXPECT_EQ(page->currentItemIndex, 0);

    std::vector<int> draws;
    page->onClickExecute = [&](int count) { draws.push_back(count); };
    // Tapping the button on screen, and not calling its handler, also checks that the template
    // wired it up.
    h.Tap(page->oneButton->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect().center());
    h.Tap(page->tenButton->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect().center());
    EXPECT_EQ(draws, (std::vector<int>{1, 11}));

    Engine::LogCapture cap;
    // With no items there is nothing to wrap around, and taking an index modulo 0 would be
    // undefined. Both arrows and the timer must therefore leave the index at 0.
    page->SetItemList({});
    EXPECT_EQ(page->itemNameText->GetText(), "");
    page->OnClickArrowR();
    page->OnClickArrowL();
    h.StepSeconds(6);
    EXPECT_EQ(page->currentItemIndex, 0);
}

TEST(GachaTemplateNames, OnlyPlainNamesBecomePaths) {
    Engine::LogCapture cap;
    EXPECT_EQ(Client::Scenes::GachaTemplatePath("Prefabs/Gacha/Page/", "PageCoin"), "Prefabs/Gacha/Page/PageCoin");
    // In turn: nothing at all, a way out of the folder, a space, a subfolder, and letters outside
    // ASCII. Each gives no path, not a repaired one.
    for (const char* name : {"", "../Dialog/OkDialog", "Page Coin", "Page/Coin", "ページ"})
        EXPECT_EQ(Client::Scenes::GachaTemplatePath("Prefabs/Gacha/Page/", name), std::nullopt) << name;
}

// Renders the result panel offscreen with the packaged tables, so the checks read pixels and not
// widget fields.
class ResultShot : public Widgets {
protected:
    void SetUp() override {
        Widgets::SetUp();
        // A fatal failure in SetUp keeps gtest from running the test body, while TearDown still
        // runs.
        ASSERT_TRUE(Engine::Fonts::Available());
        // Text is measured with the real font from here on. The setting is global, so TearDown
        // takes it back.
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        shot = std::make_unique<Testing::Offscreen>();
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Engine::Camera>()->backgroundColor = Client::Scenes::kPaper;
        // The packaged item, equipment and product tables, for the pictures.
        Testing::InstallPackaged<Master::ItemMaster>();
        // Replaces the fixture's small table, so from here on the ids are the packaged ones such
        // as 1001.
        Testing::InstallPackaged<Master::EquipmentMaster>();
        Testing::InstallPackaged<Master::ProductMaster>();
        // Runs after the packaged tables are in place.
        Client::Game::Controllers::Items::ItemThumbnailController::Instance()->Initialize();
        Client::Framework::Localizations::LocalizeManager::Instance()->Initialize();
        h.Step(5);
    }
    void TearDown() override {
        shot.reset();
        Engine::FontMetrics::SetCurrent(nullptr);
        Client::Game::Controllers::Items::ProductController::ResetInstanceForTests();
        // The base goes last, as the picture, the font metrics and the product controller were set
        // up on top of its world.
        Widgets::TearDown();
    }
    Engine::Color32 Pixel(Engine::Vector2 p) const { return Testing::ScreenPixel(shot->Image(), p); }
    int Count(const Engine::Rect& r, const std::function<bool(Engine::Color32)>& test) const {
        return Testing::CountPixels(shot->Image(), r, test);
    }
    static Engine::Rect ScreenOf(const Engine::Component* c) {
        return c->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    }

    std::unique_ptr<Testing::Offscreen> shot;
    Testing::PackagedTexts texts;
};

TEST_F(ResultShot, ElevenCellsWithStarsAndTheirFrames) {
    auto* result = Make<GachaResultContainer>(Client::Scenes::kGachaResultTemplate);
    result->newItemList = {1002};
    // Rarities: 1001 2, 1002 5, 1003 4, 2001 1, 2002 3, 2003 4.
    result->SetItemList({1001, 1002, 1003, 2001, 2002, 2003, 1001, 2001, 2002, 1003, 1002});
    result->Play(nullptr);
    // Skipping right after Play brings one cell a frame, so the 14 frames below cover all eleven
    // and leave a few to spare.
    result->Skip();
    h.Step(14);
    shot->Keep("gacha_result.png");
    ASSERT_TRUE(result->backButton->ActiveSelf());

    const auto goldRim = [](Engine::Color32 c) { return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 90; };
    // Wide enough for both the normal and the silver rim, which are greys with a slight blue tint;
    // the two are told apart only at the end.
    const auto greyRim = [](Engine::Color32 c) {
        return c.r > 120 && c.r < 200 && std::abs(c.r - c.g) < 16 && c.b > c.r && c.b - c.r < 40;
    };
    const auto star = [](Engine::Color32 c) { return c.r > 244 && c.g > 180 && c.b < 120; };
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        const auto* cell = result->itemList[k].Get();
        const Engine::Rect frame = ScreenOf(cell->frameImage.Get());
        // The y axis runs upwards, so frame.y is the lower edge and the strip reaches 10 pixels up
        // from it.
        const Engine::Rect rim{frame.x, frame.y, frame.width, 10};   // the frame's bottom edge
        const int rarity = result->rarityList[k];
        // Only rarity 5 has the gold frame; 4 and below must show grey.
        if (rarity > 4)
            EXPECT_GT(Count(rim, goldRim), 200);
        else
            EXPECT_GT(Count(rim, greyRim), 200);
        // Star k shows in its place for k below the rarity, over the picture.
        for (int k = 0; k < 5; ++k) {
            // This k counts stars and hides the outer k, so the cell is reached through the
            // pointer taken before the loop. For rarity 2, stars 0 and 1 must be star-coloured at
            // their centre and 2 to 4 must not.
            const Engine::Vector2 middle = ScreenOf(cell->starList[k]->GetComponent<Engine::Image>()).center();
            EXPECT_EQ(star(Pixel(middle)), k < rarity) << "star " << k;
        }
        // Leaves out 30 pixels at either side, 40 at the bottom and 20 at the top, so the frame's
        // rim does not count as picture.
        const Engine::Rect picture{frame.x + 30, frame.y + 40, frame.width - 60, frame.height - 60};
        // Counts pixels that are clearly not near white, so an empty cell background fails.
        EXPECT_GT(Count(picture, [](Engine::Color32 c) { return c.a > 0 && (c.r < 200 || c.g < 200 || c.b < 200); }), 300);
    }
    // The silver rim is lighter at its top than the normal one.
    const auto top = [&](int k) {
        // Samples one point in the middle, 7 pixels below the upper edge, where the two grey rims
        // differ in brightness.
        const Engine::Rect f = ScreenOf(result->itemList[k]->frameImage.Get());
        return Pixel({f.center().x, f.yMax() - 7});
    };
    EXPECT_GT(static_cast<int>(top(2).r), static_cast<int>(top(0).r) + 10);   // 1003 silver, 1001 normal
    EXPECT_TRUE(result->itemList[1]->newObject->ActiveSelf());
}

}  // namespace
}  // namespace GachaTest
