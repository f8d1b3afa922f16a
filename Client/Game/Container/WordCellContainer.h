#pragma once
// One letter cell of the board, or one letter tile of the stock: a tappable
// button with a kana text, a state that sets its colours and whether it takes
// taps, and short tween animations of its text.
//
// On the board: Space = no letter here, Empty = a cell to be filled (with or
// without a tile in it), Wrong = part of a completed misspelled word, Match =
// shown, solved or hinted. In the stock: NotSet = available, Set = placed on
// the board, Space = used up. Space and Match take no taps.
//
// A board cell holds a tile when its id equals the tile's id (ids are unique
// among all cells and tiles of one board view); it gets id -1 when it gives
// the tile back.

#include <array>
#include <functional>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Model/CellData.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Client::Game::Container {

class WordCellContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(WordCellContainer, "Client.Game.Container.WordCellContainer")

public:
    enum class States { Space = 0, Empty = 1, Wrong = 2, Match = 3, Set = 4, NotSet = 5, Num = 6 };

    // ---- Scene data ---------------------------------------------------------
    Engine::Ref<Engine::Text> text;           // the kana ("" when empty); found again by Initialize
    Engine::Ref<Engine::Image> effectImage;   // overlay of the flash effect
    // One colour per state (the button's normal, highlighted and disabled colour).
    std::array<Engine::Color, static_cast<int>(States::Num)> cellColors{{
        {1, 1, 1, 0.3f},     // Space
        {1, 1, 1, 1},        // Empty
        {1, 0.5f, 0.5f, 1},  // Wrong
        {0.5f, 1, 0.5f, 1},  // Match
        {1, 1, 1, 0.5f},     // Set
        {1, 1, 1, 1},        // NotSet
    }};

    // ---- Set-up -------------------------------------------------------------
    // Stores id and grid position, sets the text's font size to cellSize / 2,
    // makes the cell cellSize x cellSize at scale 1 at localPos, and clears
    // the effect overlay (1 unit beyond its anchors, scale 1, centred,
    // white with alpha 0).
    void Initialize(int id, int x, int y, int cellSize, Engine::Vector2 localPos);
    using Client::Framework::Core::SystemBehaviour::Initialize;

    // ---- State --------------------------------------------------------------
    void SetState(States state);
    States GetState() const { return state; }
    bool IsState(States s) const { return state == s; }
    // Space or Match: the cell takes no taps.
    bool IsLocked() const { return state == States::Space || state == States::Match; }

    // ---- Taps ---------------------------------------------------------------
    // Bound to the cell's button: calls the tap action with (x, y).
    void OnClick();
    void SetOnTouched(std::function<void(int, int)> action);

    // ---- Identity and contents ----------------------------------------------
    int GetId() const { return id; }
    void ResetId() { id = -1; }
    Engine::Vector2Int GetPosition() const { return {x, y}; }
    bool OnPosition(int px, int py) const { return x == px && y == py; }
    // The kana shown ("" when empty or without a text).
    std::string GetText() const;
    void SetText(const std::string& kana);

    // A shown letter: its kana and Match; a blank: "" and Empty.
    void SetProbremCellData(const Model::CellData& data);
    // A tile: the kana, NotSet.
    void SetStockCellData(const Model::CellData& data);
    // This board cell takes the tile's id and kana and becomes Empty; the
    // tile becomes Set.
    void SetWordCellContainer(WordCellContainer& wordCell);
    // The text is the data's kana and the position is the data's.
    bool CheckCellData(const Model::CellData& data) const;

    // ---- Animations ---------------------------------------------------------
    // Each first stops the running one. MatchAction spins the text a full turn
    // while growing it to 2 (0.3 s), waits 0.2 s, shrinks it back (0.1 s) and
    // shakes the cell's scale (0.2 s). InsertAction tilts the text to 30 and
    // -30 degrees and back while growing it to 1.5 and back (0.3 s in all).
    // PlayEffect fades the overlay to maxAlpha and back, duration each way.
    void MatchAction();
    void InsertAction();
    void PlayEffect(float maxAlpha, float duration);
    bool IsPlaying() const { return sequence.IsActive(); }

private:
    Engine::RectTransform* Rect() const;
    Engine::Transform* TextTransform() const;
    Engine::Sequence Restart();

    int id = -1;
    int x = 0;
    int y = 0;
    Engine::Sequence sequence;
    States state = States::Space;
    std::function<void(int, int)> onTouched = [](int, int) {};
};

}  // namespace Client::Game::Container
