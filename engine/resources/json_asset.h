#pragma once
// JSON assets: a serialised object stored as a packaged .json file, parsed.

#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

struct JsonAsset {
    std::string name;   // the file name without extension
    nlohmann::json data;
};

}  // namespace Engine
