/*
 * Holds the cell records of a tile map and finds one by id in a list fetched on first use.
 */
#pragma once
// The kind of one map cell of a tile map, keyed by tile id.

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/RecordLists.h"

namespace Client::Game::Model::Master {

class TiledCellModel : public Client::Framework::Dao::Model::ModelBase {
public:
    int cellType = 0;
    int movable = 0;
    int param = 0;
    std::string spriteName;
    KG_MODEL(TiledCellModel, cellType, movable, param, spriteName)
};

class TiledCellMaster : public Client::Framework::Dao::Master::MasterBase<TiledCellModel> {
    KG_MASTER(TiledCellMaster, "Client.Game.Model.Master.TiledCellMaster")

public:
    std::vector<TiledCellModel*>& allList() { return list_.Of(*this); }
    // Searches the list allList hands out, so edits there change the result. The first of
    // duplicate ids wins, and an unknown id gives null.
    TiledCellModel* Get(int tiledId) { return FirstWithId(allList(), tiledId); }

private:
    RecordList<TiledCellModel> list_;
};

}  // namespace Client::Game::Model::Master
