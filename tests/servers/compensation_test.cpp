/*
 * Checks how the wallet collects free gems that the server holds for a user. A check request asks
 * for the pending amount, a delete request then takes it off the server, and only after the delete
 * has succeeded is the amount added to the saved FreeGems. Each test sets the server's pending
 * amount or its way of failing, runs a check to its answer, and compares that answer with the
 * posted paths and the saved gems. The user id and the wallet must be initialised before a check
 * can post.
 */
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Servers/GemManager.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "tests/servers/server_fixture.h"

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::GemManager;
using Client::Framework::Servers::UserIdManager;
using namespace ServersTest;

namespace {

constexpr const char* kCheck = "common/operationgemcheck.php";
constexpr const char* kDelete = "common/operationgemdelete.php";

class Compensation : public ServerTest {
protected:
    Compensation() {
        // The gems and the user id are saved before the managers are initialised, so that both
        // start from these values. Every test thus begins with 10 gems, 2 free gems and a known
        // user.
        PlayerPrefsEx::SetInt("Gems", 10, true);
        PlayerPrefsEx::SetInt("FreeGems", 2, true);
        PlayerPrefsEx::SetString("UserId", "kg-user-1", true);
        UserIdManager::Instance()->Initialize("com.tolvane.word", [] {});
        Gems().Initialize("com.tolvane.word");
    }
    // Fetched anew on each call, because after a world reset Instance gives a different wallet and
    // a kept reference would point to the old one.
    static GemManager& Gems() { return *GemManager::Instance(); }
    // Runs one check to its answer.
    int Check() {
        // The callback writes to this local, so the answer has to be waited for before leaving. A
        // check that never answers gives -1, which cannot be mistaken for the valid answer 0.
        // Settling afterwards lets a late extra request show up in the posts.
        std::optional<int> amount;
        Gems().CompensationCheck([&](int a) { amount = a; });
        EXPECT_TRUE(StepUntil([&] { return amount.has_value(); }));
        Settle();
        return amount.value_or(-1);
    }
};

// With nothing pending the delete must not be sent at all, so the check is the only post.
TEST_F(Compensation, NothingPendingAnswersZeroWithoutADelete) {
    EXPECT_EQ(Check(), 0);
    EXPECT_EQ(server.PostedPaths(), (std::vector<std::string>{kCheck}));
    EXPECT_EQ(server.Posts()[0].body, "bundleid=com.tolvane.word&userid=kg-user-1");
    EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 0), 2);
}

TEST_F(Compensation, APendingCreditIsTakenOffTheServerThenCreditedAsFreeGems) {
    server.SetPending("kg-user-1", 12);
    int heard = -1;
    Gems().onChangeValueFunction = [&](int total) { heard = total; };
    EXPECT_EQ(Check(), 12);
    EXPECT_EQ(server.PostedPaths(), (std::vector<std::string>{kCheck, kDelete}));
    EXPECT_EQ(server.Posts()[1].body, "bundleid=com.tolvane.word&userid=kg-user-1");
    EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 0), 14);
    EXPECT_EQ(PlayerPrefsEx::GetInt("Gems", 0), 10);
    // Listeners hear the new total of both kinds, 10 + 2 + 12 = 24, and not the amount added.
    EXPECT_EQ(heard, 24);
    EXPECT_EQ(Check(), 0);   // cleared on the server
    EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 0), 14);
}

TEST_F(Compensation, AFailedDeleteCreditsNothingAndTheNextCheckCreditsOnce) {
    server.SetPending("kg-user-1", 12);
    // In each round the check itself finds 12, but the delete fails. Crediting anyway would pay
    // again on the next check, since the server still holds the amount; so the answer is 0 and
    // nothing is saved.
    for (Mode failure : {Mode::Status500, Mode::Hang, Mode::Close}) {
        server.SetMode(kDelete, failure);
        EXPECT_EQ(Check(), 0);
        EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 0), 2);
        EXPECT_EQ(server.Pending("kg-user-1"), 12);
    }
    server.SetMode(kDelete, Mode::Ok);
    EXPECT_EQ(Check(), 12);
    EXPECT_EQ(Check(), 0);
    // 2 + 12 = 14: three failed rounds and one good one add the amount a single time.
    EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 0), 14);
}

TEST_F(Compensation, BrokenOrHostileRepliesCreditNothing) {
    std::vector<std::pair<Mode, std::string>> cases{{Mode::Status500, ""}, {Mode::Empty, ""}, {Mode::NoMarker, ""},
                                                    {Mode::Hang, ""},      {Mode::Close, ""}};
    // The bodies from HostileBodies join the list as further cases, so a new one there is covered
    // here without a change.
    for (const std::string& body : HostileBodies()) cases.emplace_back(Mode::Hostile, body);
    for (const auto& [mode, body] : cases) {
        // Clearing the posts makes each case start from none, so the single check path below
        // proves that a bad reply led to no delete.
        server.ClearPosts();
        server.SetMode(kCheck, mode, body);
        EXPECT_EQ(Check(), 0) << body.substr(0, 20);
        EXPECT_EQ(server.PostedPaths(), (std::vector<std::string>{kCheck})) << body.substr(0, 20);
    }
    EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", 0), 2);
    EXPECT_EQ(PlayerPrefsEx::GetInt("Gems", 0), 10);
}

TEST_F(Compensation, WithoutAUserIdNothingIsPostedAndBeforeTheWalletStartsNothingAnswers) {
    // The reset drops the managers set up by the constructor, so neither the wallet nor the user
    // id is initialised from here on.
    Engine::World::Reset();
    std::optional<int> amount;
    Gems().CompensationCheck([&](int a) { amount = a; });   // a new wallet, not initialised
    Settle();
    EXPECT_FALSE(amount.has_value());

    Gems().Initialize("com.tolvane.word");   // and no user id in this process yet
    Gems().CompensationCheck([&](int a) { amount = a; });
    // Checked before Settle: without a user id the answer 0 comes within the call itself, as there
    // is no request to wait for.
    EXPECT_EQ(amount, 0);
    Settle();
    EXPECT_TRUE(server.Posts().empty());
}

}  // namespace
