#pragma once
// Small Tiled maps for the loader's tests, built as JSON and read back.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Client/Framework/Tiled/TiledMap.h"

namespace TiledTest {

// A 4 x 2 map: one layer "cube" (gids 0 1 2 0 / 1 1 8 6), one tileset
// "CubeTiledSheet" (firstgid 1, 8 tiles of 32 x 32 in a 256 x 32 image).
inline nlohmann::ordered_json BaseMap() {
    return nlohmann::ordered_json::parse(R"({
        "version": 1, "width": 4, "height": 2, "tilewidth": 32, "tileheight": 32, "orientation": "orthogonal",
        "properties": {"speed": "3"},
        "layers": [{"name": "cube", "type": "tilelayer", "width": 4, "height": 2, "x": 0, "y": 0,
                    "visible": true, "opacity": 1, "data": [0, 1, 2, 0, 1, 1, 8, 6]}],
        "tilesets": [{"name": "CubeTiledSheet", "firstgid": 1, "image": "CubeTiledSheet.png",
                      "imagewidth": 256, "imageheight": 32, "tilewidth": 32, "tileheight": 32,
                      "margin": 0, "spacing": 0, "tilecount": 8}]
    })");
}

inline std::shared_ptr<Client::Framework::Tiled::TiledMap> Read(const std::string& text, std::string* error = nullptr) {
    return Client::Framework::Tiled::TiledBase::Load<Client::Framework::Tiled::TiledMap>({"fixture", text}, error);
}

inline std::shared_ptr<Client::Framework::Tiled::TiledMap> Read(const nlohmann::ordered_json& map, std::string* error = nullptr) {
    return Read(map.dump(), error);
}

}  // namespace TiledTest
