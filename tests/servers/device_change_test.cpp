/*
 * Plays a device change from both ends against the in-process GameServer and checks the prefs, the
 * server's state and the posts sent. The old device uploads its gem total and gets a one-time
 * password; the new device trades it for a user id, fetches the balance and ends the transfer.
 * NewDevice swaps the device while the server keeps its state, so one test can be both sides.
 * Failures come from switching one server path to another Mode.
 */
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Servers/DeviceChangeManager.h"
#include "Client/Framework/Servers/GemManager.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "tests/servers/server_fixture.h"

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::DeviceChangeManager;
using Client::Framework::Servers::GemManager;
using Client::Framework::Servers::UserIdManager;
using namespace ServersTest;

namespace {

constexpr const char* kGenerate = "common/devicechangegenerate.php";
constexpr const char* kGemSet = "common/gemset.php";
constexpr const char* kExecute = "common/devicechangeexecute.php";
constexpr const char* kBalance = "common/getgembalance.php";
// Spelled exactly as GameServer registers it; SetMode under another spelling would leave this post
// answering normally.
constexpr const char* kDelete = "common/devciechangedelete.php";
const std::string kFailed(DeviceChangeManager::FailedMessage);

class DeviceChange : public ServerTest {
protected:
    DeviceChange() { NewDevice(); }

    // A device with its own store: free and paid gems, and a user id when given.
    void NewDevice(const std::string& userId = "", int paid = 0, int free = 0) {
        // The reset drops the previous device's managers. The prefs are filled before the new ones
        // are initialised, so that they start on a device already holding these values.
        Engine::World::Reset();
        Engine::Prefs::UseMemory();
        PlayerPrefsEx::SetInt("Gems", paid, true);
        PlayerPrefsEx::SetInt("FreeGems", free, true);
        if (!userId.empty()) {   // a saved id: no request
            PlayerPrefsEx::SetString("UserId", userId, true);
            UserIdManager::Instance()->Initialize("com.tolvane.word", [] {});
        }
        GemManager::Instance()->Initialize("com.tolvane.word");
        Manager().Initialize("com.tolvane.word");
        // Drops the previous device's posts too, so a test that needs them must copy them before
        // calling NewDevice.
        server.ClearPosts();
    }
    static DeviceChangeManager& Manager() { return *DeviceChangeManager::Instance(); }

    // Runs ChangeExecute to its answer.
    void Execute(const std::string& password) {
        // In a loop over cases a leftover true would end StepUntil at once, with the previous
        // answer still in place.
        answered = false;
        Manager().ChangeExecute(password, [this](bool ok, const std::string& message) {
            answered = true;
            success = ok;
            text = message;
        });
        ASSERT_TRUE(StepUntil([&] { return answered; }));
        Settle();
    }
    std::string CreatePassword() {
        // Tells a callback that never came from the empty text that means refusal: the former
        // returns "(none)", so a comparison with "" cannot pass by accident.
        std::optional<std::string> password;
        Manager().CreatePassword([&](const std::string& p) { password = p; });
        EXPECT_TRUE(StepUntil([&] { return password.has_value(); }));
        return password.value_or("(none)");
    }

    bool answered = false;
    bool success = false;
    std::string text;
};

TEST_F(DeviceChange, TheAccountMovesInFivePostsAndOnlyThePaidGemsGoWithIt) {
    NewDevice("kg-user-1", 40, 5);
    const std::string password = CreatePassword();
    // The server numbers a password from its count of open ones: 100000 + 0 + 1.
    EXPECT_EQ(password, "pw100001");
    EXPECT_EQ(server.Balance("kg-user-1"), 45);   // the gem total
    const auto old = server.Posts();

    NewDevice("", 0, 3);
    Execute(password);
    EXPECT_TRUE(success);
    EXPECT_EQ(text, DeviceChangeManager::SuccessMessage);
    EXPECT_EQ(PlayerPrefsEx::GetString("UserId"), "kg-user-1");
    EXPECT_EQ(UserIdManager::Instance()->userId(), "");   // taken up at the next start
    // The server's balance, 40 + 5 = 45 from the old device, is stored as paid gems; the 3 free
    // gems are this device's own.
    EXPECT_EQ(PlayerPrefsEx::GetInt("Gems", 0), 45);
    EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 0), 3);
    EXPECT_FALSE(server.PasswordOpen(password));

    // Fixes the order as well as the bodies. The userid in the last two comes from the reply to
    // execute, as the new device had none.
    const std::vector<std::pair<std::string, std::string>> expected{
        {kGenerate, "bundleid=com.tolvane.word&userid=kg-user-1&device=android"},
        {kGemSet, "bundleid=com.tolvane.word&userid=kg-user-1&device=android&value=45"},
        {kExecute, "bundleid=com.tolvane.word&password=pw100001&device=android"},
        {kBalance, "bundleid=com.tolvane.word&password=pw100001&device=android&pw=&userid=kg-user-1"},
        {kDelete, "bundleid=com.tolvane.word&password=pw100001&device=android&pw=&userid=kg-user-1"},
    };
    std::vector<std::pair<std::string, std::string>> posted;
    for (const auto& p : old) posted.emplace_back(p.path, p.body);
    for (const auto& p : server.Posts()) posted.emplace_back(p.path, p.body);
    EXPECT_EQ(posted, expected);
    // The password alone leads the server to the account, so it must stay out of the log.
    EXPECT_FALSE(log.Contains("pw100001"));
}

TEST_F(DeviceChange, AWrongPasswordPostsNothingMore) {
    // Never issued, so the server replies "invalid_password", which gets a message of its own
    // instead of the general failure.
    Execute("pw999999");
    EXPECT_FALSE(success);
    EXPECT_EQ(text, DeviceChangeManager::InvalidPasswordMessage);
    EXPECT_EQ(server.PostedPaths(), (std::vector<std::string>{kExecute}));
}

TEST_F(DeviceChange, EveryDeadEndAnswersFalseAndSavesNothing) {
    // posts is also the number of the failing step, as nothing is sent after it: 1 execute, 2
    // balance, 3 delete. A balance above 2147483647, such as 99999999999, is refused and not cut
    // down to fit.
    const struct {
        const char* path;
        Mode mode;
        std::string body;
        std::string text;
        std::size_t posts;
    } cases[] = {
        {kExecute, Mode::Status500, "", "[エラー]Internal Server Error", 1},
        {kExecute, Mode::Close, "", "[エラー]", 1},
        {kExecute, Mode::Empty, "", kFailed, 1},
        {kExecute, Mode::NoMarker, "", kFailed, 1},
        {kExecute, Mode::Hang, "", kFailed, 1},
        {kExecute, Mode::Hostile, "value=\xC3\x28\xFF", kFailed, 1},
        {kExecute, Mode::Hostile, std::string(1 << 20, 'v'), "[エラー]", 1},
        {kBalance, Mode::Status500, "", kFailed, 2},
        {kBalance, Mode::Empty, "", kFailed, 2},
        {kBalance, Mode::NoMarker, "", kFailed, 2},
        {kBalance, Mode::Hang, "", kFailed, 2},
        {kBalance, Mode::Close, "", kFailed, 2},
        {kBalance, Mode::Hostile, "value=-5", kFailed, 2},
        {kBalance, Mode::Hostile, "value=99999999999", kFailed, 2},
        {kBalance, Mode::Hostile, "value=12abc", kFailed, 2},
        {kBalance, Mode::Hostile, "value=abc=def", kFailed, 2},
        {kDelete, Mode::Status500, "", kFailed, 3},
        {kDelete, Mode::Hang, "", kFailed, 3},
        {kDelete, Mode::Close, "", kFailed, 3},
    };
    for (const auto& c : cases) {
        const std::string why = std::string(c.path) + " " + c.body.substr(0, 20);
        NewDevice("", 0, 3);
        server.SetAllModes(Mode::Ok);
        server.SetBalance("kg-user-1", 45);
        server.SetMode(c.path, c.mode, c.body);
        // Issued directly on the server, so no generate or gemset post enters the count.
        Execute(server.IssuePassword("kg-user-1"));
        EXPECT_FALSE(success) << why;
        EXPECT_EQ(text, c.text) << why;
        EXPECT_EQ(server.Posts().size(), c.posts) << why;
        // Holds for a failed delete too, when id and balance are already known: saving has to wait
        // for its answer. The default -1 below tells a missing key from a stored 0.
        EXPECT_FALSE(PlayerPrefsEx::HasKey("UserId")) << why;
        EXPECT_EQ(PlayerPrefsEx::GetInt("Gems", -1), 0) << why;
        EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", -1), 3) << why;
    }
}

TEST_F(DeviceChange, APasswordIsGivenOnlyWhenTheGemTotalReachedTheServer) {
    // When gemset fails, the second post, the server has already issued a password; it is withheld
    // because the balance behind it would be out of date.
    const struct {
        const char* path;
        Mode mode;
        std::size_t posts;
    } cases[] = {
        {kGenerate, Mode::Status500, 1}, {kGenerate, Mode::Empty, 1}, {kGenerate, Mode::NoMarker, 1}, {kGenerate, Mode::Hang, 1},
        {kGemSet, Mode::Status500, 2},   {kGemSet, Mode::Hang, 2},    {kGemSet, Mode::Close, 2},
    };
    for (const auto& c : cases) {
        NewDevice("kg-user-1", 40, 5);
        server.SetAllModes(Mode::Ok);
        server.SetMode(c.path, c.mode);
        EXPECT_EQ(CreatePassword(), "") << c.path;
        Settle();
        EXPECT_EQ(server.Posts().size(), c.posts) << c.path;
    }
    // No user id yet: nothing is posted.
    NewDevice("", 40, 5);
    // Undoes the Close mode of the last case, so that only the lacking id can explain the empty
    // answer.
    server.SetAllModes(Mode::Ok);
    EXPECT_EQ(CreatePassword(), "");
    Settle();
    EXPECT_TRUE(server.Posts().empty());
}

TEST_F(DeviceChange, NothingRunsBeforeInitializeAndARefusedAddressFailsAtOnce) {
    Engine::World::Reset();
    bool called = false;
    Manager().ChangeExecute("pw", [&](bool, const std::string&) { called = true; });
    Manager().CreatePassword([&](const std::string&) { called = true; });
    Settle();
    EXPECT_FALSE(called);

    Manager().Initialize("com.tolvane.word");
    UseSettings({{"ServerBaseURL", "http://game.example/"}});
    Manager().ChangeExecute("pw", [&](bool ok, const std::string& message) {
        called = true;
        success = ok;
        text = message;
    });
    // Checked without stepping: a refused address must be answered inside the call itself.
    EXPECT_TRUE(called);
    EXPECT_FALSE(success);
    EXPECT_EQ(text, kFailed);
    EXPECT_TRUE(server.Posts().empty());
}

}  // namespace
