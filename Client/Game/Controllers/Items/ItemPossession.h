#pragma once
// The owned item counts, saved under "ItemPossession" as "id:count" entries
// joined by "," (decimal; "" or missing: nothing owned).
//
// The first operation of the process loads the saved text; every operation
// loads it first. A piece that is not two decimal ints joined by ":" is
// logged and skipped; a repeated id keeps its last count. Each save is one
// save transaction (or part of the enclosing one); when its commit fails,
// the counts are read again from the store.

#include <string>
#include <utility>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "engine/prefs/pref_transaction.h"

namespace Client {

class ItemPossession : public Client::Framework::Core::Singleton<ItemPossession> {
public:
    enum class SaveKey { ItemPossession = 0 };

    // Item id and owned count, in the order the ids were first owned.
    std::vector<std::pair<int, int>> itemDict;
    bool _initialized = false;

    void Initialize();
    // Owned count += count (an absent id starts at 0; the sum stops at the
    // ends of the int range); saved when `save` is set.
    void Add(int itemId, int count, bool save);
    // For an owned id: owned count -= count, the entry removed at 0 or less;
    // saved when `save` is set. An id not owned changes and saves nothing.
    void Destory(int itemId, int count, bool save);
    int GetItemCount(int itemId);
    // The owned ids whose item record is of that type; ids the item master
    // lacks are left out.
    std::vector<int> GetItemIdList(Game::Model::Master::ItemModel::ItemType type);
    void Save();
    void _Load();

private:
    std::pair<int, int>* Find(int itemId);

    Engine::PrefReloadHook reloadHook;
};

}  // namespace Client
