#pragma once
// One drop piece of a tile map, keyed by tile id. Get is memoised per id in
// dropsDict, misses included: later calls answer the first call's result
// even when allList has changed since.

#include <map>
#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/RecordLists.h"

namespace Client::Game::Model::Master {

class TiledDropsModel : public Client::Framework::Dao::Model::ModelBase {
public:
    int color = 0;
    int ability = 0;
    int moveType = 0;
    int destructType = 0;
    int slidable = 0;
    int evolutionId = 0;   // the id of the piece it becomes
    int param = 0;
    std::string spriteName;
    KG_MODEL(TiledDropsModel, color, ability, moveType, destructType, slidable, evolutionId, param, spriteName)
};

class TiledDropsMaster : public Client::Framework::Dao::Master::MasterBase<TiledDropsModel> {
    KG_MASTER(TiledDropsMaster, "Client.Game.Model.Master.TiledDropsMaster")

public:
    std::map<int, TiledDropsModel*> dropsDict;

    std::vector<TiledDropsModel*>& allList() { return list_.Of(*this); }
    TiledDropsModel* Get(int tiledId) {
        const auto [it, added] = dropsDict.try_emplace(tiledId, nullptr);
        if (added) it->second = FirstWithId(allList(), tiledId);
        return it->second;
    }
    // The id of the first record with both values; -1 when none.
    int GetTiledIdByColorAndAbility(int color, int ability) {
        const auto* found = FirstOf(allList(), [&](const TiledDropsModel& r) { return r.color == color && r.ability == ability; });
        return found ? found->id : -1;
    }

private:
    RecordList<TiledDropsModel> list_;
};

}  // namespace Client::Game::Model::Master
