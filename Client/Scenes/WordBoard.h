#pragma once
// Scene data of the crossword board: the letter-cell and cursor-frame
// templates, and the board's widgets (board and stock areas, clue text,
// solved-word banner) wired to a board view and a play controller.
//
// The cell is a button (sliced "cell" sprite, tinted by the cell state)
// with a kana text and an effect overlay above it; its click calls the
// cell's OnClick. The cursor frame is the "cursor" sprite and catches no
// taps. Sprites come from the sheet "Sprites/Ui" through the resource
// manager; without it the pictures are plain quads.

#include "Client/Scenes/UiBuild.h"   // kUiSpriteSheet
#include "engine/math/rect.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Client::Game::Containers {
class WordContainer;
}
namespace Client::Game::Controllers {
class WordController;
}

namespace Client::Scenes {

inline constexpr const char* kWordCellTemplate = "Prefabs/Word/WordCell";
inline constexpr const char* kSelectFrameTemplate = "Prefabs/Word/SelectFrame";

// Rectangles in the parent's rect, measured from its bottom-left corner
// (screen pixels under a 640 x 1136 root canvas).
struct WordBoardLayout {
    Engine::Rect board{20, 400, 600, 600};
    Engine::Rect stock{0, 60, 640, 300};
    Engine::Rect clue{20, 1020, 600, 80};
    Engine::Rect banner{60, 640, 520, 120};
};

struct WordBoard {
    Game::Containers::WordContainer* container = nullptr;
    Game::Controllers::WordController* controller = nullptr;
    Engine::Text* clueText = nullptr;
    Engine::Image* banner = nullptr;
};

// Builds the widgets under parent (a rect transform under a canvas) and
// asks the resource manager for the sprite sheet. The board is empty until
// the controller's Initialize.
WordBoard BuildWordBoard(Engine::RectTransform* parent, const WordBoardLayout& layout = {});

}  // namespace Client::Scenes
