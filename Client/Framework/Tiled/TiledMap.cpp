/*
 * Files a map's layers and tilesets under their names and answers cell queries through them.
 * Initialize has to run before names can be found, which TiledBase::Load sees to once the text is
 * read. A cell query goes from the layer name to a gid, then to the tileset owning it.
 */
#include "Client/Framework/Tiled/TiledMap.h"

namespace Client::Framework::Tiled {

void TiledMap::Initialize() {
    for (const auto& l : layers)
        if (l) _layerList.Set(l->name, l);
    for (const auto& t : tilesets)
        if (t) _tilesetList.Set(t->name, t);
}

std::shared_ptr<Layer> TiledMap::GetLayer(std::string_view name) const {
    if (const auto* l = _layerList.Find(name)) return *l;
    Engine::Log::Warning("Layer[" + std::string(name) + "]がありません");
    return nullptr;
}

std::shared_ptr<Tileset> TiledMap::GetTileset(std::string_view name) const {
    if (const auto* t = _tilesetList.Find(name)) return *t;
    Engine::Log::Warning("Tileset[" + std::string(name) + "]がありません");
    return nullptr;
}

void TiledMap::SetTileset(const std::string& name, std::shared_ptr<Tileset> tileset) { _tilesetList.Set(name, std::move(tileset)); }

int TiledMap::GetSerialTileId(std::string_view layerName, int x, int y) const {
    const auto layer = GetLayer(layerName);
    return layer ? layer->GetSerialtileId(x, y) : -1;
}

int TiledMap::GetTileId(std::string_view layerName, int x, int y) {
    const int gid = GetSerialTileId(layerName, x, y);
    // Catches both 0, an empty cell, and -1, the answer for a missing layer or a cell outside it,
    // before a tileset is looked for. Past this point, gid 70 with firstgid 65 gives local id 5.
    if (gid <= 0) return None;
    const auto owner = FindTileset(gid);
    return owner ? gid - owner->firstgid : None;
}

}  // namespace Client::Framework::Tiled
