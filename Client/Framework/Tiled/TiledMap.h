#pragma once
// A map with its layers and tilesets by name. A name that is missing gives
// null (or None, -1), with a log line; nothing here throws.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Tiled/OrderedDictionary.h"
#include "Client/Framework/Tiled/TiledBase.h"

namespace Client::Framework::Tiled {

class TiledMap : public TiledBase {
public:
    static constexpr int None = -1;   // the tile id of an empty cell

    // Every layer and tileset under its name, in file order; a later entry
    // with a name already present replaces the earlier one in its place.
    void Initialize() override;

    std::shared_ptr<Layer> GetLayer(std::string_view name) const;
    std::shared_ptr<Tileset> GetTileset(std::string_view name) const;
    // Adds or replaces the named entry only: `tilesets`, and so gid lookups,
    // stay as they are.
    void SetTileset(const std::string& name, std::shared_ptr<Tileset> tileset);
    // Names in the order each was first added.
    std::vector<std::string> GetLayerNameList() const { return _layerList.Keys(); }
    std::vector<std::string> GetTilesetNameList() const { return _tilesetList.Keys(); }

    // The named layer's gid at a cell; -1 outside it or for a missing layer.
    int GetSerialTileId(std::string_view layerName, int x, int y) const;
    // The local id of the cell's tile; None for an empty cell, a cell outside
    // the layer, or a gid no tileset owns.
    int GetTileId(std::string_view layerName, int x, int y);

protected:
    OrderedDictionary<std::shared_ptr<Layer>> _layerList;
    OrderedDictionary<std::shared_ptr<Tileset>> _tilesetList;
};

}  // namespace Client::Framework::Tiled
