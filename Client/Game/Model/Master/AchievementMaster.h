#pragma once
// The achievement table: ladders of records over named counters. A record
// is reached when its counter (a tag, or a model name counted by substring)
// arrives at its threshold.

#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class AchievementModel : public Client::Framework::Dao::Model::ModelBase {
public:
    enum class AchievedType { Tag = 0, PrefabName = 1 };

    std::string achievedType;   // an AchievedType member name
    std::string detail;         // the tag or model name counted
    int achievedCount = 0;      // threshold
    std::string rewardType;     // not interpreted
    std::string comment;        // localisation key; {0} is the threshold
    KG_MODEL(AchievementModel, achievedType, detail, achievedCount, rewardType, comment)
};

class AchievementMaster : public Client::Framework::Dao::Master::MasterBase<AchievementModel> {
    KG_MASTER(AchievementMaster, "Client.Game.Model.Master.AchievementMaster")

public:
    std::vector<AchievementModel*> allList() const { return GetAllRecord(); }
    AchievementModel* Get(int id) const {
        return FindFirst([&](const AchievementModel& m) { return m.id == id; });
    }
};

}  // namespace Client::Game::Model::Master
