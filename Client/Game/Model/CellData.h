#pragma once
// One letter cell of a crossword.

#include <string>

namespace Client::Game::Model {

class CellData {
public:
    int x = 0;
    int y = 0;
    std::u16string str;   // exactly one kana (one UTF-16 unit)
    bool disp = false;    // true: shown from the start; false: a blank filled from the tile stock

    CellData() = default;
    CellData(int x, int y, std::u16string str, bool disp) : x(x), y(y), str(std::move(str)), disp(disp) {}

    // Equal when x, y and str are equal; disp is ignored. Lists of cells
    // search and remove by this.
    friend bool operator==(const CellData& a, const CellData& b) { return a.x == b.x && a.y == b.y && a.str == b.str; }
};

}  // namespace Client::Game::Model
