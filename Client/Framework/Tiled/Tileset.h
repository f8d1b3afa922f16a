#pragma once
// One tileset of a map: its tiles own the gids firstgid, firstgid + 1, ...;
// a gid's local id is gid - firstgid.

#include <map>
#include <memory>
#include <string>

#include "Client/Framework/Tiled/Property.h"

namespace Client::Framework::Tiled {

class Tileset {
public:
    using TileProperties = std::map<std::string, std::shared_ptr<Property>>;   // by local id in decimal

    std::string name;
    int firstgid = 0;
    int margin = 0;
    int spacing = 0;
    int tilewidth = 0;
    int tileheight = 0;
    std::string image;
    int imagewidth = 0;
    int imageheight = 0;
    int tilecount = 0;                                // 0 when the file does not say
    std::shared_ptr<Property> properties;             // null when absent
    std::shared_ptr<TileProperties> tileproperties;   // null when absent
    std::map<int, std::string> overrideSpriteNameDict;   // sprite names set by code, by local id

    Tileset() = default;
    // Shares properties and tileproperties with copy; the copy's sprite-name
    // overrides start empty.
    Tileset(const Tileset& copy);
    Tileset& operator=(const Tileset&) = delete;
    virtual ~Tileset() = default;

    void SetSpriteName(int tileId, const std::string& spriteName) { overrideSpriteNameDict[tileId] = spriteName; }
    void SetSpriteName(const std::map<int, std::string>& names);

    // tileId is a gid: the override of its local id, or name + "_" + local id.
    virtual std::string GetSpriteName(int tileId) const;
    // The properties of the gid's tile, or null.
    virtual std::shared_ptr<Property> GetTileProperty(int serialTileId) const;

    // How many tiles the tileset has: tilecount, or when the file does not
    // give it, as many as the image holds.
    long long TileCount() const;

    // "[TileSet: name=CubeTiledSheet, firstgid=1, ...]"
    virtual std::string ToString() const;
};

}  // namespace Client::Framework::Tiled
