#pragma once
// The animal collection table: one record per animal, with the kind of
// progress that unlocks it and the threshold. Record 0 is the animal every
// player owns from the start.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class CollectionModel : public Client::Framework::Dao::Model::ModelBase {
public:
    enum class AchieveType { None = 0, Login = 1, Result = 2, Rank = 3, People = 4, EnemyTotal = 5, Enemy = 6, Build = 7 };
    static constexpr std::array<std::string_view, 8> kAchieveTypeNames{
        "None", "Login", "Result", "Rank", "People", "EnemyTotal", "Enemy", "Build"};

    std::string achieveType;   // an AchieveType member name
    int count = 0;             // threshold of the kind's progress value
    int dispOrder = 0;
    std::string achieveText;   // localisation key; {0} count, {1} current value
    std::string name;          // localisation key of the animal's name
    std::string prefabName;    // the animal's model and thumbnail
    KG_MODEL(CollectionModel, achieveType, count, dispOrder, achieveText, name, prefabName)

    // `achieveType` read ignoring letter case; empty otherwise.
    std::optional<AchieveType> GetAchieveType() const;
    // The member name of a kind ("" outside the enumeration).
    static std::string_view TypeName(AchieveType type);
};

class CollectionMaster : public Client::Framework::Dao::Master::MasterBase<CollectionModel> {
    KG_MASTER(CollectionMaster, "Client.Game.Model.Master.CollectionMaster")

public:
    std::vector<CollectionModel*> allList() const { return GetAllRecord(); }
    CollectionModel* Get(int id) const {
        return FindFirst([&](const CollectionModel& m) { return m.id == id; });
    }
};

}  // namespace Client::Game::Model::Master
