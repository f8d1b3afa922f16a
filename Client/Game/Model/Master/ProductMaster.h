#pragma once
// The product table: one row per item line of a product; the rows of one
// product share its productId.

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class ProductModel : public Client::Framework::Dao::Model::ModelBase {
public:
    int productId = 0;
    int itemId = 0;
    int count = 0;
    int gemCost = 0;
    int coinCost = 0;
    std::string name;
    std::string comment;
    std::string thumbnail;
    KG_MODEL(ProductModel, productId, itemId, count, gemCost, coinCost, name, comment, thumbnail)
};

class ProductMaster : public Client::Framework::Dao::Master::MasterBase<ProductModel> {
    KG_MASTER(ProductMaster, "Client.Game.Model.Master.ProductMaster")

public:
    std::vector<ProductModel*> allList() const { return GetAllRecord(); }
    // Every row of the product, in file order.
    std::vector<ProductModel*> GetList(int productId) const {
        return FindAll([&](const ProductModel& m) { return m.productId == productId; });
    }
};

}  // namespace Client::Game::Model::Master
