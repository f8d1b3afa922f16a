#pragma once
// The animal collection: per-kind progress values (logins, results, ranks,
// people, enemies, buildings) that unlock an animal once and for good when
// they reach its record's count, the chosen animal, and the unlock banner.
//
// Save keys: "SkinAchievement{kind name}" (the progress value),
// "SkinCollectionAchieved{record id}" (1 = unlocked) and
// "SkinAchivementCurrentIndex" (the chosen animal's record id, default 0).
// Record 0 is owned from the start.
//
// SetValue is one save transaction: the value (or, in cache mode, every
// held-back value) and the unlock are committed together, so no unlock is
// ever stored without the value that earned it.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Model/Master/CollectionMaster.h"

namespace Client::Game::Containers {
class SkinAchievementContainer;
}

namespace Client::Game::Controllers {

class SkinAchievementController : public Client::Framework::Core::SceneSingleton<SkinAchievementController> {
    ENGINE_COMPONENT(SkinAchievementController, "Client.Game.Controllers.SkinAchievementController")

public:
    using AchieveType = Model::Master::CollectionModel::AchieveType;
    static constexpr std::string_view SaveKey = "SkinAchievement";
    static constexpr std::string_view AchievedKey = "SkinCollectionAchieved";
    static constexpr std::string_view SaveCurrentIndexKey = "SkinAchivementCurrentIndex";
    static constexpr std::string_view PrefabPath = "City/Prefabs/Animals/";

    Engine::Ref<Containers::SkinAchievementContainer> contaier;
    bool initialied = false;
    std::map<AchieveType, int> cacheDict;                  // values held back from the store
    std::map<AchieveType, std::vector<int>> collectionDict; // kind -> its record ids in file order

    void Initialize() override;

    int GetValue(AchieveType type);
    void _SetValue(AchieveType type, int num);
    int GetValueCache(AchieveType type);
    void _SetValueCache(AchieveType type, int num) { cacheDict[type] = num; }
    int AddValue(AchieveType type);
    int AddValueCache(AchieveType type);
    // Sets the kind's value (held back in cache mode) and unlocks the first
    // locked record of the kind whose count is at most num: its id, or -1.
    int SetValue(AchieveType type, int num, bool cacheMode);
    // Stores every held-back value, then forgets them.
    void SaveCache();

    bool IsAchieved(int id);
    void _SetAchived(int id);
    int GetAchievedCount();
    int GetCurrentIndex();
    void SetCurrentIndex(int index);
    // "City/Prefabs/Animals/" + the prefabName of the chosen record; record 0
    // (logged) when no record has the chosen id; "" (logged) when the name is
    // not a plain name.
    std::string GetCurrentPrefabPath();
    // The unlock banner of record id; onCompleted runs at once (logged) when
    // the record or the banner is missing.
    void Play(int id, std::function<void()> onCompleted);

    static std::string KeyOf(AchieveType type);

private:
    static Model::Master::CollectionMaster* master();
    const std::vector<int>& RecordsOf(AchieveType type);
};

}  // namespace Client::Game::Controllers
