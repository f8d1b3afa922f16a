// MergeBattleDemo played as a player does, on a save file: units bought by
// taps, merged and moved by drags, a stat bought with coins and then for a
// video, and the same table, allies and levels after a restart; the
// offscreen picture shows the icons, their frames and the faded icon of a
// running drag.
#ifdef KANAGRID_DEBUG

#include "tests/merge/merge_fixture.h"

namespace MergeTest {
namespace {

class MergeDemoPlay : public MergeDemo {
protected:
    void Open() { ASSERT_TRUE(Engine::Prefs::UseFile(data / "prefs.sqlite3")); }
    void TapCross() {
        Engine::GameObject* ads = Engine::GameObject::Find("DesktopAds");
        ASSERT_NE(ads, nullptr);
        auto buttons = ads->GetComponentsInChildren<Engine::Button>();
        ASSERT_FALSE(buttons.empty());
        h.Tap(buttons.front()->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect().center());
    }
    Engine::Color32 At(Engine::Vector2 p) const { return Testing::ScreenPixel(shot->Image(), p); }
    int Count(const Engine::Rect& r, const std::function<bool(Engine::Color32)>& test) const {
        return Testing::CountPixels(shot->Image(), r, test);
    }
    // Level colours of the icons' discs: level 1 pink (1, 0, 0.5), level 2
    // blue (0, 0, 1); the sword frame's gold.
    static bool Pink(Engine::Color32 c) { return c.r > 200 && c.g < 90 && c.b > 70 && c.b < 190; }
    static bool Blue(Engine::Color32 c) { return c.b > 215 && c.r < 90 && c.g < 90; }
    static bool FadedBlue(Engine::Color32 c) { return c.b > 90 && c.b < 200 && c.b > c.r + 40 && c.b > c.g + 40; }
    static bool Gold(Engine::Color32 c) { return c.r > 200 && c.g > 130 && c.b < 120; }
    static Engine::Rect Around(Engine::Vector2 p, float half) { return {p.x - half, p.y - half, 2 * half, 2 * half}; }
    Engine::Rect CellRect(int cell) const {
        return table->GetCell(cell)->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    }
};

TEST_F(MergeDemoPlay, TapsAndDragsOnAFreshFileAndARestartOnTheSameFile) {
    ASSERT_TRUE(Engine::Fonts::Available());
    Open();
    shot.emplace();
    Launch();
    h.StepSeconds(1);   // the first video loads
    TapPart("DebugCoins");
    const int start = CoinManager::Instance()->Coins();
    EXPECT_EQ(start, 1100);   // a first launch's 100 and the debug 1000

    // 1. Two swords.
    TapPart("Buy_sword");
    TapPart("Buy_sword");
    EXPECT_EQ(CoinManager::Instance()->Coins(), start - 200);
    EXPECT_EQ(IconAt(0), "sword1");
    EXPECT_EQ(IconAt(1), "sword1");
    EXPECT_EQ(Allies(), 2);
    h.Step(2);
    shot->Keep("merge_demo_two_swords.png");
    for (int cell : {0, 1}) {
        EXPECT_GT(Count(CellRect(cell), Pink), 1500) << cell;
        EXPECT_GT(Count(CellRect(cell), Gold), 300) << cell;
    }
    EXPECT_EQ(Count(CellRect(2), Pink), 0);

    // 2. Merged into cell 0.
    DragCell(1, 0);
    EXPECT_EQ(IconAt(0), "sword2");
    EXPECT_EQ(IconAt(1), "");
    ASSERT_EQ(Allies(), 1);
    const int ally = merge->charaDataList[0].uniqId;
    EXPECT_EQ(FieldController::Instance()->GetActor(ally)->charaModel.level, 2);

    // 3. Moved to cell 7, looked at halfway.
    h.Press(CellPoint(0));
    const Engine::Vector2 halfway = (CellPoint(0) + CellPoint(7)) * 0.5f + Engine::Vector2{0, 40};
    h.Hover(CellPoint(0) + Engine::Vector2{10, 10});
    h.Hover(halfway);
    h.Step();
    shot->Keep("merge_demo_dragging.png");
    EXPECT_GT(Count(Around(halfway, 40), FadedBlue), 1000);   // the disc, half see-through
    EXPECT_EQ(Count(Around(halfway, 40), Blue), 0);
    EXPECT_GT(Count(Around(halfway, 48), Gold), 300);          // its frame stays opaque
    EXPECT_EQ(Count(CellRect(0), Blue), 0);                    // lifted out of its cell
    h.Hover(CellPoint(7));
    h.Release(CellPoint(7));
    EXPECT_EQ(IconAt(7), "sword2");
    EXPECT_EQ(IconAt(0), "");
    EXPECT_EQ(merge->charaDataList[7].uniqId, ally);
    h.Step(2);
    shot->Keep("merge_demo_moved.png");
    EXPECT_GT(Count(CellRect(7), Blue), 1500);
    EXPECT_EQ(Count(CellRect(0), Blue) + Count(CellRect(0), FadedBlue), 0);

    // 4. Power with coins, then for a video.
    TapPart("PowerButton");
    EXPECT_EQ(CoinManager::Instance()->Coins(), start - 400);
    EXPECT_EQ(PlayerPrefsEx::GetInt("PowerLevel", 0), 1);
    ASSERT_TRUE(panel->powerButton->mode);
    h.StepSeconds(1);
    TapPart("PowerButton");
    h.SetFrameTime(0.1f);
    h.StepSeconds(10.2f);
    h.SetFrameTime(1.0f / 60.0f);
    TapCross();
    h.StepSeconds(0.2f);
    EXPECT_EQ(PlayerPrefsEx::GetInt("PowerLevel", 0), 2);
    EXPECT_EQ(CoinManager::Instance()->Coins(), start - 400);

    // 5. A restart on the same file.
    Quit();
    Open();
    Launch();
    EXPECT_EQ(IconAt(7), "sword2");
    for (int i = 0; i < 10; ++i) {
        if (i != 7) {
            EXPECT_EQ(IconAt(i), "") << i;
        }
    }
    ASSERT_EQ(Allies(), 1);
    EXPECT_EQ(FieldController::Instance()->GetActor(merge->charaDataList[7].uniqId)->charaModel.level, 2);
    EXPECT_EQ(CoinManager::Instance()->Coins(), start - 400);
    EXPECT_EQ(panel->powerButton->levelText->GetText(), "Lv3");
    EXPECT_EQ(panel->speedButton->levelText->GetText(), "Lv1");
    EXPECT_EQ(panel->totalCoins->GetText(), std::to_string(start - 400));
}

}  // namespace
}  // namespace MergeTest

#endif  // KANAGRID_DEBUG
