#pragma once
// A classified cell of a prepared puzzle.

#include <string>

#include "Client/Game/Model/CellData.h"
#include "engine/math/vector.h"

namespace Client::Game::Model {

class CrossWordData {
public:
    enum class Type {
        Head = 0,    // the first letter of a word
        Cross = 1,   // a letter two words share
        Other = 2,   // any other letter
    };

    CellData data;
    Type type = Type::Head;

    CrossWordData() = default;
    CrossWordData(CellData data, Type type) : data(std::move(data)), type(type) {}

    Engine::Vector2Int Position() const { return {data.x, data.y}; }
    const std::u16string& Word() const { return data.str; }
};

}  // namespace Client::Game::Model
