/*
 * Holds the records of objects placed on a tile map. The lookup by id runs over the same list that
 * allList hands out, which is fetched once and then kept.
 */
#pragma once
// One placed object of a tile map, keyed by tile id.

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/RecordLists.h"

namespace Client::Game::Model::Master {

class TiledObjectModel : public Client::Framework::Dao::Model::ModelBase {
public:
    int evolutionId = 0;
    int blocktype = 0;
    int level = 0;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;
    std::string spriteName;
    KG_MODEL(TiledObjectModel, evolutionId, blocktype, level, param1, param2, param3, spriteName)
};

class TiledObjectMaster : public Client::Framework::Dao::Master::MasterBase<TiledObjectModel> {
    KG_MASTER(TiledObjectMaster, "Client.Game.Model.Master.TiledObjectMaster")

public:
    std::vector<TiledObjectModel*>& allList() { return list_.Of(*this); }
    // Scans from the front on each call, so the cost grows with the list; null when no record has
    // the id.
    TiledObjectModel* Get(int tiledId) { return FirstWithId(allList(), tiledId); }

private:
    RecordList<TiledObjectModel> list_;
};

}  // namespace Client::Game::Model::Master
