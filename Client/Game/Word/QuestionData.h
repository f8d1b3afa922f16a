#pragma once
// One word placed in a puzzle: the word's record id, the cell of its first
// letter and its direction (y grows downwards on screen).

#include "engine/math/vector.h"

namespace Client::Game::Word {

class QuestionData {
public:
    enum class Direction {
        Horizontal = 0,   // each next letter at x + 1
        Vertical = 1,     // each next letter at y + 1
    };

    int modelID = 0;   // id of the word's WordMaster record
    Engine::Vector2Int position;
    Direction direction = Direction::Horizontal;

    QuestionData() = default;
    QuestionData(int id, Engine::Vector2Int position, Direction direction)
        : modelID(id), position(position), direction(direction) {}

    // (1, 0) for Horizontal, (0, 1) for Vertical.
    static Engine::Vector2Int GetOffsetDir(Direction dir) {
        return dir == Direction::Horizontal ? Engine::Vector2Int{1, 0} : Engine::Vector2Int{0, 1};
    }
    static Direction GetReverseDir(Direction dir) {
        return dir == Direction::Horizontal ? Direction::Vertical : Direction::Horizontal;
    }

    friend bool operator==(const QuestionData&, const QuestionData&) = default;
};

}  // namespace Client::Game::Word
