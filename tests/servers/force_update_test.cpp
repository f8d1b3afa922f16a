/*
 * Drives ForceUpdateManager against the in-process GameServer: a check posts the app's version,
 * and the reply decides whether the game goes on or a notice sends the player to the store. The
 * completion callback, counted in completed, lets the game go on and stays uncalled when an update
 * is due. The fixture sets LC_ALL because it picks the language of the notice, and puts it back
 * afterwards.
 */
#include <cstdlib>

#include "Client/Framework/Servers/ForceUpdateManager.h"
#include "tests/servers/server_fixture.h"

using Client::Framework::Servers::ForceUpdateManager;
using namespace ServersTest;

namespace {

constexpr const char* kPath = "common/forceupdate.php";
// StoreURL plus "?id=" and the bundle id: the page that takes the place of a refused address.
const std::string kStorePage = "https://store.example/details?id=com.tolvane.word";

class ForceUpdate : public ServerTest {
protected:
    ForceUpdate() {
        UseSettings({{"ServerBaseURL", server.BaseUrl()}, {"StoreURL", "https://store.example/details"}});
        const char* lang = std::getenv("LC_ALL");
        // Copied before setenv, which may invalidate the pointer from getenv. nullopt stands for
        // unset, so the destructor can unset it again and not leave an empty value.
        savedLang = lang ? std::optional<std::string>(lang) : std::nullopt;
        setenv("LC_ALL", "ja_JP.UTF-8", 1);
        Manager().Initialize("com.tolvane.word");
    }
    ~ForceUpdate() override {
        if (savedLang) setenv("LC_ALL", savedLang->c_str(), 1);
        else unsetenv("LC_ALL");
    }
    static ForceUpdateManager& Manager() { return *ForceUpdateManager::Instance(); }
    void Check() {
        Manager().UpdateCheck([this] { ++completed; });
    }
    int completed = 0;
    std::optional<std::string> savedLang;
};

TEST_F(ForceUpdate, AnAllowedAddressIsOpenedWholeOnTheAnswerAndAgainAfterFiveSeconds) {
    // The app reports 0.1.0, below 9.0 at the first part already (0 < 9), so the server replies
    // with this page.
    server.SetMinimumVersion("9.0", kStorePage);
    Check();
    ASSERT_TRUE(StepUntil([&] { return notices.size() == 1; }));
    EXPECT_EQ(notices[0], ForceUpdateManager::UpdateMessageJapanese);
    ASSERT_EQ(server.Posts().size(), 1u);
    EXPECT_EQ(server.Posts()[0].body, "bundleid=com.tolvane.word&device=android&current_version=0.1.0");
    EXPECT_TRUE(h.OpenedUrls().empty());
    AnswerNotice();
    EXPECT_EQ(h.OpenedUrls(), (std::vector<std::string>{kStorePage}));
    h.StepSeconds(5.0f);
    EXPECT_EQ(h.OpenedUrls(), (std::vector<std::string>{kStorePage, kStorePage}));
    // The repeat happens once: ten further seconds add no third opening.
    h.StepSeconds(10.0f);
    EXPECT_EQ(h.OpenedUrls().size(), 2u);
    EXPECT_EQ(completed, 0);   // the game waits for the update
}

TEST_F(ForceUpdate, EveryOtherReplyLetsTheGameGoOn) {
    const struct {
        Mode mode;
        const char* logged;
    } cases[] = {
        {Mode::Ok, "ForceUpdate : [None]"},   // up to date: an empty body
        {Mode::Empty, "ForceUpdate : [None]"},
        {Mode::Hang, "タイムアウトしました"},
        {Mode::NoMarker, "ForceUpdate : [Unknown Error] : 2 bytes"},
        {Mode::Status500, "ForceUpdate : [Error] HTTP status 500"},
        {Mode::Close, "ForceUpdate : [Error] "},
    };
    for (const auto& c : cases) {
        server.SetMode(kPath, c.mode);
        completed = 0;
        Check();
        ASSERT_TRUE(StepUntil([&] { return completed == 1; })) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_TRUE(notices.empty()) << c.logged;
    }
    EXPECT_FALSE(log.Contains("Internal Server Error"));   // bodies are not logged
}

TEST_F(ForceUpdate, TheTimeOutIsFiveSecondsOfGameTime) {
    server.SetMode(kPath, Mode::Hang);
    Check();
    // 4.9 seconds are still inside the limit; 4.9 + 0.2 = 5.1 are past it.
    h.StepSeconds(4.9f);
    EXPECT_EQ(completed, 0);
    h.StepSeconds(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.Contains("タイムアウトしました"));
}

TEST_F(ForceUpdate, AddressesOffTheStoreHostsOpenTheStorePage) {
    // The scheme must be https and the whole host must match: store.example.evil.example merely
    // starts with the store host. A user part before "@" is refused even on the right host. Letter
    // case in the host is ignored, and an accepted address is opened as received.
    const struct {
        std::string reply;
        std::string opened;
    } cases[] = {
        {"url=javascript:x", kStorePage},
        {"url=http://store.example/details?id=x", kStorePage},
        {"url=https://other.example/", kStorePage},
        {"url=https://store.example.evil.example/", kStorePage},
        {"url=https://user@store.example/", kStorePage},
        {"url=https://STORE.example/details?id=com.tolvane.word&x=y", "https://STORE.example/details?id=com.tolvane.word&x=y"},
    };
    for (const auto& c : cases) {
        server.SetMode(kPath, Mode::Hostile, c.reply);
        // Emptied so that the wait below sees this case's notice and not the previous one.
        notices.clear();
        answers.clear();
        Check();
        ASSERT_TRUE(StepUntil([&] { return notices.size() == 1; })) << c.reply;
        AnswerNotice();
        ASSERT_FALSE(h.OpenedUrls().empty());
        EXPECT_EQ(h.OpenedUrls().back(), c.opened) << c.reply;
    }
    // The ForceUpdateHosts list replaces the host of StoreURL: store.example is no longer accepted
    // from a reply, yet its page remains the fallback.
    UseSettings({{"ServerBaseURL", server.BaseUrl()}, {"StoreURL", "https://store.example/details"}, {"ForceUpdateHosts", "a.example, other.example"}});
    EXPECT_EQ(Manager().UpdateAddress("https://other.example/app"), "https://other.example/app");
    EXPECT_EQ(Manager().UpdateAddress("https://store.example/app"), kStorePage);
}

TEST_F(ForceUpdate, OtherLanguagesGetTheEnglishNoticeAndNothingRunsBeforeInitialize) {
    setenv("LC_ALL", "en_US.UTF-8", 1);
    // The language is read when the dialog is shown, since LC_ALL changed after Initialize.
    Manager().ShowDialog(kStorePage);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], ForceUpdateManager::UpdateMessage);

    Engine::World::Reset();   // a new manager, never initialised
    Check();
    Manager().ShowDialog(kStorePage);
    Settle();
    // Without Initialize not even the completion is called; the one notice is the earlier one.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(server.Posts().empty());
}

}  // namespace
