/*
 * Looks up which product an area grants at a given level, by scanning the table's records for the
 * pair.
 */
#pragma once
// The area-clear bonuses: the product granted for an area at a star level.

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class AreaClearBonusModel : public Client::Framework::Dao::Model::ModelBase {
public:
    int areaId = 0;
    int level = 0;
    int productId = 0;
    KG_MODEL(AreaClearBonusModel, areaId, level, productId)
};

class AreaClearBonusMaster : public Client::Framework::Dao::Master::MasterBase<AreaClearBonusModel> {
    KG_MASTER(AreaClearBonusMaster, "Client.Game.Model.Master.AreaClearBonusMaster")

public:
    // Both numbers must match exactly: a missing level does not fall back to a lower one, and of
    // duplicate pairs the first wins.
    AreaClearBonusModel* Get(int areaId, int level) const {
        return FindFirst([&](const AreaClearBonusModel& m) { return m.areaId == areaId && m.level == level; });
    }
};

}  // namespace Client::Game::Model::Master
