#pragma once
// How the meta-game's dialogs show a product: its thumbnail, its first item
// line and the item master record of that line.

#include <memory>

#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "Client/Game/Model/ItemProduct.h"
#include "Client/Game/Model/Master/ItemMaster.h"

namespace Client::Game::Dialog {

// The first item line; null for a product without lines.
inline const Model::ItemProduct::ItemData* FirstLine(const Model::ItemProduct& product) {
    return product.itemDataList.empty() ? nullptr : &product.itemDataList.front();
}

// The item master record of the first line; null when there is none.
inline const Model::Master::ItemModel* FirstItem(const Model::ItemProduct& product) {
    const auto* line = FirstLine(product);
    const auto* items = Framework::Dao::MasterManager::Get<Model::Master::ItemMaster>();
    return line && items ? items->Get(line->itemId) : nullptr;
}

// The product's own thumbnail, or its first item's when it has none.
inline std::shared_ptr<Engine::Sprite> ProductThumbnail(const Model::ItemProduct& product) {
    auto* thumbnails = Controllers::Items::ItemThumbnailController::Instance();
    if (!product.thumbnail.empty()) return thumbnails->GetProductThumbnail(product.productId);
    const auto* line = FirstLine(product);
    return line ? thumbnails->GetItemThumbnail(line->itemId) : nullptr;
}

}  // namespace Client::Game::Dialog
