// The result screen's achievement bars: which records get a bar, their
// order and when each appears; and the ticker of reached records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Game/Containers/AchievementBar.h"
#include "Client/Game/Containers/ResultAchievementContainer.h"
#include "Client/Game/Controllers/AchievementManager.h"
#include "Client/Scenes/ResultWidgets.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/ui/ui.h"
#include "tests/achievements/meta_fixture.h"
#include "tests/support/ui_canvas.h"

namespace AchievementsTest {
namespace {

using Client::Game::Containers::AchievementBar;
using Client::Game::Containers::AchievementContainer;
using Client::Game::Containers::ResultAchievementContainer;
using Client::Game::Controllers::AchievementManager;

// Assembles the result panel by hand, without loading a scene. A test stores its counters, calls
// Start with its achievement table and then ShowTimes, which plays the panel. Goals reads the bars
// that Play created, so it is called last.
class ResultBars : public MetaWorld {
protected:
    void SetUp() override {
        // The base goes first, so the clock and the recording store are in place before the coin
        // manager is used.
        MetaWorld::SetUp();
        Client::Scenes::RegisterResultWidgetTemplates();
        auto* canvas = Testing::BuildCanvas();
        auto* go = Engine::GameObject::Create<Engine::RectTransform>("Result", canvas);
        panel = go->AddComponent<ResultAchievementContainer>();
        panel->root = go;
        panel->achievementRoot = go->GetTransform();
        // Looked up by name, so the registration at the top of SetUp has to come before this.
        panel->achievementBar = Engine::Templates::Find(Client::Scenes::kAchievementBarTemplate);
        panel->coinText = Client::Scenes::Label(Client::Scenes::NewRect("Coins", go->GetTransform()), 20, Client::Scenes::kInk);
        Client::Framework::Servers::CoinManager::Instance()->Initialize("com.tolvane.word");
        Client::Framework::Servers::CoinManager::Instance()->Set(120);
    }
    // Installs the table before the manager initialises.
    void Start(const std::string& table) {
        Table<Master::AchievementMaster>(table);
        AchievementManager::Instance()->Initialize();
    }
    // Seconds from Play until each bar shows, in showing order.
    std::vector<float> ShowTimes() {
        panel->Play(nullptr);
        // Sized from the bars present when Play returns, so Play must create them all at once and
        // only delay their showing. A bar that never shows keeps -1.
        std::vector<float> times(panel->bars().size(), -1);
        // 90 frames are 1.5 seconds, enough for the latest bar expected here, at 1.0 second.
        for (int frame = 1; frame <= 90; ++frame) {
            h.Step();
            // Only the first frame in which a bar is active is kept. Bars stay in list order, so
            // the times also prove the showing order.
            for (std::size_t i = 0; i < times.size(); ++i)
                if (times[i] < 0 && panel->bars()[i]->GetGameObject()->ActiveSelf()) times[i] = frame / 60.0f;
        }
        return times;
    }
    std::vector<int> Goals() const {
        std::vector<int> goals;
        // Takes the number after the slash: "3/6" gives 6 and "-1/0" gives 0. std::stoi throws if
        // no number follows.
        for (const auto& bar : panel->bars()) goals.push_back(std::stoi(bar->progressText->GetText().substr(bar->progressText->GetText().find('/') + 1)));
        return goals;
    }

    ResultAchievementContainer* panel = nullptr;
};

// Bars are sorted by the share of the goal reached: C has 3/6 = 0.5, A has 1/4 = 0.25, and B, with
// no stored counter, has 0/5 = 0. The times fit six slots 0.2 s apart, filled from the end: three
// records start at (6 - 3) * 0.2 = 0.6.
TEST_F(ResultBars, ThreeBarsAppearAtSixEightAndTenTenths) {
    PlayerPrefsEx::SetInt("AchieveTagA", 1, true);
    PlayerPrefsEx::SetInt("AchieveTagC", 3, true);
    Start(R"([{"id": 1, "achievedType": "Tag", "detail": "A", "achievedCount": 4},
              {"id": 2, "achievedType": "Tag", "detail": "B", "achievedCount": 5},
              {"id": 3, "achievedType": "Tag", "detail": "C", "achievedCount": 6}])");
    const auto times = ShowTimes();
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.6f, 0.02f);
    EXPECT_NEAR(times[1], 0.8f, 0.02f);
    EXPECT_NEAR(times[2], 1.0f, 0.02f);
    EXPECT_EQ(Goals(), (std::vector<int>{6, 4, 5}));   // 3/6, then 1/4, then 0/5
    EXPECT_EQ(panel->coinText->GetText(), "120");
    EXPECT_EQ(panel->bars()[0]->progressText->GetText(), "3/6");
}

// Records 1 and 3 both read the counter of C, which is 3. 3/6 is nearer than 3/8, so the goal of 6
// is kept and the goal of 8 gets no bar.
TEST_F(ResultBars, RecordsSharingAKeyShowOneBar) {
    PlayerPrefsEx::SetInt("AchieveTagC", 3, true);
    Start(R"([{"id": 1, "achievedType": "Tag", "detail": "C", "achievedCount": 8},
              {"id": 2, "achievedType": "Tag", "detail": "B", "achievedCount": 5},
              {"id": 3, "achievedType": "Tag", "detail": "C", "achievedCount": 6}])");
    const auto times = ShowTimes();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(Goals(), (std::vector<int>{6, 5}));   // C's nearer record stands for its key
    // The spacing counts the records, as for three bars.
    EXPECT_NEAR(times[0], 0.6f, 0.02f);
    EXPECT_NEAR(times[1], 0.8f, 0.02f);
}

TEST_F(ResultBars, AtMostSixBarsAndGoalsOfZeroCountAsDone) {
    std::string table = "[";
    // K1 to K8 get goals 11 to 18 and no stored counter, so all stand at 0. K9 gets the goal of 0.
    for (int i = 1; i <= 9; ++i)
        table += (i > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
                 R"(, "achievedType": "Tag", "detail": "K)" + std::to_string(i) + R"(", "achievedCount": )" +
                 std::to_string(i == 9 ? 0 : 10 + i) + "}";
    PlayerPrefsEx::SetInt("AchieveTagK9", -1, true);   // below its goal of 0: unreached
    Start(table + "]");
    const auto times = ShowTimes();
    ASSERT_EQ(times.size(), 6u);
    // A bar due at 0 is first seen after one step, at 1/60 = 0.017 s, which the tolerance of 0.02
    // still admits.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.2f * static_cast<float>(i), 0.02f) << i;
    EXPECT_EQ(Goals().front(), 0);   // the goal of 0 first, as done; no division by 0
    EXPECT_EQ(panel->bars().front()->progressText->GetText(), "-1/0");
}

TEST_F(ResultBars, TickerShowsReachedRecordsOneAfterAnother) {
    auto* go = Engine::GameObject::Create<Engine::RectTransform>("Ticker");
    auto* ticker = go->AddComponent<AchievementContainer>();
    auto* back = Engine::GameObject::Create<Engine::RectTransform>("Back", go->GetTransform());
    auto* textRect = Client::Scenes::NewRect("Text", back->GetTransform());
    ticker->backGround = back;
    ticker->textTransform = textRect;
    ticker->text = Client::Scenes::Label(textRect, 20, Client::Scenes::kInk);
    back->SetActive(false);
    Master::AchievementModel first;
    first.comment = "ACHIEVE_STAGE_CLEAR";
    ticker->Play(first);
    // Queued behind the first play, to show that the ticker does not run two at once.
    ticker->Play(first);
    ticker->OnUpdate();
    EXPECT_EQ(ticker->step, 1);
    EXPECT_TRUE(back->ActiveSelf());
    // rfind with position 0 can only match at the start, so this tests the prefix and leaves the
    // rest of the text open.
    EXPECT_EQ(ticker->text->GetText().rfind("10 GET!  ", 0), 0u);
    // The text starts at 710 and slides to 0 within the first second.
    EXPECT_FLOAT_EQ(textRect->AnchoredPosition().x, 710);
    h.StepSeconds(1.0f);
    EXPECT_NEAR(textRect->AnchoredPosition().x, 0, 0.5f);
    h.StepSeconds(1.1f);
    // After 2.1 seconds in all, the first entry is finished and its background hidden, but the
    // second stays queued until OnUpdate is called again.
    EXPECT_EQ(ticker->step, 0);
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_EQ(ticker->achiveList.size(), 1u);
    ticker->OnUpdate();
    EXPECT_EQ(ticker->step, 1);
}

}  // namespace
}  // namespace AchievementsTest
