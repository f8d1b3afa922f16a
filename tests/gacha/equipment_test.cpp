// Owned equipment and levels, what is worn, the sprites an item attaches,
// and a paid draw committed as a whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Observers/SpineObserver.h"
#include "Client/Game/Controllers/Gachas/GachaService.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/gacha/gacha_fixture.h"

namespace GachaTest {
namespace {

using Client::Framework::Observerss::SpineObserver;
using Client::Game::Controllers::Gachas::DrawResult;
using Client::Game::Controllers::Gachas::GachaService;
using EquipmentType = Master::EquipmentModel::EquipmentType;

using Equipment = GachaWorld;

TEST_F(Equipment, AcquireRaisesLevelsUpToTen) {
    ItemPossession::Instance()->Add(10, 10, true);
    ItemPossession::Instance()->Add(20, 3, true);
    // The answer tells whether the item was owned before the call. A call raises the level by one
    // however many copies it adds: two more of item 20 take the count from 3 to 5 but the level
    // only from 3 to 4.
    struct Case {
        int itemId;
        int count;
        bool answer;
        int level;
        int owned;
    } const cases[] = {
        {10, 1, true, 10, 10},   // at level 10: nothing added
        {30, 1, false, 1, 1},    // new
        {20, 2, true, 4, 5},     // level 3, two more owned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemId);
        EXPECT_EQ(Equip()->Acquire(c.itemId, c.count), c.answer);
        EXPECT_EQ(Equip()->GetLevel(c.itemId), c.level);
        EXPECT_EQ(ItemPossession::Instance()->GetItemCount(c.itemId), c.owned);
        EXPECT_TRUE(Equip()->IsGetted(c.itemId));
    }
    // Id 0 stands for no item, the same value that an empty wearing slot answers.
    EXPECT_FALSE(Equip()->IsGetted(0));
    EXPECT_EQ(Equip()->GetLevel(0), 0);
    // Item 50 is in the tables but not owned, so its level is 0, not 1.
    EXPECT_EQ(Equip()->GetLevel(50), 0);
}

TEST_F(Equipment, OwnedListsKeepEntryOrderOrSortByRarityThenId) {
    // Added in mixed order so that entry order, id order and rarity order all differ. Item 60 is
    // an Ability and must show up in neither equipment list.
    for (const int id : {20, 50, 30, 40, 10, 60}) ItemPossession::Instance()->Add(id, 1, true);
    EXPECT_EQ(Equip()->GettedHatList(false), (std::vector<int>{20, 30, 10}));
    // Rarity rises: 30 has rarity 1, then 10 and 20 share rarity 3 and fall back to their ids.
    EXPECT_EQ(Equip()->GettedHatList(true), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(Equip()->GettedNeckList(true), (std::vector<int>{40, 50}));
    // Id 0 has no equipment record, and the lookup answers Hat for it, so the type alone does not
    // show that an item exists.
    EXPECT_EQ(Equip()->GetEquipmentType(0), EquipmentType::Hat);
    EXPECT_EQ(Equip()->GetEquipmentType(40), EquipmentType::Neck);
    EXPECT_EQ(Equip()->GetRarity(50), 5);
    EXPECT_EQ(Equip()->GetName(30), "シルクハット");
    EXPECT_EQ(Equip()->GetName(0), "");
}

TEST_F(Equipment, WornItemsAreSavedPerWearer) {
    Equip()->Equipment(0, 20, EquipmentType::Hat);
    Equip()->Equipment(1, 40, EquipmentType::Neck);
    // The key is built from the type and the wearer's number. The default of -1 tells a key that
    // was never written from a stored 0.
    EXPECT_EQ(PlayerPrefsEx::GetInt("CurrentHat0ItemId", -1), 20);
    EXPECT_EQ(PlayerPrefsEx::GetInt("CurrentNeck1ItemId", -1), 40);
    EXPECT_EQ(Equip()->GetCurrentHatItemId(0), 20);
    // Wearer 1 put on only a neck item, so the hat slot answers 0; neither wearer nor type spills
    // over into the other.
    EXPECT_EQ(Equip()->GetCurrentHatItemId(1), 0);
    EXPECT_EQ(Equip()->GetCurrentNeckItemId(1), 40);
}

// A callback handed over before the sheets are loaded is kept and run once later; one handed over
// afterwards runs inside the call.
TEST_F(Equipment, ReadyCallbacksWaitForTheSheets) {
    int calls = 0;
    Equip()->IsReadyed([&] { ++calls; });   // the first sheet loads in the call, the second a frame later
    EXPECT_EQ(calls, 0);
    h.Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Equip()->isReady);
    Equip()->IsReadyed([&] { ++calls; });
    EXPECT_EQ(calls, 2);   // at once
    // Further frames must not run either callback again.
    h.Step(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(Equipment, AttachSpriteRecordsEachSlotOnceReady) {
    auto* spine = Engine::GameObject::Create("Doll")->AddComponent<SpineObserver>();
    Equip()->AttachSprite(spine, 40);
    // The request was made before the sheets were ready, so nothing is recorded yet. It is carried
    // out during the frames below without a second call.
    EXPECT_TRUE(spine->attachSpriteList.empty());
    h.Step(3);
    // Slots and sprite names pair up by position: neck with neck_bowtie, neck_front with
    // neck_bowtie_knot.
    ASSERT_EQ(spine->attachSpriteList.size(), 2u);
    // Stops the test here if the sprite is missing, since the next line reads its name.
    ASSERT_NE(spine->attachSpriteList.at("neck"), nullptr);
    EXPECT_EQ(spine->attachSpriteList.at("neck")->name, "neck_bowtie");
    EXPECT_EQ(spine->attachSpriteList.at("neck_front")->name, "neck_bowtie_knot");

    Engine::LogCapture cap;
    Equip()->AttachSprite(spine, 30);   // two slots, one sprite name: the hat slot only
    EXPECT_TRUE(cap.Contains("names fewer sprites than attach slots"));
    EXPECT_EQ(spine->attachSpriteList.at("hat")->name, "hat_silk");
    EXPECT_FALSE(spine->attachSpriteList.contains("band"));
    Equip()->AttachSprite(spine, 999);
    EXPECT_TRUE(cap.Contains("item 999 has no equipment record"));
    // The slots are neck, neck_front and hat. Attaching item 30 left the neck slots alone, and the
    // unknown item 999 added nothing.
    EXPECT_EQ(spine->attachSpriteList.size(), 3u);
}

TEST_F(Equipment, SpriteLookupsAnswerNothingForWhatTheTablesLack) {
    // Lets the sheets load first, so a null sprite below comes from the tables and not from
    // loading that is still under way.
    h.Step(3);
    Engine::LogCapture cap;
    // Item 10 has one sprite name, so the indexes 1 and -1 lie on either side of the valid range.
    // The name of item 50 is "../neck", which is turned down for its form. The texts all differ,
    // so one capture can serve the whole list.
    struct Case {
        int itemId;
        int index;
        const char* logged;
    } const cases[] = {
        {10, 1, "item 10 has no sprite name 1"},
        {10, -1, "item 10 has no sprite name -1"},
        {999, 0, "no sprite for item 999"},
        {50, 0, "is not a plain name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(Equip()->GetSprite(c.itemId, c.index), nullptr);
        EXPECT_TRUE(cap.Contains(c.logged));
    }
    EXPECT_EQ(Equip()->GetSprite(0, 0), nullptr);
    // The counterpart to the null answers: a valid id and index do find a sprite in the loaded
    // sheets.
    EXPECT_NE(Equip()->GetSprite(10, 0), nullptr);
    EXPECT_EQ(Equip()->GetRarity(999), 0);
    EXPECT_EQ(Equip()->GetName(999), "");
}

// Adds the paying service and a purse of 500 coins to the world. That is enough for one set of
// eleven at 300 coins with 200 left over.
class PaidDraw : public GachaWorld {
protected:
    void SetUp() override {
        // Must come first, because the service is built from the controller that the base creates.
        GachaWorld::SetUp();
        service.emplace(*controller);
        CoinManager::Instance()->Set(500);
        // Reading the counter also restarts it. The commits made by the setup are dropped here, so
        // a test counts only its own.
        record->CommitsSinceLastCall();
    }
    int Owned() {
        // Sums the items that gachas 1 and 2 can give, so any grant from those two shows up in the
        // total.
        int n = 0;
        for (const int id : {10, 20, 30, 40}) n += ItemPossession::Instance()->GetItemCount(id);
        return n;
    }
    // Stays empty until SetUp has a controller to build it from.
    std::optional<GachaService> service;
};

TEST_F(PaidDraw, ElevenDrawsCostTenAndAreOneCommit) {
    // The three items of gacha 1 weigh the same, and eleven unseeded draws would miss at least one
    // of them in about 3.5 percent of runs. The fixed seed keeps the check on newIds below stable.
    Engine::Random::InitState(7);
    const auto result = service->Draw(1, 11);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.ids.size(), 11u);
    // 500 less ten times 30; the eleventh draw costs nothing.
    EXPECT_EQ(CoinManager::Instance()->Coins(), 200);
    EXPECT_EQ(PlayerPrefsEx::GetInt("Coins", 0), 200);
    EXPECT_EQ(Owned(), 11);
    // The coins and all eleven items go out in one commit, so a stored state cannot hold the spend
    // without the items.
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    // Each drawn item is new once; the items of gacha 1 are three.
    std::vector<int> fresh = result.newIds;
    // Sorted because newIds follows the order of the draws, which is not what is being tested.
    std::sort(fresh.begin(), fresh.end());
    EXPECT_EQ(fresh, (std::vector<int>{10, 20, 40}));

    const auto again = service->Draw(1, 1);
    ASSERT_TRUE(again.ok());
    // All three items are owned by now, so whatever comes is not new.
    EXPECT_TRUE(again.newIds.empty());
    EXPECT_EQ(CoinManager::Instance()->Coins(), 170);
}

TEST_F(PaidDraw, RefusedDrawsSpendAndGrantNothing) {
    struct Case {
        int gachaId;
        int count;
        DrawResult::Status status;
    } const cases[] = {
        {1, 2, DrawResult::Status::Refused},      // only 1 or 11 are sold
        {3, 1, DrawResult::Status::Refused},      // closed
        {4, 1, DrawResult::Status::Refused},      // neither coins nor gems
        {5, 1, DrawResult::Status::Refused},      // no lots
        {99, 1, DrawResult::Status::Refused},
        {2, 1, DrawResult::Status::ShortOfFunds}, // no gems
    };
    Engine::LogCapture cap;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gachaId);
        const auto result = service->Draw(c.gachaId, c.count);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.ids.empty());
    }
    // One coin less than the 300 that eleven draws cost, yet plenty for a single draw at 30.
    CoinManager::Instance()->Set(299);
    // Clears the count after the purse is set, so the final check sees only what the refused draw
    // did.
    record->CommitsSinceLastCall();
    EXPECT_EQ(service->Draw(1, 11).status, DrawResult::Status::ShortOfFunds);
    EXPECT_FALSE(service->CanAfford(1, 11));
    EXPECT_TRUE(service->CanAfford(1, 1));
    EXPECT_EQ(CoinManager::Instance()->Coins(), 299);
    // Covers the refused draws of the loop as well, since nothing was reset in between.
    EXPECT_EQ(Owned(), 0);
    EXPECT_EQ(record->CommitsSinceLastCall(), 0);
}

TEST_F(PaidDraw, GemsSpendTheFreePoolFirst) {
    // True puts the gems in the free pool and false in the paid one. The draw costs 5, so it takes
    // all 3 free gems and then 2 of the 4 paid ones.
    GemManager::Instance()->Add(3, true);
    GemManager::Instance()->Add(4, false);
    ASSERT_TRUE(service->Draw(2, 1).ok());
    EXPECT_EQ(PlayerPrefsEx::GetInt("FreeGems", -1), 0);
    EXPECT_EQ(PlayerPrefsEx::GetInt("Gems", -1), 2);
    // Item 30 is the only lot of gacha 2, so this needs no seed.
    EXPECT_EQ(ItemPossession::Instance()->GetItemCount(30), 1);
}

TEST_F(PaidDraw, AFailedCommitKeepsNeitherSpendNorItems) {
    // The record is shared with the store in use, so setting the flag here makes the store's
    // commits fail.
    record->failCommits = true;
    const auto result = service->Draw(1, 11);
    record->failCommits = false;
    EXPECT_EQ(result.status, DrawResult::Status::NotSaved);
    // The purse in memory has to return to 500 too. Otherwise the game would show a spend that was
    // not saved.
    EXPECT_EQ(CoinManager::Instance()->Coins(), 500);
    EXPECT_EQ(Owned(), 0);
    // Levels are kept apart from the item counts, so they are checked for leftovers of their own.
    EXPECT_EQ(Equip()->GetLevel(10) + Equip()->GetLevel(20) + Equip()->GetLevel(40), 0);
}

}  // namespace
}  // namespace GachaTest
