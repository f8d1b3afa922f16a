/*
 * Keeps a list of owned equipment ids with their levels, answers lookups from it and from the
 * master tables, and stores what is worn in numbered slots. Public operations call Begin, which
 * runs Initialize on first use to build the list from ItemPossession and start loading the sprite
 * sheets. Work that needs the sheets goes through IsReadyed, which runs it at once or queues it
 * for Update. Acquire changes the stored count and the level list together, so after a save is
 * undone the list has to be rebuilt with Initialize.
 */
#include "Client/Game/Controllers/Items/EquipmentController.h"

#include <algorithm>

#include <fmt/format.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Observers/SpineObserver.h"
#include "Client/Game/Controllers/Items/ItemPossession.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "Client/Game/Model/Master/MasterText.h"
#include "engine/core/log.h"

namespace Client::Game::Controllers::Items {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Core::ResourceManager;
using Model::Master::EquipmentMaster;
using Model::Master::EquipmentModel;
using Model::Master::ItemMaster;

namespace {
// Puts the slot number in place of "{0}": "CurrentHat{0}ItemId" with index 2 becomes
// "CurrentHat2ItemId". The pattern must contain "{0}"; without it, replace would throw for a
// position out of range.
std::string SlotKey(std::string_view pattern, int index) {
    std::string key(pattern);
    key.replace(key.find("{0}"), 3, std::to_string(index));
    return key;
}
}  // namespace

EquipmentMaster* EquipmentController::master() { return Client::Framework::Dao::MasterManager::Get<EquipmentMaster>(); }

// There is no early return when it has already run: GachaService calls it again after a failed
// commit to bring the levels back in line with the owned counts.
void EquipmentController::Initialize() {
    SingletonBehaviour::Initialize();
    // Without the clear, a repeated run would add a second entry for every owned id.
    gettedItemLevelDict.clear();
    auto* owned = ItemPossession::Instance();
    for (const int id : owned->GetItemIdList(Model::Master::ItemModel::ItemType::Equipment))
        gettedItemLevelDict.emplace_back(id, owned->GetItemCount(id));
    auto* resources = ResourceManager::Instance();
    resources->LoadSpriteSheets({std::string(ItemHatSheet), std::string(ItemNeckSheet)});
    // The load can finish after this component is gone, so the callback holds a Ref and tests it
    // before setting isReady.
    Engine::Ref<EquipmentController> self(this);
    resources->ResourcesLoaded([self] {
        if (self) self->isReady = true;
    });
    initialize = true;
}

void EquipmentController::Update() {
    if (!isReady || pending.empty()) return;
    // The callbacks are moved out before they run, so each runs once and the loop does not walk
    // the member list while callbacks execute.
    auto ready = std::move(pending);
    pending.clear();
    for (auto& onLoaded : ready) onLoaded();
}

// Returns a pointer into the vector, or null when the id is not owned. Adding an entry can move
// the elements, so do not use the pointer after an emplace_back.
std::pair<int, int>* EquipmentController::Find(int itemId) {
    auto it = std::find_if(gettedItemLevelDict.begin(), gettedItemLevelDict.end(), [&](const auto& e) { return e.first == itemId; });
    return it == gettedItemLevelDict.end() ? nullptr : &*it;
}

EquipmentController::EquipmentType EquipmentController::GetEquipmentType(int itemId) {
    Begin();
    if (itemId == 0) return EquipmentType::Hat;
    const auto* table = master();
    const auto* record = table ? table->Get(itemId) : nullptr;
    if (!record) {
        Engine::Log::Warning(fmt::format("EquipmentController: item {} has no equipment record; taken as a hat", itemId));
        return EquipmentType::Hat;
    }
    // A record whose type cannot be read counts as a hat, like item 0 and an item without a
    // record.
    return record->GetEquipmentType().value_or(EquipmentType::Hat);
}

bool EquipmentController::IsGetted(int itemId) {
    Begin();
    // Id 0 means that nothing is worn, so it is never reported as owned.
    return itemId != 0 && Find(itemId);
}

int EquipmentController::GetLevel(int itemId) {
    Begin();
    const auto* entry = itemId == 0 ? nullptr : Find(itemId);
    return entry ? entry->second : 0;
}

int EquipmentController::GetRarity(int itemId) {
    Begin();
    if (itemId == 0) return 0;
    const auto* table = master();
    const auto* record = table ? table->Get(itemId) : nullptr;
    if (!record) {
        Engine::Log::Warning(fmt::format("EquipmentController: no rarity for item {} (no equipment record)", itemId));
        return 0;
    }
    return record->rarity;
}

std::string EquipmentController::GetName(int itemId) {
    Begin();
    if (itemId == 0) return "";
    const auto* items = Client::Framework::Dao::MasterManager::Get<ItemMaster>();
    const auto* item = items ? items->Get(itemId) : nullptr;
    if (!item) {
        Engine::Log::Warning(fmt::format("EquipmentController: no name for item {} (no item record)", itemId));
        return "";
    }
    return item->name;
}

std::shared_ptr<Engine::Sprite> EquipmentController::GetSprite(int itemId, int index) {
    Begin();
    if (itemId == 0) return nullptr;
    const auto* table = master();
    const auto* record = table ? table->Get(itemId) : nullptr;
    if (!record) {
        Engine::Log::Warning(fmt::format("EquipmentController: no sprite for item {} (no equipment record)", itemId));
        return nullptr;
    }
    const auto names = record->GetSpriteName();
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
        Engine::Log::Warning(fmt::format("EquipmentController: item {} has no sprite name {}", itemId, index));
        return nullptr;
    }
    if (!Model::Master::IsPlainName(names[index])) {
        Engine::Log::Warning(fmt::format("EquipmentController: sprite name {} of item {} is not a plain name", index, itemId));
        return nullptr;
    }
    // Only Neck selects the neck sheet; a record without a readable type falls back to the hat
    // sheet, in line with GetEquipmentType.
    const auto sheet = record->GetEquipmentType() == EquipmentType::Neck ? ItemNeckSheet : ItemHatSheet;
    return ResourceManager::Instance()->GetSprite(std::string(sheet), names[index]);
}

std::vector<int> EquipmentController::GettedList(EquipmentType type, bool sort) {
    Begin();
    std::vector<int> out;
    const auto* table = master();
    if (!table) return out;
    for (const auto& [id, level] : gettedItemLevelDict) {
        const auto* record = table->Get(id);
        // Owned ids without an equipment record are left out here, which is why the sort below can
        // dereference table->Get without a null check.
        if (record && record->GetEquipmentType() == type) out.push_back(id);
    }
    if (sort)
        std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
            const int ra = table->Get(a)->rarity;
            const int rb = table->Get(b)->rarity;
            // Ids break ties in rarity: id 9 with rarity 2, id 12 with rarity 1 and id 4 with
            // rarity 2 sort to 12, 4, 9.
            return ra != rb ? ra < rb : a < b;
        });
    return out;
}

std::vector<int> EquipmentController::GettedHatList(bool sort) { return GettedList(EquipmentType::Hat, sort); }

std::vector<int> EquipmentController::GettedNeckList(bool sort) { return GettedList(EquipmentType::Neck, sort); }

int EquipmentController::GetCurrentHatItemId(int index) {
    Begin();
    return PlayerPrefsEx::GetInt(SlotKey(SaveKeyCurrentHatItemId, index), 0);
}

int EquipmentController::GetCurrentNeckItemId(int index) {
    Begin();
    return PlayerPrefsEx::GetInt(SlotKey(SaveKeyCurrentNeckItemId, index), 0);
}

// The type alone chooses the key, so the hat and the neck of one index are stored separately.
// Passing itemId 0 empties the slot.
void EquipmentController::Equipment(int index, int itemId, EquipmentType type) {
    Begin();
    const auto pattern = type == EquipmentType::Neck ? SaveKeyCurrentNeckItemId : SaveKeyCurrentHatItemId;
    PlayerPrefsEx::SetInt(SlotKey(pattern, index), itemId, true);
}

bool EquipmentController::Acquire(int itemId, int count) {
    Begin();
    auto* entry = Find(itemId);
    // At the top level the owned count is left alone too, so further copies change nothing in the
    // save.
    if (entry && entry->second >= EquipmentModel::MaxLevel) return true;
    // The stored count grows by count but the level by one. Callers should pass 1, as GachaService
    // does, so that the level equals the owned count Initialize reads back.
    ItemPossession::Instance()->Add(itemId, count, true);
    if (entry) {
        ++entry->second;
        return true;
    }
    gettedItemLevelDict.emplace_back(itemId, 1);
    return false;
}

void EquipmentController::IsReadyed(std::function<void()> onLoaded) {
    Begin();
    if (!onLoaded) return;
    if (isReady)
        onLoaded();
    else
        pending.push_back(std::move(onLoaded));
}

void EquipmentController::AttachSprite(Client::Framework::Observerss::SpineObserver* spine, int itemId) {
    if (!spine || itemId == 0) return;
    Engine::Ref<Client::Framework::Observerss::SpineObserver> target(spine);
    // The callback waits in this object's own pending list, so it can capture this directly. The
    // spine belongs to someone else and may be destroyed during the wait, hence the Ref tested
    // first.
    IsReadyed([this, target, itemId] {
        if (!target) return;
        const auto* table = master();
        const auto* record = table ? table->Get(itemId) : nullptr;
        if (!record) {
            Engine::Log::Warning(fmt::format("EquipmentController: item {} has no equipment record; nothing attached", itemId));
            return;
        }
        const auto slots = record->GetAttachSlot();
        const auto names = record->GetSpriteName();
        if (names.size() < slots.size())
            Engine::Log::Warning(fmt::format("EquipmentController: item {} names fewer sprites than attach slots", itemId));
        // Slots and sprite names are paired by index up to the shorter list: three slots with two
        // names fill slots 0 and 1.
        for (std::size_t i = 0; i < slots.size() && i < names.size(); ++i)
            target->ReplaceSprite(slots[i], GetSprite(itemId, static_cast<int>(i)));
    });
}

}  // namespace Client::Game::Controllers::Items
