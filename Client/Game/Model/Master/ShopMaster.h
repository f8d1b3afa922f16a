#pragma once
// The shop table: what each tab sells, at what price, on which days and how
// many a day.

#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class ShopModel : public Client::Framework::Dao::Model::ModelBase {
public:
    enum class ShopType { GemShop = 0, CoinShop = 1 };

    std::string shopType;    // a ShopType member name
    int productId = 0;
    int gem = 0;             // price in gems
    int coin = 0;            // price in coins
    int count = 0;           // daily sale limit; 0: never shown
    std::string dayOfWeek;   // "", "all", "All" or an English day name
    KG_MODEL(ShopModel, shopType, productId, gem, coin, count, dayOfWeek)

    // `shopType` read as a ShopType; empty, logged, otherwise.
    std::optional<ShopType> GetShopType() const;
};

class ShopMaster : public Client::Framework::Dao::Master::MasterBase<ShopModel> {
    KG_MASTER(ShopMaster, "Client.Game.Model.Master.ShopMaster")

public:
    std::vector<ShopModel*> allList() const { return GetAllRecord(); }
    ShopModel* Get(int shopId) const {
        return FindFirst([&](const ShopModel& m) { return m.id == shopId; });
    }
};

}  // namespace Client::Game::Model::Master
