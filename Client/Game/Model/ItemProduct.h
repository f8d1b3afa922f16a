#pragma once
// One product assembled from all its master rows: its item lines in file
// order, the prices and thumbnail of its first row, and the name and comment
// of the first row that has one.

#include <string>
#include <vector>

#include "Client/Game/Model/Master/ProductMaster.h"

namespace Client::Game::Model {

class ItemProduct {
public:
    struct ItemData {
        int itemId = 0;
        int count = 0;
    };

    int productId = 0;
    std::vector<ItemData> itemDataList;
    int gemCost = 0;
    int coinCost = 0;
    std::string name;
    std::string comment;
    std::string thumbnail;

    explicit ItemProduct(const Master::ProductModel& row);
    void Add(const Master::ProductModel& row);
};

}  // namespace Client::Game::Model
