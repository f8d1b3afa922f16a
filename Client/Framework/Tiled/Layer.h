#pragma once
// One layer of a map: a grid of gids (0 for an empty cell), row after row
// from the top, each row from left to right.

#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Tiled/Property.h"

namespace Client::Framework::Tiled {

class Layer {
public:
    std::string name;
    int width = 0;
    int height = 0;
    std::string type;
    bool visible = false;
    float opacity = 0;
    int x = 0;
    int y = 0;
    std::vector<int> data;                  // width * height gids, flip bits cleared
    std::shared_ptr<Property> properties;   // null when the layer has none

    // The gid at a cell; -1 outside the layer.
    int GetSerialtileId(int x, int y) const;

    // "[Layer: name=cube, width=60, height=8, type=tilelayer, visible=True, ...]"
    std::string ToString() const;
};

}  // namespace Client::Framework::Tiled
