#pragma once
// Text assets: the whole content of a packaged text file (.txt, .json, .csv,
// .bytes), byte for byte; binary content is kept as is.

#include <string>

namespace Engine {

struct TextAsset {
    std::string name;   // the file name without extension
    std::string text;
};

}  // namespace Engine
