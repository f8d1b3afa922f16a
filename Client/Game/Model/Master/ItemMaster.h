#pragma once
// The item table: what every item id is (its type, name and thumbnail).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class ItemModel : public Client::Framework::Dao::Model::ModelBase {
public:
    enum class ItemType { Gem = 0, Coin = 1, StartAbility = 2, Ability = 3, Chara = 4, Equipment = 5 };

    std::string type;        // an ItemType member name
    std::string name;
    std::string comment;
    std::string thumbnail;   // sprite name on the item's sheet; may be empty
    KG_MODEL(ItemModel, type, name, comment, thumbnail)

    // `type` read as an ItemType (exact member name); empty, logged, otherwise.
    std::optional<ItemType> GetItemType() const;
    static std::string_view TypeName(ItemType type);
};

class ItemMaster : public Client::Framework::Dao::Master::MasterBase<ItemModel> {
    KG_MASTER(ItemMaster, "Client.Game.Model.Master.ItemMaster")

public:
    std::vector<ItemModel*> allList() const { return GetAllRecord(); }
    ItemModel* Get(int itemId) const;   // the first record with that id, else null
};

}  // namespace Client::Game::Model::Master
