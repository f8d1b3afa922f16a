#pragma once
// Achievement counters: named counters that events raise by one, each with a
// ladder of records at rising thresholds (the achievement table).
//
// A counter's key is "Achieve" + type + detail; for "PrefabName" the detail
// is replaced by the first model name of the table (in order of first
// appearance) that the event's detail contains, or "none" when it contains
// none, so a placed copy's name counts toward its model. Counts live in
// memory between thresholds: a counter is stored (under its key, int) when it
// reaches its next record, and by AllSave.
//
// Initialize runs after the masters have loaded and before any other
// operation. The records are held as copies, so a table registered again
// leaves nothing dangling.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Model/Master/AchievementMaster.h"

namespace Client::Game::Controllers {

class AchievementManager : public Client::Framework::Core::GameSingleton<AchievementManager> {
    ENGINE_COMPONENT(AchievementManager, "Client.Game.Controllers.AchievementManager")

public:
    using AchievementModel = Model::Master::AchievementModel;
    static constexpr std::string_view SaveKey = "Achieve";

    std::function<void(const AchievementModel&)> onAchieved = [](const AchievementModel&) {};

    // Records reached since Initialize (in the order reached) and records not
    // reached yet (in file order).
    const std::vector<AchievementModel>& updateAchievementList() const { return updateList; }
    const std::vector<AchievementModel>& nonAchievementList() const { return nonList; }

    std::vector<std::string> keyList;                 // PrefabName details, first appearance first
    std::map<std::string, std::string> existDict;     // event detail -> matched keyList entry
    std::set<std::string> nonExistDict;               // event details that match nothing
    std::map<std::string, int> countDict;             // counter key -> count
    std::map<std::string, int> nextAchiementDict;     // counter key -> id of its next record

    void Initialize() override;
    // Raises the event's counter by one; true when that reached its next
    // record. A key without a counter (no record counts it) changes nothing.
    bool AddCount(const std::string& achievedType, const std::string& detail);
    std::string GetKey(const AchievementModel& model) { return _Key(model.achievedType, model.detail); }
    int GetCurrentAchieveCount(const AchievementModel& model) { return GetCurrentAchieveCount(model.achievedType, model.detail); }
    int GetCurrentAchieveCount(const std::string& achievedType, const std::string& detail);
    int GetAchievementCount() const { return static_cast<int>(updateList.size()); }
    // Stores every counter, in one commit.
    void AllSave();

    std::string _Key(const std::string& type, const std::string& detail);

private:
    void ChooseNext(const std::string& key);

    std::vector<AchievementModel> updateList;
    std::vector<AchievementModel> nonList;
};

}  // namespace Client::Game::Controllers
