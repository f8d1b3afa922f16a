/*
 * Exercises the three ways a player's id comes about: read from the preferences, given by the
 * server, or made on the device when no server is set. Start() asks for the id and counts
 * completions; requests run in real time, so the tests step frames until a completion or a notice
 * shows up. A failed request saves nothing and completes nothing, and its message goes to the
 * fixture's recorder or to the platform dialog, whose answer leads back to the boot scene.
 */
#include <regex>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Natives/NativeDialogManager.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "engine/platform/platform_dialogs.h"
#include "engine/ui/ui.h"
#include "tests/servers/server_fixture.h"

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Scenes::SceneManager;
using Client::Framework::Servers::UserIdManager;
using namespace ServersTest;

namespace {

constexpr const char* kPath = "common/create_userid.php";

class UserIds : public ServerTest {
protected:
    UserIdManager& Ids() { return *UserIdManager::Instance(); }
    // The callback may run inside this call, as with a saved id, or on a later frame once the
    // server has replied.
    void Start() {
        Ids().Initialize("com.tolvane.word", [this] { ++completed; });
    }
    int completed = 0;
};

TEST_F(UserIds, ASavedIdIsUsedWithoutAsking) {
    PlayerPrefsEx::SetString("UserId", "kg-user-7", true);
    Start();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Ids().userId(), "kg-user-7");
    Settle();
    EXPECT_TRUE(server.Posts().empty());
}

TEST_F(UserIds, AGoodReplyIsSavedAndTwoCallsMakeOneRequest) {
    Start();
    // The second call joins the request already under way: both callbacks run, but the server sees
    // one post.
    Start();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Ids().userId(), "");
    ASSERT_TRUE(StepUntil([&] { return completed == 2; }));
    EXPECT_EQ(Ids().userId(), "kg-user-1");
    EXPECT_EQ(Ids().userNumberId(), "kguser1");
    EXPECT_EQ(PlayerPrefsEx::GetString("UserId"), "kg-user-1");
    ASSERT_EQ(server.Posts().size(), 1u);
    EXPECT_EQ(server.Posts()[0].path, kPath);
    EXPECT_EQ(server.Posts()[0].body, "bundleid=com.tolvane.word");

    Start();   // done for this process
    EXPECT_EQ(completed, 3);
    Settle();
    EXPECT_EQ(server.Posts().size(), 1u);
    EXPECT_FALSE(log.Contains("kg-user-1"));   // the id is not logged
}

TEST_F(UserIds, EveryFailureSavesNothingAndShowsTheNetworkErrorAgainAtEachTry) {
    // The bodies include an empty value, markup, a script address, bytes that are not valid UTF-8
    // (0xC3 must be followed by a continuation byte, and 0x28 is none), one megabyte of text and
    // 65 letters.
    const struct {
        Mode mode;
        std::string body;
    } cases[] = {
        {Mode::Status500, ""}, {Mode::Empty, ""}, {Mode::NoMarker, ""}, {Mode::Hang, ""}, {Mode::Close, ""},
        {Mode::Hostile, "value="}, {Mode::Hostile, "value=<b>x</b>"}, {Mode::Hostile, "url=javascript:x"},
        {Mode::Hostile, "value=\xC3\x28\xFF"}, {Mode::Hostile, "value=" + std::string(1 << 20, 'v')},
        {Mode::Hostile, "value=" + std::string(65, 'a')},
    };
    int tries = 0;
    for (const auto& c : cases) {
        server.SetMode(kPath, c.mode, c.body);
        Start();
        ++tries;
        // Notices pile up over the loop, so their number must equal the tries so far. The body is
        // cut to 20 characters to keep a failure message readable.
        ASSERT_TRUE(StepUntil([&] { return notices.size() == static_cast<std::size_t>(tries); })) << c.body.substr(0, 20);
        EXPECT_EQ(notices.back(), UserIdManager::NetworkErrorMessage);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(Ids().userId(), "");
        EXPECT_FALSE(PlayerPrefsEx::HasKey("UserId"));
        EXPECT_EQ(server.Posts().size(), static_cast<std::size_t>(tries));   // each try asks again
    }
}

TEST_F(UserIds, TheHttpsTwinsCertificateIsRefused) {
    // Declared before the twin, so it is destroyed after the server that was given its address.
    TestCertificate certificate;
    GameServer twin(&certificate);
    UseSettings({{"ServerBaseURL", twin.BaseUrl()}});
    Start();
    ASSERT_TRUE(StepUntil([&] { return notices.size() == 1; }));
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(PlayerPrefsEx::HasKey("UserId"));
    // The connection ends at the handshake, before a request is sent.
    EXPECT_TRUE(twin.Posts().empty());
}

TEST_F(UserIds, AnsweringTheNetworkErrorLoadsTheBootSceneAfterTheFade) {
    Engine::SceneRegistry::Register("Title", [](Engine::Scene&) {});
    Engine::SceneRegistry::Register("BootScene", [](Engine::Scene&) {});
    h.LoadScene("Title");
    SceneManager::Instance()->Initialize();
    server.SetMode(kPath, Mode::Status500);
    Start();
    ASSERT_TRUE(StepUntil([&] { return notices.size() == 1; }));
    AnswerNotice();
    // At 60 frames a second 14 frames are 0.233 s, just short of the fade; two more make 0.267 s,
    // just past it.
    h.Step(14);   // the 0.25 s fade
    EXPECT_EQ(Engine::SceneLoader::ActiveScene().Name(), "Title");
    h.Step(2);
    EXPECT_EQ(Engine::SceneLoader::ActiveScene().Name(), "BootScene");
    Engine::SceneRegistry::Clear();
}

TEST_F(UserIds, TheNetworkErrorIsAPlatformDialogWhoseTapLoadsTheBootSceneAfterTheFade) {
    // This scene has an EventSystem because the tap further down must reach the dialog's button.
    Engine::SceneRegistry::Register("Title", [](Engine::Scene&) {
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    });
    Engine::SceneRegistry::Register("BootScene", [](Engine::Scene&) {});
    h.LoadScene("Title");
    SceneManager::Instance()->Initialize();
    Engine::PlatformDialogs::Use(Engine::MakeDesktopPlatformDialogs());
    Client::Framework::Natives::NativeDialogManager::InstallServerNotice();
    // Searches afresh at every call and gives null when the dialog is gone, so no pointer to a
    // destroyed object is kept.
    const auto part = [](const std::string& name) -> Engine::GameObject* {
        Engine::GameObject* root = Engine::GameObject::Find("DesktopDialogs");
        if (!root) return nullptr;
        for (auto* t : root->GetComponentsInChildren<Engine::RectTransform>())
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    };

    server.SetMode(kPath, Mode::Close);
    Start();
    ASSERT_TRUE(StepUntil([&] { return part("Close") != nullptr; }));
    EXPECT_EQ(part("Message")->GetComponent<Engine::Text>()->GetText(), UserIdManager::NetworkErrorMessage);
    // Half a second is twice the fade, so a scene change that did not wait for the tap would show
    // here.
    h.Step(30);
    EXPECT_EQ(Engine::SceneLoader::ActiveScene().Name(), "Title");   // the game waits for the player
    h.Tap(part("Close")->GetTransformAs<Engine::RectTransform>()->ScreenRect().center());
    EXPECT_EQ(part("Close"), nullptr);
    int frames = 0;
    // The limit of 60 frames ends the loop if the scene never changes.
    while (Engine::SceneLoader::ActiveScene().Name() == "Title" && frames < 60) {
        h.Step();
        ++frames;
    }
    EXPECT_EQ(Engine::SceneLoader::ActiveScene().Name(), "BootScene");
    EXPECT_GE(frames, 15);   // the answer on the next frame, then the 0.25 s fade
    EXPECT_LE(frames, 18);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(PlayerPrefsEx::HasKey("UserId"));
    Engine::SceneRegistry::Clear();
}

TEST_F(UserIds, WithoutAServerTheIdIsMadeOnTheDevice) {
    UseSettings(nlohmann::json::object());
    // The id begins with the local date and time, so the zone is fixed before it is made.
    h.SetTimeZone("UTC");
    Start();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(std::regex_match(Ids().userId(), std::regex("240101-0000-00[0-9]{1,2}"))) << Ids().userId();
    EXPECT_EQ(PlayerPrefsEx::GetString("UserId"), Ids().userId());
    EXPECT_TRUE(notices.empty());

    // A server address that may not be used is a failure, not "no server".
    Engine::World::Reset();
    // A fresh store drops the id saved by the first half, which would otherwise be used without
    // looking at the address.
    Engine::Prefs::UseMemory();
    UseSettings({{"ServerBaseURL", "http://game.example/"}});
    completed = 0;
    Start();
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(PlayerPrefsEx::HasKey("UserId"));
}

TEST_F(UserIds, UpdateUserIdSavesForTheNextStartOnly) {
    PlayerPrefsEx::SetString("UserId", "kg-user-7", true);
    Start();
    Ids().UpdateUserId("kg-user-9");
    EXPECT_EQ(Ids().userId(), "kg-user-7");
    EXPECT_EQ(PlayerPrefsEx::GetString("UserId"), "kg-user-9");
    // A malformed id is turned down and the one saved before stays.
    Ids().UpdateUserId("../../etc");
    EXPECT_EQ(PlayerPrefsEx::GetString("UserId"), "kg-user-9");
}

}  // namespace
