/*
 * Folds the master rows of one product into one object; Add does not compare productId, so the
 * caller must group the rows.
 */
#include "Client/Game/Model/ItemProduct.h"

namespace Client::Game::Model {

ItemProduct::ItemProduct(const Master::ProductModel& row)
    : productId(row.productId), gemCost(row.gemCost), coinCost(row.coinCost), name(row.name), comment(row.comment),
      thumbnail(row.thumbnail) {
    // Adds the first row's item line.
    Add(row);
}

void ItemProduct::Add(const Master::ProductModel& row) {
    itemDataList.push_back({row.itemId, row.count});
    if (name.empty()) name = row.name;
    if (comment.empty()) comment = row.comment;
}

}  // namespace Client::Game::Model
