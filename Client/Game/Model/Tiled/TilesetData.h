#pragma once
// A tileset whose sprite names are set by code as a whole list, keyed by the
// number given (no firstgid is subtracted), and whose tiles have no
// properties.

#include <map>
#include <memory>
#include <string>

#include "Client/Framework/Tiled/Tileset.h"

namespace Client::Game::Model::Tiled {

class TilesetData : public Framework::Tiled::Tileset {
public:
    std::map<int, std::string> spriteNameList;

    TilesetData() = default;
    explicit TilesetData(const Framework::Tiled::Tileset& copy) : Tileset(copy) {}

    void Initialize(std::map<int, std::string> names) { spriteNameList = std::move(names); }
    // spriteNameList[tileId], or "" when absent.
    std::string GetSpriteName(int tileId) const override;
    std::shared_ptr<Framework::Tiled::Property> GetTileProperty(int) const override { return nullptr; }
};

}  // namespace Client::Game::Model::Tiled
