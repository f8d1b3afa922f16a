/*
 * Raises counters on events and moves each achievement record from nonList to updateList once its
 * counter reaches the threshold. Initialize builds the counters and picks a next record for each
 * key. From then on AddCount compares only with that record, and ChooseNext selects its successor.
 * Every path turns a type and detail into a counter key through _Key, so events and records that
 * map to one key share one count.
 */
#include "Client/Game/Controllers/AchievementManager.h"

#include <algorithm>
#include <climits>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Controllers {

using Client::Framework::Core::PlayerPrefsEx;
using Model::Master::AchievementMaster;

namespace {
constexpr std::string_view kPrefabName = "PrefabName";
}

// Both outcomes of the substring search are cached per detail, so repeated events skip the scan.
// The first entry contained in the detail wins, not the longest: with keyList {"Box", "BoxLarge"},
// "BoxLarge(Clone)" counts toward "Box".
std::string AchievementManager::_Key(const std::string& type, const std::string& detail) {
    std::string key = std::string(SaveKey) + type;
    if (type != kPrefabName) return key + detail;
    if (const auto it = existDict.find(detail); it != existDict.end()) return key + it->second;
    if (nonExistDict.contains(detail)) return key + "none";
    for (const auto& entry : keyList) {
        if (detail.find(entry) != std::string::npos) {
            existDict.emplace(detail, entry);
            return key + entry;
        }
    }
    nonExistDict.insert(detail);
    return key + "none";
}

// keyList and countDict are not cleared, so running this again keeps counts held in memory instead
// of rereading stored ones. The match caches are cleared because keyList may grow.
void AchievementManager::Initialize() {
    SingletonBehaviour::Initialize();
    updateList.clear();
    nonList.clear();
    nextAchiementDict.clear();
    existDict.clear();
    nonExistDict.clear();
    const auto* master = Client::Framework::Dao::MasterManager::Get<AchievementMaster>();
    if (!master) {
        Engine::Log::Warning("AchievementManager: no AchievementMaster; nothing is counted");
        return;
    }
    const auto records = master->allList();
    // keyList has to be complete before the first _Key call, since _Key caches misses as well as
    // matches.
    for (const auto* record : records) {
        if (record->achievedType == kPrefabName &&
            std::find(keyList.begin(), keyList.end(), record->detail) == keyList.end())
            keyList.push_back(record->detail);
    }
    for (const auto* record : records) {
        const std::string raw = std::string(SaveKey) + record->achievedType + record->detail;
        if (!countDict.contains(raw)) countDict[raw] = PlayerPrefsEx::GetInt(raw, 0);
    }
    // Keeps only the records still ahead. With a count of 10 and thresholds 5, 10 and 20, only 20
    // enters nonList; the other two are not reported again and do not enter updateList.
    for (const auto* record : records) {
        const std::string key = _Key(record->achievedType, record->detail);
        const auto count = countDict.find(key);
        if (count != countDict.end() && count->second >= record->achievedCount) continue;
        nonList.push_back(*record);
    }
    // The set reduces the open records to distinct keys, so each ladder is scanned for its next
    // record once.
    for (const auto& key : [&] {
             std::set<std::string> keys;
             for (const auto& record : nonList) keys.insert(_Key(record.achievedType, record.detail));
             return keys;
         }())
        ChooseNext(key);
}

// Takes the lowest threshold left for the key; on a tie the earlier record stays. When none is
// left the entry is erased, which tells AddCount that the ladder is finished.
void AchievementManager::ChooseNext(const std::string& key) {
    const AchievementModel* best = nullptr;
    for (const auto& record : nonList) {
        if (_Key(record.achievedType, record.detail) != key) continue;
        if (!best || record.achievedCount < best->achievedCount) best = &record;
    }
    if (best)
        nextAchiementDict[key] = best->id;
    else
        nextAchiementDict.erase(key);
}

bool AchievementManager::AddCount(const std::string& achievedType, const std::string& detail) {
    const std::string key = _Key(achievedType, detail);
    const auto count = countDict.find(key);
    if (count == countDict.end()) return false;
    // Stops at INT_MAX, because a signed increment past it would be undefined.
    if (count->second < INT_MAX) ++count->second;
    const auto next = nextAchiementDict.find(key);
    if (next == nextAchiementDict.end()) return false;
    const auto record = std::find_if(nonList.begin(), nonList.end(), [&](const auto& r) { return r.id == next->second; });
    // At most one record is reached per call. If two records share threshold 5, the first is
    // reached at count 5 and the second at count 6.
    if (record == nonList.end() || count->second < record->achievedCount) return false;

    PlayerPrefsEx::SetInt(key, count->second, true);
    // Copied before the erase, which invalidates the iterator. The lists and the next record are
    // updated before onAchieved runs, so the callback sees the new state.
    const AchievementModel reached = *record;
    nonList.erase(record);
    updateList.push_back(reached);
    ChooseNext(key);
    onAchieved(reached);
    return true;
}

// Gives 0 for a key without a counter. The lookup is not const because _Key may add to its caches.
int AchievementManager::GetCurrentAchieveCount(const std::string& achievedType, const std::string& detail) {
    const auto count = countDict.find(_Key(achievedType, detail));
    return count == countDict.end() ? 0 : count->second;
}

// Also stores progress that AddCount left in memory, such as counts between thresholds or past the
// last record.
void AchievementManager::AllSave() {
    Engine::PrefTransaction tx;
    for (const auto& [key, count] : countDict) PlayerPrefsEx::SetInt(key, count, true);
}

}  // namespace Client::Game::Controllers
