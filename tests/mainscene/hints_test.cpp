// The hint buttons and the free coins: costs, first-time questions, ads
// ready or not, rewards earned or not, the day's limit and its reset.
#include "tests/mainscene/mainscene_fixture.h"

namespace MainSceneTest {
namespace {

class Hints : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        ASSERT_TRUE(Start());
    }
    // Nothing opens and nothing is spent.
    void ExpectNothing(const char* button) {
        const int coins = Coins();
        Tap(button);
        h.Step(30);
        EXPECT_FALSE(YesNo()->IsActive()) << button;
        EXPECT_FALSE(OkDialog()->IsActive()) << button;
        EXPECT_EQ(Coins(), coins) << button;
    }
    static WordCellContainer* CursorCell() { return Board()->GetProbremCell(Controller()->GetCurCellPos()); }
    // The cell holds its right kana, locked.
    static void ExpectHinted(Engine::Vector2Int at) {
        WordCellContainer* cell = Board()->GetProbremCell(at);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->IsLocked());
        EXPECT_EQ(cell->GetText(), RightKana(at));
    }
    static bool ClueCovered() { return Scene()->perfectHintObject->ActiveSelf(); }
};

TEST_F(Hints, HintCostsThirtyCoinsAndAsksOnce) {
    Scene()->SetCoin(29);
    ExpectNothing("HintButton");

    Scene()->SetCoin(30);
    const Engine::Vector2Int cursor = Controller()->GetCurCellPos();
    Tap("HintButton");
    EXPECT_EQ(WaitMessage(YesNo()), "コイン30枚を消費してヒントを得る");
    EXPECT_EQ(YesNo()->titleText->GetText(), "ヒント");
    Answer(YesNo(), "NoButton");
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(Saved(Key::HintClicked), 0);
    EXPECT_FALSE(CursorCell()->IsLocked());

    Tap("HintButton");
    Answer(YesNo(), "YesButton");
    EXPECT_EQ(Saved(Key::HintClicked), 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(CoinLabel(), "0");
    ExpectHinted(cursor);

    // Later presses spend at once.
    Scene()->SetCoin(30);
    const Engine::Vector2Int next = Controller()->GetCurCellPos();
    ASSERT_NE(next, cursor);
    Tap("HintButton");
    h.Step();
    EXPECT_FALSE(YesNo()->IsActive());
    EXPECT_EQ(Coins(), 0);
    ExpectHinted(next);

    // The cursor on a locked hinted cell (where the cursor rule may leave
    // it; a locked cell's own button takes no tap): nothing to hint, nothing
    // spent.
    Scene()->SetCoin(100);
    Controller()->OnTouchedProbremCell(cursor.x, cursor.y);
    ASSERT_EQ(Controller()->GetCurCellPos(), cursor);
    ExpectNothing("HintButton");
}

TEST_F(Hints, PerfectHintCostsEightyCoinsAndUncoversTheClue) {
    Scene()->SetCoin(79);
    ExpectNothing("PerfectHintButton");
    EXPECT_TRUE(ClueCovered());

    Scene()->SetCoin(80);
    Tap("PerfectHintButton");
    EXPECT_EQ(WaitMessage(YesNo()), "コイン80消費してヒントを見ますか？");
    EXPECT_EQ(YesNo()->titleText->GetText(), "完全ヒント");
    Answer(YesNo(), "NoButton");
    EXPECT_TRUE(ClueCovered());
    EXPECT_EQ(Coins(), 80);

    Tap("PerfectHintButton");
    Answer(YesNo(), "YesButton");
    EXPECT_FALSE(ClueCovered());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Saved(Key::PerfectHintClicked), 1);

    // Once uncovered, the button has nothing left to sell.
    Scene()->SetCoin(80);
    ExpectNothing("PerfectHintButton");
}

TEST_F(Hints, FreeHintAsksOnceWhateverTheAnswer) {
    ExpectNothing("FreeHintButton");   // no interstitial ready
    EXPECT_EQ(Saved(Key::FreeHintClicked), 0);

    InterstitialLoaded();
    Tap("FreeHintButton");
    EXPECT_EQ(Saved(Key::FreeHintClicked), 1) << "counted at the press";
    EXPECT_EQ(WaitMessage(YesNo()), "5秒程度の短い動画を視聴してヒントを見ますか？");
    Answer(YesNo(), "NoButton");
    EXPECT_EQ(Coins(), 100);

    // Never asked again: a forced interstitial, the hint when it closes.
    const Engine::Vector2Int cursor = Controller()->GetCurCellPos();
    Tap("FreeHintButton");
    h.Step(30);
    EXPECT_FALSE(YesNo()->IsActive());
    EXPECT_EQ(Saved(Key::FreeHintClicked), 1);
    EXPECT_FALSE(Board()->GetProbremCell(cursor)->IsLocked()) << "no hint before the interstitial closes";
    CloseInterstitial();
    ExpectHinted(cursor);
    EXPECT_EQ(Coins(), 100);
}

TEST_F(Hints, FreePerfectHintPlaysAVideo) {
    RewardLoaded();
    Tap("FreePerfectHintButton");
    EXPECT_EQ(WaitMessage(YesNo()), "15〜30秒程度の短い動画広告を視聴して完全なヒントを見ますか？");
    Answer(YesNo(), "YesButton");
    FinishVideo(false);
    EXPECT_EQ(WaitMessage(OkDialog()), "動画の再生に失敗しました");
    Answer(OkDialog(), "OkButton");
    EXPECT_TRUE(ClueCovered());

    RewardLoaded();
    Tap("FreePerfectHintButton");
    Answer(YesNo(), "YesButton");
    FinishVideo(true);
    EXPECT_FALSE(ClueCovered());
    EXPECT_FALSE(OkDialog()->IsActive());
}

TEST_F(Hints, FreeCoinsFiveADay) {
    h.Step();
    EXPECT_EQ(Saved(Key::GetFreeCoinLife), 5) << "a new day gives five videos";

    // A failed video changes nothing.
    RewardLoaded();
    Tap("AddCoinButton");
    EXPECT_EQ(WaitMessage(YesNo()), "動画広告を視聴してコインを50枚ゲットしますか？（5/5）");
    EXPECT_EQ(YesNo()->titleText->GetText(), "コインをゲット");
    Answer(YesNo(), "YesButton");
    FinishVideo(false);
    EXPECT_EQ(WaitMessage(OkDialog()), "動画の再生に失敗しました");
    Answer(OkDialog(), "OkButton");
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Saved(Key::GetFreeCoinLife), 5);

    // A rewarded one pays 50 at once; one video fewer once its message closes.
    RewardLoaded();
    Tap("AddCoinButton");
    Answer(YesNo(), "YesButton");
    FinishVideo(true);
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(WaitMessage(OkDialog()), "コインを50枚ゲットしました！");
    EXPECT_EQ(Saved(Key::GetFreeCoinLife), 5);
    Answer(OkDialog(), "OkButton");
    EXPECT_EQ(Saved(Key::GetFreeCoinLife), 4);
    h.Step(120);
    EXPECT_EQ(CoinLabel(), "150") << "the coins have landed";
    Tap("AddCoinButton");
    EXPECT_EQ(WaitMessage(YesNo()), "動画広告を視聴してコインを50枚ゲットしますか？（4/5）");
    Answer(YesNo(), "NoButton");

    // None left: the limit after the Yes, no video.
    Scene()->SetSaveKey(Key::GetFreeCoinLife, 0);
    RewardLoaded();
    Tap("AddCoinButton");
    EXPECT_EQ(WaitMessage(YesNo()), "動画広告を視聴してコインを50枚ゲットしますか？（0/5）");
    Answer(YesNo(), "YesButton");
    EXPECT_EQ(WaitMessage(OkDialog()), "1日の回数上限に達しました");
    Answer(OkDialog(), "OkButton");
    EXPECT_EQ(Coins(), 150);
}

TEST_F(MainSceneFixture, DayTurnRestoresTheVideos) {
    h.SetTimeZone("Asia/Tokyo");
    ASSERT_TRUE(Start());   // 2024-01-01 in Tokyo
    EXPECT_EQ(Saved(Key::CurrentDay), 1);
    Scene()->SetSaveKey(Key::GetFreeCoinLife, 0);
    h.SetUnixTime(1704121199);   // 2024-01-01 23:59:59 in Tokyo
    h.Step();
    EXPECT_EQ(Saved(Key::GetFreeCoinLife), 0) << "the same day";
    h.SetUnixTime(1704121201);   // 2024-01-02 00:00:01
    h.Step();
    EXPECT_EQ(Saved(Key::GetFreeCoinLife), 5);
    EXPECT_EQ(Saved(Key::CurrentDay), 2);
}

}  // namespace
}  // namespace MainSceneTest
