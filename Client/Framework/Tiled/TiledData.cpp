/*
 * Loads one map from a text asset and answers questions about its layers by name, each lookup
 * passing through LayerNamed to the map's own name table. tiledMap is the state they share: a load
 * that finds its asset replaces it, with null when the text is refused, and the queries then give
 * empty answers. Raw gids are handed out as stored, while GetIdList turns them into ids counted
 * from the owning tileset's first tile.
 */
#include "Client/Framework/Tiled/TiledData.h"

#include "Client/Framework/Core/ResourceManager.h"

namespace Client::Framework::Tiled {

bool TiledData::LoadFromFile(const std::string& fileFullPathName) {
    const auto asset = Core::ResourceManager::Instance()->Get<Engine::TextAsset>(fileFullPathName);
    if (!asset) {
        Engine::Log::Warning("Tiledファイル[" + fileFullPathName + "]がありません");
        return false;
    }
    return LoadFromTextAsset(*asset);
}

bool TiledData::LoadFromTextAsset(const Engine::TextAsset& textAsset) {
    tiledMap = TiledBase::Load<TiledMap>(textAsset);
    // Dump accepts null, so a refused text needs no check before it.
    Dump(tiledMap.get());
    return tiledMap != nullptr;
}

void TiledData::Dump(const TiledMap* map) {
    // Left early while logging is off, since the loops below build a text for every cell of every
    // layer.
    if (!map || !Engine::Log::Enabled()) return;
    for (const std::string& name : map->GetLayerNameList()) {
        // The name comes from the same table GetLayer searches, and Initialize puts no null layer
        // in it, which is why the result is used unchecked below.
        const auto layer = map->GetLayer(name);
        _Print("Layer[" + name + "] size(" + std::to_string(map->width) + ", " + std::to_string(map->height) + ") --------------");
        for (int y = 0; y < map->height; ++y) {
            std::string line;
            for (int x = 0; x < map->width; ++x) line += std::to_string(layer->GetSerialtileId(x, y)) + ",";
            _Print(line);
        }
    }
}

std::vector<std::string> TiledData::GetLayerNameList() const {
    return tiledMap ? tiledMap->GetLayerNameList() : std::vector<std::string>{};
}

// The log tells the two failures apart: no map at all is reported here, an unknown name by
// GetLayer.
std::shared_ptr<Layer> TiledData::LayerNamed(std::string_view layerName) const {
    if (!tiledMap) {
        Engine::Log::Warning("TiledData: no map is loaded");
        return nullptr;
    }
    return tiledMap->GetLayer(layerName);
}

// The reference points into the layer, so it holds only while that layer is alive; loading another
// map can end it. For a missing layer it refers to one static empty vector, which outlives the
// call.
const std::vector<int>& TiledData::GetSilialIdList(std::string_view layerName) const {
    static const std::vector<int> kNone;
    const auto layer = LayerNamed(layerName);
    return layer ? layer->data : kNone;
}

std::vector<int> TiledData::GetIdList(std::string_view layerName) {
    std::vector<int> ids;
    const auto layer = LayerNamed(layerName);
    if (!layer) return ids;
    ids.reserve(layer->data.size());
    for (int gid : layer->data) {
        // Gids of 0 or less skip the lookup and give 0, as does a gid without an owner, so the
        // list keeps one entry per cell. With firstgid 65, gid 70 becomes 70 - 65 + 1 = 6, one
        // more than the local id 5 that GetTileId returns; that leaves 0 free for empty cells.
        const auto owner = gid > 0 ? tiledMap->FindTileset(gid) : nullptr;
        ids.push_back(owner ? gid - owner->firstgid + 1 : 0);
    }
    return ids;
}

std::string TiledData::GetLayerPropertyString(std::string_view layerName, std::string_view property) const {
    const auto layer = LayerNamed(layerName);
    return layer && layer->properties ? layer->properties->GetString(property, {}) : std::string();
}

int TiledData::GetLayerPropertyInt(std::string_view layerName, std::string_view property) const {
    const auto layer = LayerNamed(layerName);
    return layer && layer->properties ? layer->properties->GetInt(property, 0) : 0;
}

float TiledData::GetLayerPropertyFloat(std::string_view layerName, std::string_view property) const {
    const auto layer = LayerNamed(layerName);
    return layer && layer->properties ? layer->properties->GetFloat(property, 0) : 0.0f;
}

void TiledData::_Print(const std::string& str) const { Engine::Log::Info(str); }

}  // namespace Client::Framework::Tiled
