#pragma once
// Maps drawn in the Tiled editor, read from its first-generation JSON form:
// `version` a number, `properties` and `tileproperties` objects of texts.
// Members the classes do not declare are skipped; absent (or null) members
// keep their defaults (0, false, "", null).
//
// Map texts are outside input. Load refuses, with an error that names the
// member (and for a gid the layer and cell) and a null answer, never a
// crash:
//   - text over 8 MiB, text that is not JSON, a root that is not an object,
//     nesting deeper than 64 levels;
//   - a member of the wrong kind: ints must be whole numbers in the int range
//     (1.5, 1e300 and 2^32 are refused), lists lists, objects objects;
//     property values must be texts, numbers or booleans (which become
//     texts), not lists or objects;
//   - negative sizes, width x height over 2^20 cells (map or layer), more than
//     256 layers or tilesets, a tile layer whose `data` does not hold exactly
//     width x height gids;
//   - gids that are not unsigned 32-bit numbers; the editor's flip bits are
//     cleared (gid & 0x0FFFFFFF, logged once per map); a gid no tileset owns,
//     or past its tileset's last tile (`tilecount`, else what the image
//     holds); a `firstgid` below 1;
//   - what this reader does not read, with the fix: base64/zlib `encoding`,
//     `infinite` maps, external tilesets (`source`; never opened);
//   - a tileset `image` that is empty, absolute, or holds "..", a backslash or
//     NUL.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Client/Framework/Tiled/Layer.h"
#include "Client/Framework/Tiled/Property.h"
#include "Client/Framework/Tiled/Tileset.h"
#include "engine/core/log.h"
#include "engine/math/vector.h"
#include "engine/resources/text_asset.h"

namespace Client::Framework::Tiled {

class TiledBase {
public:
    static constexpr std::size_t kMaxTextBytes = std::size_t{8} << 20;
    static constexpr long long kMaxCells = 1 << 20;   // per map and per layer
    static constexpr std::size_t kMaxLists = 256;     // layers, and tilesets
    static constexpr int kMaxDepth = 64;

    int width = 0;
    int height = 0;
    int tilewidth = 0;
    int tileheight = 0;
    std::vector<std::shared_ptr<Layer>> layers;       // file order
    std::vector<std::shared_ptr<Tileset>> tilesets;   // file order
    std::string orientation;
    std::shared_ptr<Property> properties;             // null when absent
    int version = 0;

    virtual ~TiledBase() = default;

    // A new T read from the asset's text, after T's Initialize(); null when
    // the text is refused (logged; *error, when given, gets the reason).
    template <class T>
    static std::shared_ptr<T> Load(const Engine::TextAsset& textAsset, std::string* error = nullptr) {
        static_assert(std::is_base_of_v<TiledBase, T>);
        auto map = std::make_shared<T>();
        std::string why;
        if (!Read(textAsset.text, *map, why)) {
            Engine::Log::Warning("Tiled map [" + textAsset.name + "] refused: " + why);
            if (error) *error = why;
            return nullptr;
        }
        map->Initialize();
        return map;
    }

    virtual void Initialize() {}

    // (width / 2, height / 2, 0) in whole cells, worked out on first use.
    Engine::Vector3 Center();
    // The tileset owning a gid: of those whose firstgid is at most the gid,
    // the one with the greatest firstgid, the earlier in the file among
    // equals; null when none. Each gid's answer (null too) is kept for good.
    std::shared_ptr<Tileset> FindTileset(int serialTileId);

    // "[Map: width=60, ...], [Layers:...], [Tilesets:...]"
    virtual std::string ToString() const;

protected:
    Engine::Vector3 _center;
    std::map<int, std::shared_ptr<Tileset>> _tilesetIdMap;

private:
    // Fills map's members from text; false with the reason when refused.
    static bool Read(std::string_view text, TiledBase& map, std::string& error);
};

}  // namespace Client::Framework::Tiled
