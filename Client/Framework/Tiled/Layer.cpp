/*
 * Looks up one cell of a layer's grid by column and row, and writes the layer out as one line of
 * text.
 */
#include "Client/Framework/Tiled/Layer.h"

#include "Client/Framework/Core/VarDump.h"

namespace Client::Framework::Tiled {

int Layer::GetSerialtileId(int cx, int cy) const {
    if (cx < 0 || cy < 0 || cx >= width || cy >= height) return -1;
    // Widened before multiplying, so a large cy * width does not overflow int. With width 60, cell
    // (3, 2) is index 3 + 2 * 60 = 123.
    const auto index = static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * static_cast<std::size_t>(width);
    // A layer can have sizes but no data; its cells then answer -1 too.
    return index < data.size() ? data[index] : -1;
}

std::string Layer::ToString() const {
    using Core::VarDump;
    return "[Layer: name=" + name + ", width=" + std::to_string(width) + ", height=" + std::to_string(height) +
           ", type=" + type + ", visible=" + VarDump::ValueText(visible) + ", opacity=" + VarDump::ValueText(opacity) +
           ", x=" + std::to_string(x) + ", y=" + std::to_string(y) + ", data.length=" + std::to_string(data.size()) +
           ", properties=" + (properties ? properties->ToString() : std::string()) + "]";
}

}  // namespace Client::Framework::Tiled
