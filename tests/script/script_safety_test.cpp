// Rows from downloadable masters: refused rows are logged with their id and
// the script goes on; item grants stay within the item table and the cap.
#include <gtest/gtest.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Game/Controllers/Items/ItemInventory.h"
#include "Client/Game/Controllers/Items/ItemPossession.h"
#include "Client/Game/Controllers/Items/ScriptItems.h"
#include "Client/Game/Model/ItemInventoryModel.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "tests/script/script_fixture.h"

namespace ScriptTest {

using Client::ItemInventory;
using Client::ItemPossession;
using Client::Game::Model::ItemInventoryModel;

class Safety : public ScriptScene {
protected:
    // The base switches the prefs to memory first. The item singletons are reset after that, so
    // that neither starts with items from an earlier test.
    void SetUp() override {
        ScriptScene::SetUp();
        Client::Framework::Dao::Heap::Instance()->data["ItemMaster"] =
            std::make_unique<Client::Game::Model::Master::ItemMaster>(nlohmann::json::parse(R"([
                {"id": 100, "type": "StartAbility", "name": "スタート"},
                {"id": 200, "type": "Ability", "name": "ヒント"}
            ])"));
        Client::Game::Controllers::Items::ScriptItems::Install();
        ItemInventory::ResetInstanceForTests();
        ItemPossession::ResetInstanceForTests();
    }
    // Both item singletons and the table are shared by the whole process, so what a test granted
    // is dropped here before the base removes the item service.
    void TearDown() override {
        ItemInventory::ResetInstanceForTests();
        ItemPossession::ResetInstanceForTests();
        Client::Framework::Dao::Heap::Instance()->data.erase("ItemMaster");
        ScriptScene::TearDown();
    }
};

// Each refused row is played alone between a Label and a StayEnd. It therefore always has id 2,
// the number in the expected messages, and reaching StayEnd shows that the refusal did not stop
// the script.
TEST_F(Safety, RefusedRowsAreLoggedWithTheirIdAndTheScriptGoesOn) {
    Engine::GameObject::Create("Plain");   // an object without a target
    Target("Listed", {"Open"});
    struct Case {
        RowFields row;
        const char* error;
    } const cases[] = {
        {{"ExecFunction", "Plain", "Open"}, "[2] ExecFunction: refused the message [Open] to [Plain]: the object does not list it"},
        {{"ExecFunction", "Listed", "Close"}, "[2] ExecFunction: refused the message [Close] to [Listed]"},
        {{"ExecFunction", "Nobody", "Open"}, "no such active object"},
        {{"CustumExecute", "Imidiate", "Plain", "Open"}, "[2] CustumExecute: refused"},
        {{"CreateObject", "k", "../x"}, "[2] CreateObject: refused the template [../x]"},
        {{"CreateBg", "a/b", "Sprites/"}, "[2] CreateBg: refused the sprite [a/b]"},
        {{"LoadSound", "SE", "../x"}, "[2] LoadSound: refused the clip name [../x]"},
        {{"SE", "a/b"}, "[2] SE: refused the clip name [a/b]"},
        {{"SceneLoad", "NoSuchScene"}, "[2] SceneLoad: no scene is named [NoSuchScene]"},
        {{"AddItem", "999", "Inventory", "1"}, "[2] AddItem refused: the item table has no id 999"},
        {{"AddItem", "100", "Inventory", "0"}, "[2] AddItem refused: the count 0 is not 1 to 9999"},
        {{"AddItem", "100", "", "-5"}, "the count -5 is not 1 to 9999"},
        {{"AddItem", "100", "Inventory", "10000"}, "the count 10000 is not 1 to 9999"},
    };
    // This script is never played. It only gives the engine a container and a first master, which
    // the loop then replaces.
    Load({{"Label", "Start"}, {"End"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row[0] + " " + c.row[1]);
        ScriptCommandMaster master(Rows({{"Label", "X"}, c.row, {"StayEnd"}}));
        engine->SetScriptCommandMaster(master);
        // Cleared after the rows are set and before Play, so that a finding logged by the checker
        // for the same row cannot pass for the refusal made at run time.
        log.Clear();
        ended = 0;
        Play("X");
        // No frame is stepped after Play, so the refused row must be passed at once and not waited
        // on.
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(log.Contains(c.error));
    }
    // Checked once after all cases: the four AddItem rows must have left nothing in either store,
    // even though id 100 is a known item in three of them.
    EXPECT_TRUE(ItemInventory::Instance()->GetItemInventryList().empty());
    EXPECT_EQ(ItemPossession::Instance()->GetItemCount(100), 0);
}

// The second argument picks the store: Inventory adds a gift entry with a comment and a period,
// Possession adds to the owned count.
TEST_F(Safety, AddItemGrantsAGiftOrOwnedItemsSavedAtOnce) {
    Load({{"Label", "Gift"}, {"AddItem", "100", "Inventory", "3"}, {"End"},
          {"Label", "Own"}, {"AddItem", "200", "Possession", "9999"}, {"End"}});
    Play("Gift");
    // Read from the prefs and not from ItemInventory, so the test fails if the grant was made only
    // in memory and left for a later save.
    const auto saved = Client::Framework::Core::PlayerPrefsEx::GetList<ItemInventoryModel>("ItemInventoryList");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].itemId, 100);
    EXPECT_EQ(saved[0].count, 3);
    EXPECT_EQ(saved[0].comment, "シナリオ中にもらったアイテムです");
    EXPECT_EQ(saved[0].periodDay, 0);

    Play("Own");
    // Owned items are saved as id:count. 9999 is the largest count a row may grant, so this also
    // shows that the upper limit itself is accepted.
    EXPECT_EQ(Client::Framework::Core::PlayerPrefsEx::GetString("ItemPossession"), "200:9999");
    EXPECT_EQ(ended, 2);
}

TEST_F(Safety, WithoutAnItemServiceAddItemIsRefused) {
    // Takes away the service that SetUp installed, before Load, so that the rows are both set and
    // played without one.
    Client::Framework::Scripts::ScriptItemGrant::Install(nullptr);
    Load({{"Label", "Gift"}, {"AddItem", "100", "Inventory", "3"}, {"End"}});
    Play("Gift");
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(log.Contains("[2] AddItem refused: no item service is installed"));
}

// The argument holds a real newline and a real escape byte. Written raw, the first would split the
// log entry in two and the second would start a terminal colour code, so the log must show them as
// the visible texts \n and \x1b.
TEST_F(Safety, TheDumpEscapesControlCharacters) {
    Load({{"Label", "D"}, {"HideBg", "a\nb\x1b[31m"}, {"End"}});
    Play("D");
    EXPECT_TRUE(log.Contains("[2] command[HideBg] arg1[a\\nb\\x1b[31m] "));
}

}  // namespace ScriptTest
