#pragma once
// The gacha tables: each gacha (currency, cost, period, banner and page
// templates, the items its page shows) and its weighted item lots.

#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class GachaModel : public Client::Framework::Dao::Model::ModelBase {
public:
    enum class GachaType { Coin = 0, Gem = 1 };

    int gachaId = 0;
    std::string gachaType;   // "Coin" or "Gem"
    int dispOrder = 0;
    int cost = 0;            // price of one draw
    std::string name;
    std::string comment;
    std::string bannerPrefabName;
    std::string pagePrefabName;
    std::string displayItemId;   // item ids separated by ";"
    std::string openAt;
    std::string closeAt;
    KG_MODEL(GachaModel, gachaId, gachaType, dispOrder, cost, name, comment, bannerPrefabName, pagePrefabName,
             displayItemId, openAt, closeAt)

    // `gachaType` read as a GachaType (exact member name); empty, logged, otherwise.
    std::optional<GachaType> GetType() const;
    // Each ";"-separated piece of `displayItemId` as an int; a piece that is
    // not a whole decimal int is logged and left out.
    std::vector<int> GetDisplayItemIdList() const;
};

class GachaMaster : public Client::Framework::Dao::Master::MasterBase<GachaModel> {
    KG_MASTER(GachaMaster, "Client.Game.Model.Master.GachaMaster")

public:
    std::vector<GachaModel*> allList() const { return GetAllRecord(); }
    GachaModel* Get(int gachaId) const {
        return FindFirst([&](const GachaModel& m) { return m.gachaId == gachaId; });
    }
    // The records open now (DateTimeEx::IsOpen), in file order.
    std::vector<GachaModel*> GetOpenGachaList() const;
};

class GachaLotModel : public Client::Framework::Dao::Model::ModelBase {
public:
    int gachaId = 0;
    int itemId = 0;
    int lot = 0;   // draw weight
    KG_MODEL(GachaLotModel, gachaId, itemId, lot)
};

class GachaLotMaster : public Client::Framework::Dao::Master::MasterBase<GachaLotModel> {
    KG_MASTER(GachaLotMaster, "Client.Game.Model.Master.GachaLotMaster")

public:
    // Every lot of the gacha, in file order.
    std::vector<GachaLotModel*> GetList(int gachaId) const {
        return FindAll([&](const GachaLotModel& m) { return m.gachaId == gachaId; });
    }
};

}  // namespace Client::Game::Model::Master
