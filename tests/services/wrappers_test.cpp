// The second ad provider's wrapper, the video cooldown, the interstitial
// time and the attribution wrapper.
#include "Client/Framework/Ads/AdInterstitialController.h"
#include "Client/Framework/Ads/ApplovinMax.h"
#include "Client/Framework/Analytics/TenjinManager.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Game/Controllers/Timer/AdTimeController.h"
#include "tests/services/services_fixture.h"

namespace ServicesTest {
namespace {

using Client::Framework::Ads::ApplovinMax;
using Client::Framework::Core::PlayerPrefsEx;
using Client::Game::Controllers::Timer::AdTimeController;

using WrappersTest = ServicesFixture;

// ShowInterstitial calls back at once, while ShowReward leaves its callback waiting although
// IsRewardReady says true. The event handlers are then called directly, to show that whichever
// comes first uses up the waiting callback.
TEST_F(WrappersTest, ApplovinMaxAnswersAtOnceOrNeverAndItsCallbacksRunOnce) {
    ApplovinMax* max = ApplovinMax::Instance();
    max->Initialize();
    EXPECT_TRUE(max->initialized);
    EXPECT_FALSE(max->IsInterstitialReady());
    EXPECT_TRUE(max->IsRewardReady());
    int interstitials = 0;
    max->ShowInterstitial([&] { ++interstitials; });
    EXPECT_EQ(interstitials, 1);
    int rewards = 0;
    max->ShowReward([&](bool) { ++rewards; });
    // 600 frames without an answer: nothing but an event handler ends a reward.
    h.Step(600);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log.Contains("IsRewardReady:True"));

    std::vector<bool> results;
    // Replaces the callback that ShowReward left waiting, so the rewards counter stays out of what
    // follows.
    max->onRewardFinished = [&](bool r) { results.push_back(r); };
    max->OnRewardedAdReceivedRewardEvent("unit", {"coin", 5});
    max->OnRewardedAdDismissedEvent("unit");   // finds none
    EXPECT_EQ(results, std::vector<bool>{true});
    // The failure answers false and uses up the callback. The reward event after it finds none, so
    // the list ends as true, false and gets no third entry.
    max->onRewardFinished = [&](bool r) { results.push_back(r); };
    max->OnRewardedAdFailedToDisplayEvent("unit", 3);
    max->OnRewardedAdReceivedRewardEvent("unit", {"coin", 5});
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("OnRewardedAdReceivedRewardEvent:Reward: 5 coin"));
    EXPECT_TRUE(log.Contains("RewardedAdFailedToDisplayEvent:3"));

    int dismissed = 0;
    max->onInterstitialFinished = [&] { ++dismissed; };
    max->OnInterstitialDismissedEvent("unit");
    max->OnInterstitialDismissedEvent("unit");
    EXPECT_EQ(dismissed, 1);
}

// Steps to 2.9 s, where nothing may have been loaded, and then to 3.1 s, where both the
// interstitial and the rewarded ad have been loaded once.
TEST_F(WrappersTest, ApplovinMaxReloadsThreeSecondsAfterAFailureWhileItLives) {
    ApplovinMax* max = ApplovinMax::Instance();
    max->OnInterstitialFailedEvent("unit", 1);
    max->OnRewardedAdFailedEvent("unit", 2);
    h.StepSeconds(2.9f);
    EXPECT_FALSE(log.Contains("ApplovinMax.LoadInterstitial"));
    h.StepSeconds(0.2f);
    EXPECT_EQ(log.Count("ApplovinMax.LoadInterstitial"), 1);
    EXPECT_EQ(log.Count("ApplovinMax.LoadRewardedAd"), 1);

    max->OnInterstitialFailedEvent("unit", 1);
    // Destroys the owner while a second reload is waiting. The count must stay at the 1 from the
    // first part even after four more seconds.
    Engine::Destroy(max->GetGameObject());
    h.StepSeconds(4);
    EXPECT_EQ(log.Count("ApplovinMax.LoadInterstitial"), 1);   // its owner is gone
}

// Every way an ad can end must bring back the mute state from before it. All endings run on the
// same wrapper, so one that left its state behind would spoil the next.
TEST_F(WrappersTest, ApplovinMaxMutesTheSoundWhileAnAdPlaysAndKeepsASavedMute) {
    using Show = void (ApplovinMax::*)(const std::string&);
    struct Ending {
        const char* name;
        Show displayed;
        std::function<void(ApplovinMax*)> end;
    };
    const Ending endings[] = {
        {"interstitial dismissed", &ApplovinMax::OnInterstitialDisplayedEvent, [](ApplovinMax* m) { m->OnInterstitialDismissedEvent("u"); }},
        {"reward received", &ApplovinMax::OnRewardedAdDisplayedEvent, [](ApplovinMax* m) { m->OnRewardedAdReceivedRewardEvent("u", {}); }},
        {"rewarded dismissed", &ApplovinMax::OnRewardedAdDisplayedEvent, [](ApplovinMax* m) { m->OnRewardedAdDismissedEvent("u"); }},
        {"failed to display", &ApplovinMax::OnRewardedAdDisplayedEvent, [](ApplovinMax* m) { m->OnRewardedAdFailedToDisplayEvent("u", 1); }},
    };
    auto& volume = Client::Framework::Sounds::SoundManager::Instance()->volume;
    ApplovinMax* max = ApplovinMax::Instance();
    for (bool savedMute : {false, true}) {
        // The saved mute is the case that matters: an ending that simply turned the sound on would
        // pass with false and fail with true.
        volume.SetMute(savedMute);
        for (const Ending& e : endings) {
            SCOPED_TRACE(std::string(e.name) + (savedMute ? ", saved mute" : ""));
            (max->*e.displayed)("u");
            EXPECT_TRUE(volume.Mute());
            e.end(max);
            EXPECT_EQ(volume.Mute(), savedMute);
        }
    }
}

// The rest is the length less the time since saving, and not below 0. Saved 8 minutes ago: 600 -
// 480 = 120, shown as 2:00. Saved 11 minutes ago: 660 s have passed, so 0.
TEST_F(WrappersTest, RestTimeOfTheVideoCooldown) {
    struct Case {
        const char* name;
        double now;
        // Given as an age and stored as now minus that age; an empty value leaves the key deleted.
        std::optional<std::int64_t> saved;   // seconds before now
        std::int64_t rest;
        const char* text;
    };
    constexpr double k2024 = 1704067200;   // 2024-01-01
    constexpr double k2040 = 2208988800;   // 2040-01-01: past 32-bit seconds
    // 2208988800 is above 2147483647, the largest signed 32-bit number, so the 2040 row fails if
    // either the clock or the saved time passes through 32 bits.
    const Case cases[] = {
        {"saved 8 minutes ago", k2024, 8 * 60, 120, "2:00"},
        {"saved 11 minutes ago", k2024, 11 * 60, 0, "0:00"},
        {"125 s left", k2024, 475, 125, "2:05"},
        {"just saved", k2024, 0, 600, "10:00"},
        {"never saved", k2024, std::nullopt, 0, "0:00"},
        {"in 2040", k2040, 100, 500, "8:20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the never saved row would read the time that the row before it stored.
        PlayerPrefsEx::DeleteKey("Movie");
        h.SetUnixTime(c.now);
        if (c.saved) PlayerPrefsEx::SetLong("Movie", static_cast<std::int64_t>(c.now) - *c.saved, true);
        EXPECT_EQ(AdTimeController::GetRestTime("Movie", 600), c.rest);
        // This call takes no length, and the expected texts fit the same 600 s that GetRestTime is
        // given above.
        EXPECT_EQ(AdTimeController::GetRestTimeString("Movie"), c.text);
    }
    // A saved time far in the future neither wraps nor overflows.
    PlayerPrefsEx::SetLong("Movie", INT64_MIN, true);
    // INT64_MIN is the smallest time the store can hold. Now minus that is more than a 64-bit
    // integer holds, so a plain subtraction would overflow; the answer must be 0, as for any time
    // long past.
    EXPECT_EQ(AdTimeController::GetRestTime("Movie", 600), 0);
}

// The cooldown starts when the video is asked for, not when a reward arrives: the second provider
// gives no answer here, yet the time is saved and the full 10:00 is left.
TEST_F(WrappersTest, ShowVideoLogsTheEventSavesNowAndAsksTheSecondProvider) {
    h.SetUnixTime(1704067200);
    AdTimeController::ShowVideo("MovieHeal", {});
    ASSERT_EQ(analytics->customEvents.size(), 1u);
    EXPECT_EQ(analytics->customEvents[0].name, "ShowVideo");
    EXPECT_EQ(analytics->customEvents[0].data, (Engine::CustomEventData{{"default", std::string("MovieHeal")}}));
    EXPECT_EQ(PlayerPrefsEx::GetLong("MovieHeal"), 1704067200);
    // ApplovinMax logs this line when a reward is shown, so it proves which provider was asked.
    EXPECT_TRUE(log.Contains("IsRewardReady:True"));
    EXPECT_EQ(AdTimeController::GetRestTimeString("MovieHeal"), "10:00");
}

// Initialize loads the saved time. Going into the background leaves it alone, and only coming back
// replaces it with the current time, in the field and in the store.
TEST_F(WrappersTest, TheInterstitialTimeIsSavedWhenTheApplicationComesBack) {
    PlayerPrefsEx::SetLong("InterstitialShowedTime", 1700000000, true);
    auto* controller = Engine::GameObject::Create("Ads")->AddComponent<Client::Framework::Ads::AdInterstitialController>();
    controller->Initialize(900);
    EXPECT_EQ(controller->adShowedTime, 1700000000);
    h.SetUnixTime(1704067200);
    Engine::World::Get().SetPaused(true);
    EXPECT_EQ(PlayerPrefsEx::GetLong("InterstitialShowedTime"), 1700000000);
    Engine::World::Get().SetPaused(false);
    EXPECT_EQ(controller->adShowedTime, 1704067200);
    EXPECT_EQ(PlayerPrefsEx::GetLong("InterstitialShowedTime"), 1704067200);
}

// The text has ad_network before deferred_deeplink_url although the call lists them the other way
// round. The key other is dropped, and an empty set of parameters leaves the text empty.
TEST_F(WrappersTest, TheDeferredDeepLinkAppendsTheKnownKeysInTheirFixedOrder) {
    auto* tenjin = Client::Framework::Analitics::TenjinManager::Instance();
    tenjin->_DeferredDeeplinkCallback({});
    EXPECT_EQ(tenjin->deeplinkCallback, "");
    tenjin->_DeferredDeeplinkCallback({{"deferred_deeplink_url", "app://x"}, {"other", "y"}, {"ad_network", "net"}});
    EXPECT_EQ(tenjin->deeplinkCallback,
              "\n===> DeferredDeeplinkCallback ---> adNetwork: net\n===> DeferredDeeplinkCallback ---> deferredDeeplink: app://x");
}

}  // namespace
}  // namespace ServicesTest
