/*
 * Keeps progress counts and unlock flags in the player prefs and decides when a count earns a
 * record of the collection table. AddValue and AddValueCache read the current count, add one and
 * hand it to SetValue, which stores or holds it and then looks for a record to unlock. In cache
 * mode the counts gather in cacheDict until an unlock or a call of SaveCache writes them. Without
 * a collection table the counts are still kept, but nothing unlocks.
 */
#include "Client/Game/Controllers/SkinAchievementController.h"

#include <climits>

#include <fmt/format.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Containers/SkinAchievementContainer.h"
#include "Client/Game/Model/Master/MasterText.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Controllers {

using Client::Framework::Core::PlayerPrefsEx;
using Model::Master::CollectionMaster;
using Model::Master::CollectionModel;

namespace {
std::string AchievedKeyOf(int id) { return std::string(SkinAchievementController::AchievedKey) + std::to_string(id); }
bool IsCountedKind(CollectionModel::AchieveType type) {
    const int n = static_cast<int>(type);
    return n >= 1 && n <= 7;
}
}  // namespace

CollectionMaster* SkinAchievementController::master() { return Client::Framework::Dao::MasterManager::Get<CollectionMaster>(); }

std::string SkinAchievementController::KeyOf(AchieveType type) {
    return std::string(SaveKey) + std::string(CollectionModel::TypeName(type));
}

void SkinAchievementController::Initialize() {
    if (initialied) return;
    SingletonBehaviour::Initialize();
    if (!master()) Engine::Log::Warning("SkinAchievementController: no CollectionMaster; nothing unlocks");
    initialied = true;
}

int SkinAchievementController::GetValue(AchieveType type) { return PlayerPrefsEx::GetInt(KeyOf(type), 0); }

void SkinAchievementController::_SetValue(AchieveType type, int num) { PlayerPrefsEx::SetInt(KeyOf(type), num, true); }

int SkinAchievementController::GetValueCache(AchieveType type) {
    if (const auto it = cacheDict.find(type); it != cacheDict.end()) return it->second;
    // The first read copies the stored value in, so cached counting goes on from it: with 7
    // stored, the next AddValueCache holds 8. A value that was merely read is written back by
    // SaveCache too.
    return cacheDict[type] = GetValue(type);
}

int SkinAchievementController::AddValue(AchieveType type) {
    const int value = GetValue(type);
    // At INT_MAX the count stays put, since adding one would overflow a signed int, which is
    // undefined.
    return SetValue(type, value < INT_MAX ? value + 1 : value, false);
}

int SkinAchievementController::AddValueCache(AchieveType type) {
    const int value = GetValueCache(type);
    return SetValue(type, value < INT_MAX ? value + 1 : value, true);
}

// Builds the id list of a kind on first use and keeps it. The reference stays valid while other
// kinds are added, because std::map does not move its elements.
const std::vector<int>& SkinAchievementController::RecordsOf(AchieveType type) {
    if (const auto it = collectionDict.find(type); it != collectionDict.end()) return it->second;
    std::vector<int> ids;
    if (const auto* table = master()) {
        const auto name = CollectionModel::TypeName(type);
        for (const auto* record : table->allList())
            if (record->achieveType == name) ids.push_back(record->id);
    }
    return collectionDict[type] = std::move(ids);
}

// Unlocks at most one record per call. With two locked records of count 5 and 10 and num 12, the
// first call returns the id of the one listed first in the table, a second call returns the other,
// and a third gives -1.
int SkinAchievementController::SetValue(AchieveType type, int num, bool cacheMode) {
    Engine::PrefTransaction tx;
    if (cacheMode)
        _SetValueCache(type, num);
    else
        _SetValue(type, num);
    if (!IsCountedKind(type)) return -1;
    const auto* table = master();
    // The table is tested before RecordsOf, which would otherwise remember an empty list for this
    // kind and block its unlocks even once the table is there.
    if (!table) return -1;
    int unlocked = -1;
    for (const int id : RecordsOf(type)) {
        const auto* record = table->Get(id);
        if (!record || IsAchieved(id) || record->count > num) continue;
        _SetAchived(id);
        unlocked = id;
        break;
    }
    // The unlock flag has been written by now, so the held counts must follow within the same tx.
    // This empties cacheDict, and the next GetValueCache reads the store again.
    if (cacheMode && unlocked >= 0) SaveCache();
    return unlocked;
}

void SkinAchievementController::SaveCache() {
    Engine::PrefTransaction tx;
    for (const auto& [type, value] : cacheDict) _SetValue(type, value);
    cacheDict.clear();
}

bool SkinAchievementController::IsAchieved(int id) { return id == 0 || PlayerPrefsEx::GetInt(AchievedKeyOf(id), 0) == 1; }

void SkinAchievementController::_SetAchived(int id) { PlayerPrefsEx::SetInt(AchievedKeyOf(id), 1, true); }

int SkinAchievementController::GetAchievedCount() {
    int count = 0;
    if (const auto* table = master())
        for (const auto* record : table->allList())
            if (IsAchieved(record->id)) ++count;
    return count;
}

int SkinAchievementController::GetCurrentIndex() { return PlayerPrefsEx::GetInt(std::string(SaveCurrentIndexKey), 0); }

void SkinAchievementController::SetCurrentIndex(int index) {
    PlayerPrefsEx::SetInt(std::string(SaveCurrentIndexKey), index, true);
}

std::string SkinAchievementController::GetCurrentPrefabPath() {
    const auto* table = master();
    if (!table) return "";
    const int current = GetCurrentIndex();
    const auto* record = table->Get(current);
    if (!record) {
        Engine::Log::Warning(fmt::format("SkinAchievementController: no collection record {}; record 0 is shown", current));
        record = table->Get(0);
        if (!record) return "";
    }
    if (!Model::Master::IsPlainName(record->prefabName)) {
        Engine::Log::Warning(fmt::format("SkinAchievementController: record {} has a model name that is not a plain name", record->id));
        return "";
    }
    return std::string(PrefabPath) + record->prefabName;
}

void SkinAchievementController::Play(int id, std::function<void()> onCompleted) {
    // Calling an empty std::function throws, so a missing callback becomes one that does nothing
    // and the paths below can call it without a test.
    if (!onCompleted) onCompleted = [] {};
    const auto* table = master();
    const auto* record = table ? table->Get(id) : nullptr;
    if (!record) {
        Engine::Log::Warning(fmt::format("SkinAchievementController: no collection record {} to announce", id));
        onCompleted();
        return;
    }
    if (!contaier) {
        Engine::Log::Warning("SkinAchievementController: the scene has no unlock banner");
        onCompleted();
        return;
    }
    contaier->Play(record->prefabName, std::move(onCompleted));
}

}  // namespace Client::Game::Controllers
