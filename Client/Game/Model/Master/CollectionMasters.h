#pragma once
// The collection's tables: the cube skins and the backgrounds the player can
// buy with collection points. Each record names its sprite sheet (one path
// segment: "Sprites/Bg/<sheet>" for a skin, "Sprites/BackGrounds/<sheet>" for
// a background), the tint of its button picture as hexadecimal colour text,
// the localisation key of its name and its price in points (0: free; a
// negative price is a data error and the item is never sold).

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/RecordLists.h"

namespace Client::Game::Model::Master {

class CubeItemModel : public Client::Framework::Dao::Model::ModelBase {
public:
    std::string spriteSheetName;
    std::string color;
    std::string name;
    int cost = 0;
    KG_MODEL(CubeItemModel, spriteSheetName, color, name, cost)
};

class BgItemModel : public Client::Framework::Dao::Model::ModelBase {
public:
    std::string spriteSheetName;
    std::string color;
    std::string name;
    int cost = 0;
    KG_MODEL(BgItemModel, spriteSheetName, color, name, cost)
};

class CubeItemMaster : public Client::Framework::Dao::Master::MasterBase<CubeItemModel> {
    KG_MASTER(CubeItemMaster, "Client.Game.Model.Master.CubeItemMaster")

public:
    std::vector<CubeItemModel*>& allList() { return list_.Of(*this); }
    CubeItemModel* Get(int itemId) { return FirstWithId(allList(), itemId); }

private:
    RecordList<CubeItemModel> list_;
};

class BgItemMaster : public Client::Framework::Dao::Master::MasterBase<BgItemModel> {
    KG_MASTER(BgItemMaster, "Client.Game.Model.Master.BgItemMaster")

public:
    std::vector<BgItemModel*>& allList() { return list_.Of(*this); }
    BgItemModel* Get(int itemId) { return FirstWithId(allList(), itemId); }

private:
    RecordList<BgItemModel> list_;
};

// Registers both tables with the master registry.
void RegisterCollectionMasters();

}  // namespace Client::Game::Model::Master
