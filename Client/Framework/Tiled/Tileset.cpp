/*
 * Turns gids into ids local to a tileset, and those into sprite names and tile properties; it also
 * counts the tiles a tileset has. The subtraction of firstgid is done in 64 bits, so extreme
 * values cannot wrap round into another tile's id. Names set by code win over generated ones.
 */
#include "Client/Framework/Tiled/Tileset.h"

#include <climits>

namespace Client::Framework::Tiled {

// Each copied member is listed by hand, so a member added to the class must be added here too, or
// copies will hold its default.
Tileset::Tileset(const Tileset& copy)
    : name(copy.name),
      firstgid(copy.firstgid),
      margin(copy.margin),
      spacing(copy.spacing),
      tilewidth(copy.tilewidth),
      tileheight(copy.tileheight),
      image(copy.image),
      imagewidth(copy.imagewidth),
      imageheight(copy.imageheight),
      tilecount(copy.tilecount),
      properties(copy.properties),
      tileproperties(copy.tileproperties) {}

// Merges: an id that names does not mention keeps the override it had, and an id in both takes the
// new name.
void Tileset::SetSpriteName(const std::map<int, std::string>& names) {
    for (const auto& [id, spriteName] : names) overrideSpriteNameDict[id] = spriteName;
}

// Local ids are worked out in 64 bits: any int gid minus any firstgid fits.
std::string Tileset::GetSpriteName(int tileId) const {
    const long long local = static_cast<long long>(tileId) - firstgid;
    // The dictionary is keyed by int, so a local id outside that range cannot have an override and
    // must not be narrowed for the search. With firstgid 1, gid 5 looks up 4 and falls back to
    // name + "_4".
    if (local >= INT_MIN && local <= INT_MAX)
        if (auto it = overrideSpriteNameDict.find(static_cast<int>(local)); it != overrideSpriteNameDict.end()) return it->second;
    return name + "_" + std::to_string(local);
}

std::shared_ptr<Property> Tileset::GetTileProperty(int serialTileId) const {
    if (!tileproperties) return nullptr;
    auto it = tileproperties->find(std::to_string(static_cast<long long>(serialTileId) - firstgid));
    return it == tileproperties->end() ? nullptr : it->second;
}

long long Tileset::TileCount() const {
    if (tilecount > 0) return tilecount;
    // These tests also keep both divisors below at 1 or more.
    if (tilewidth <= 0 || tileheight <= 0 || spacing < 0 || margin < 0) return 0;
    // As the editor counts: the margin once, a spacing between tiles.
    const long long columns = (static_cast<long long>(imagewidth) - margin + spacing) / (static_cast<long long>(tilewidth) + spacing);
    // The added spacing makes up for the last tile having none after it. With image height 71,
    // margin 1, spacing 2 and tile height 16 this is (71 - 1 + 2) / 18 = 4 rows; without it, 70 /
    // 18 would give 3.
    const long long rows = (static_cast<long long>(imageheight) - margin + spacing) / (static_cast<long long>(tileheight) + spacing);
    // Both counts are tested, since two negative ones, from a margin larger than the image, would
    // multiply to a positive number.
    return columns > 0 && rows > 0 ? columns * rows : 0;
}

std::string Tileset::ToString() const {
    return "[TileSet: name=" + name + ", firstgid=" + std::to_string(firstgid) + ", margin=" + std::to_string(margin) +
           ", spacing=" + std::to_string(spacing) + ", tilewidth=" + std::to_string(tilewidth) +
           ", tileheight=" + std::to_string(tileheight) + ", image=" + image + ", imagewidth=" + std::to_string(imagewidth) +
           ", imageheight=" + std::to_string(imageheight) +
           ", properties=" + (properties ? properties->ToString() : std::string()) + "]";
}

}  // namespace Client::Framework::Tiled
