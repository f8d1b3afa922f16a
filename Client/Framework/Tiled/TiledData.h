#pragma once
// A convenience reader holding one map: loads it from the resource cache or
// a text asset, dumps it to the debug log, and reads layers by name. A
// missing layer gives empty answers (logged), a layer without properties the
// getters' defaults.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Tiled/TiledMap.h"

namespace Client::Framework::Tiled {

class TiledData {
public:
    std::shared_ptr<TiledMap> tiledMap;

    // The text asset cached under the path (the caller has loaded it); when
    // there is none, logs "Tiledファイル[path]がありません" and keeps tiledMap.
    // False when nothing was loaded.
    bool LoadFromFile(const std::string& fileFullPathName);
    // tiledMap = the map read from the asset (null when refused), then Dump.
    bool LoadFromTextAsset(const Engine::TextAsset& textAsset);
    // Per layer name: "Layer[name] size(W, H) --------------" with the MAP's
    // size, then each map row from the top, every gid followed by ","
    // (-1 where the layer is smaller than the map). Only while logging is on.
    void Dump(const TiledMap* map);

    std::vector<std::string> GetLayerNameList() const;
    // The layer's gids themselves (not a copy).
    const std::vector<int>& GetSilialIdList(std::string_view layerName) const;
    // 1-based ids in data order: local id + 1, 0 for an empty cell.
    std::vector<int> GetIdList(std::string_view layerName);
    std::string GetLayerPropertyString(std::string_view layerName, std::string_view property) const;
    int GetLayerPropertyInt(std::string_view layerName, std::string_view property) const;
    float GetLayerPropertyFloat(std::string_view layerName, std::string_view property) const;

private:
    std::shared_ptr<Layer> LayerNamed(std::string_view layerName) const;
    void _Print(const std::string& str) const;
};

}  // namespace Client::Framework::Tiled
