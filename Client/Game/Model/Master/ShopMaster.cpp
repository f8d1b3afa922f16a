/*
 * Reads a shop row's type text as an enum by exact, case-sensitive match. A name's index is the
 * member's number, so "CoinShop" gives 1.
 */
#include "Client/Game/Model/Master/ShopMaster.h"

#include "Client/Game/Model/Master/MasterText.h"
#include "engine/core/log.h"

namespace Client::Game::Model::Master {

std::optional<ShopModel::ShopType> ShopModel::GetShopType() const {
    static constexpr std::array<std::string_view, 2> kShopTypes{"GemShop", "CoinShop"};
    const auto parsed = ParseEnumName<ShopType>(shopType, kShopTypes);
    if (!parsed) Engine::Log::Warning(fmt::format("ShopMaster: row {} has a shop type that names no shop", id));
    return parsed;
}

}  // namespace Client::Game::Model::Master
