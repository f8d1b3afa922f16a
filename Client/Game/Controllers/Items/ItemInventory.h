#pragma once
// The gift box: granted items that wait until the player receives them
// ("ItemInventoryList", oldest first) and the last 30 received gifts
// ("RecievedItemInventoryList", oldest first, each with its time of
// receipt).
//
// The first operation of the process loads both lists; every operation loads
// them first. Saving stores both lists. Each operation that writes is one
// save transaction (or part of the enclosing one); when its commit fails,
// the lists are read again from the store.

#include <functional>
#include <string>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Model/ItemInventoryModel.h"
#include "engine/prefs/pref_transaction.h"

namespace Client {

class ItemInventory : public Client::Framework::Core::Singleton<ItemInventory> {
public:
    enum class SaveKey { ItemInventoryList = 0, RecievedItemInventoryList = 1 };
    static constexpr int HistoryCount = 30;

    std::vector<Game::Model::ItemInventoryModel> itemInventoryList;       // pending
    std::vector<Game::Model::ItemInventoryModel> recievedInventoryList;   // history
    std::function<void(int)> onUpdateInventory = [](int) {};             // hears the pending count

    void Initialize();

    // Every item line of a product as a gift of its own, in line order, with
    // overrideComment or else the product's name. An unknown product is
    // logged and adds nothing.
    void Add(int productId, const std::string& overrideComment, int periodDay, bool save);
    void Add(int itemId, int count, const std::string& comment, int periodDay, bool save);
    void Add(const Game::Model::ItemInventoryModel& item, bool save);
    void Save();

    const std::vector<Game::Model::ItemInventoryModel>& GetItemInventryList();
    const std::vector<Game::Model::ItemInventoryModel>& GetRecievedInventryList();

    // Grants the pending gift at index (gems, coins, owned items; the heart
    // item 300 is one life of the scene's LifeCountController whatever the
    // count) and moves it to the history with the time of receipt. The grant
    // and both lists are committed together whatever `save` says. False,
    // changing nothing, for an index outside the pending list, an item the
    // item master lacks or whose type names no item type, a coin gift while
    // the coin wallet is not initialised, and a commit that failed.
    bool Recieve(int index, bool save);
    // Every pending gift that can be received, from the last to the first,
    // in one save transaction; answers how many stayed pending.
    int AllRecieve();

private:
    void Load();
    void Tell();

    bool initialized = false;
    Engine::PrefReloadHook reloadHook;
};

}  // namespace Client
