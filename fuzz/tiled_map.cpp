// Tiled maps: the input as a map text, read and looked up cell by cell.
#include "Client/Framework/Tiled/TiledMap.h"
#include "fuzz/fuzz_support.h"

using Client::Framework::Tiled::TiledBase;
using Client::Framework::Tiled::TiledMap;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto map = TiledBase::Load<TiledMap>(Engine::TextAsset{"fuzz", std::string(FuzzSupport::Text(data, size))});
    if (!map) return 0;
    (void)map->ToString();
    (void)map->Center();
    for (const auto& name : map->GetLayerNameList()) {
        // The layer's corners and one step beyond them.
        for (const int x : {-1, 0, map->width - 1, map->width})
            for (const int y : {-1, 0, map->height - 1, map->height}) (void)map->GetTileId(name, x, y);
    }
    return 0;
}
