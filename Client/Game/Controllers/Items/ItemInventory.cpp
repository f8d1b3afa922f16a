/*
 * Holds the gift box: a list of pending gifts and a history of received ones, both loaded on first
 * use and saved together. Add appends to the pending list; Recieve grants one gift, moves it to
 * the history and commits the whole step. The lists in memory change before the commit, so a
 * reload hook reads them back when the store reloads. Changes in the pending count are reported
 * through onUpdateInventory.
 */
#include "Client/Game/Controllers/Items/ItemInventory.h"

#include <fmt/format.h>

#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Game/Controllers/Items/ItemGrant.h"
#include "Client/Game/Controllers/Items/ProductController.h"
#include "Client/Game/Controllers/Timer/LifeCountController.h"

namespace Client {

using Client::Framework::Core::DateTimeEx;
using Client::Framework::Core::PlayerPrefsEx;
using Game::Model::ItemInventoryModel;

namespace {
constexpr const char* kPendingKey = "ItemInventoryList";
constexpr const char* kHistoryKey = "RecievedItemInventoryList";
}  // namespace

void ItemInventory::Initialize() {
    if (initialized) return;
    Load();
    // Without this hook, a rolled-back save would leave the lists in memory ahead of the store,
    // and the next Save would write the undone changes.
    reloadHook = Engine::PrefReloadHook([this] {
        Load();
        Tell();
    });
    initialized = true;
}

void ItemInventory::Load() {
    itemInventoryList = PlayerPrefsEx::GetList<ItemInventoryModel>(kPendingKey);
    recievedInventoryList = PlayerPrefsEx::GetList<ItemInventoryModel>(kHistoryKey);
}

void ItemInventory::Tell() {
    if (onUpdateInventory) onUpdateInventory(static_cast<int>(itemInventoryList.size()));
}

void ItemInventory::Add(int productId, const std::string& overrideComment, int periodDay, bool save) {
    Initialize();
    const auto* product = Game::Controllers::Items::ProductController::Instance()->Get(productId);
    if (!product) {
        Engine::Log::Warning(fmt::format("[ItemInvetory] productId[{}]がマスターにありません", productId));
        return;
    }
    const std::string& comment = overrideComment.empty() ? product->name : overrideComment;
    // Groups the saves made for the separate lines, so a product's gifts are written as one unit.
    Engine::PrefTransaction tx;
    for (const auto& line : product->itemDataList) Add(line.itemId, line.count, comment, periodDay, save);
}

void ItemInventory::Add(int itemId, int count, const std::string& comment, int periodDay, bool save) {
    Add(ItemInventoryModel(itemId, count, comment, periodDay), save);
}

void ItemInventory::Add(const ItemInventoryModel& item, bool save) {
    Initialize();
    itemInventoryList.push_back(item);
    if (save) Save();
    Tell();
}

void ItemInventory::Save() {
    Initialize();
    // A received gift leaves one list and enters the other; writing both in one transaction keeps
    // it from being stored in both or in neither.
    Engine::PrefTransaction tx;
    PlayerPrefsEx::SetList(kPendingKey, itemInventoryList, true);
    PlayerPrefsEx::SetList(kHistoryKey, recievedInventoryList, true);
}

const std::vector<ItemInventoryModel>& ItemInventory::GetItemInventryList() {
    Initialize();
    return itemInventoryList;
}

const std::vector<ItemInventoryModel>& ItemInventory::GetRecievedInventryList() {
    Initialize();
    return recievedInventoryList;
}

bool ItemInventory::Recieve(int index, bool /*save: the grant and the lists are always committed together*/) {
    Initialize();
    if (index < 0 || static_cast<std::size_t>(index) >= itemInventoryList.size()) {
        Engine::Log::Warning(fmt::format("ItemInventory: there is no pending gift {}", index));
        return false;
    }
    // A copy, because the pending entry is erased below while the gift goes on into the history.
    ItemInventoryModel gift = itemInventoryList[static_cast<std::size_t>(index)];
    // Checked before the transaction opens, so a gift that cannot be granted yet, such as coins
    // before their wallet is ready, changes nothing.
    const auto type = Game::Controllers::Items::ItemGrant::GrantableType(gift.itemId, "ItemInventory");
    if (!type) return false;  // stays pending

    Engine::PrefTransaction tx;
    // A received heart is one life, whatever the gift's count.
    if (!Game::Controllers::Items::ItemGrant::Grant(*type, gift.itemId, gift.count))
        Game::Controllers::Timer::LifeCountController::Instance()->AddLife(1);
    // In the history, createdAt holds the time of receipt, replacing the value the gift had while
    // pending.
    gift.createdAt = DateTimeEx::NowString();
    recievedInventoryList.push_back(std::move(gift));
    // New entries go to the back, so the oldest are dropped from the front. The loop also trims a
    // stored list that is over the limit by more than one.
    while (recievedInventoryList.size() > static_cast<std::size_t>(HistoryCount))
        recievedInventoryList.erase(recievedInventoryList.begin());
    itemInventoryList.erase(itemInventoryList.begin() + index);
    Save();
    if (!tx.Commit()) return false;  // the reload has read the lists back and told the count
    Tell();
    return true;
}

int ItemInventory::AllRecieve() {
    Initialize();
    {
        Engine::PrefTransaction tx;
        // Runs from the back because Recieve erases its entry. With three gifts the order is 2, 1,
        // 0; if gift 1 has to stay pending, index 0 still points at the right one. The number
        // returned is how many gifts are left.
        for (int i = static_cast<int>(itemInventoryList.size()) - 1; i >= 0; --i) Recieve(i, true);
    }
    // After the commit: a failed one has read the lists back.
    return static_cast<int>(itemInventoryList.size());
}

}  // namespace Client
