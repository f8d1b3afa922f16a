/*
 * Looks sprite names up with find, so asking for an absent tile adds no entry.
 */
#include "Client/Game/Model/Tiled/TilesetData.h"

namespace Client::Game::Model::Tiled {

std::string TilesetData::GetSpriteName(int tileId) const {
    auto it = spriteNameList.find(tileId);
    return it == spriteNameList.end() ? std::string() : it->second;
}

}  // namespace Client::Game::Model::Tiled
