// Service keys come from settings only and never reach the log or the
// analytics file.
#include "Client/Framework/Ads/AdMob.h"
#include "Client/Framework/Ads/ApplovinMax.h"
#include "Client/Framework/Analytics/FirebaseAnaliticsManager.h"
#include "Client/Framework/Analytics/TenjinManager.h"
#include "Client/Game/Controllers/Timer/AdTimeController.h"
#include "tests/services/services_fixture.h"

namespace ServicesTest {
namespace {

TEST_F(ServicesFixture, ServiceKeysAreReadFromSettingsAndNeverLoggedOrWritten) {
    // Both settings are in place before either wrapper is first asked for.
    ScopedSetting sdkKey("KANAGRID_APPLOVINMAX_SDKKEY", "MARKER-SDK-KEY-7f3a");
    ScopedSetting apiKey("KANAGRID_TENJINMANAGER_API_KEY", "MARKER-API-KEY-91c2");
    // Replaces the fake from SetUp, because this form writes the events to analytics.jsonl, which
    // is searched below.
    Engine::Analytics::Use(Engine::MakeDesktopAnalytics());

    auto* max = Client::Framework::Ads::ApplovinMax::Instance();
    auto* tenjin = Client::Framework::Analitics::TenjinManager::Instance();
    EXPECT_EQ(max->SdkKey, "MARKER-SDK-KEY-7f3a");
    EXPECT_EQ(tenjin->API_KEY, "MARKER-API-KEY-91c2");

    // Everything these wrappers log or send.
    max->Initialize();
    tenjin->Initialize();
    max->OnInterstitialFailedEvent("unit", 1);
    max->OnRewardedAdDisplayedEvent("unit");
    max->OnRewardedAdReceivedRewardEvent("unit", {"coin", 1});
    Client::Game::Controllers::Timer::AdTimeController::ShowVideo("Movie", {});
    auto* analyticsManager = Client::Framework::Analitics::FirebaseAnaliticsManager::Instance();
    analyticsManager->Initialize({});
    auto* admob = Client::Framework::Ads::AdMob::Instance();
    admob->Initialize();
    ads->CompleteInitialize();
    // The analytics start-up needs some frames; the limit of 300 keeps a start-up that never ends
    // from hanging the test.
    for (int i = 0; i < 300 && !analyticsManager->initialized(); ++i) h.Step();
    // Longer than the three seconds after which a failed ad is loaded again, so what that reload
    // logs is searched too.
    h.StepSeconds(4);
    analyticsManager->StageClear(3);

    const std::string file = ReadText(data / "analytics.jsonl");
    // Proves that events were written. ReadText gives an empty string for a missing file, and the
    // searches below would then pass without checking anything.
    EXPECT_NE(file.find("app_open"), std::string::npos);
    // Only the front part of each key is searched for, so a key cut short after it is found as
    // well.
    for (const char* secret : {"MARKER-SDK-KEY", "MARKER-API-KEY"}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    }
}

}  // namespace
}  // namespace ServicesTest
