/*
 * Keeps three views of one puzzle in step: the letter data with its solved flags, the words as
 * indexes into that data, and the board cells linked to stock tiles by a shared id. Initialize
 * builds them in that order and places the first cursor. A tap or hint changes the links and then
 * calls Judge, which marks the board afresh, passes right words to Solve and may move the cursor.
 * OnUpdate only glides the frame toward the target that PlaceCursor left.
 */
#include "Client/Game/Controllers/WordController.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Word/Utf16.h"
#include "engine/core/time.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Client::Game::Controllers {

using Model::CellData;
using States = Container::WordCellContainer::States;
using Word::QuestionData;

// Six of the eleven cells are hidden, so the sample grid also asks for six stock tiles.
std::vector<CellData> WordController::SampleCellDatas() {
    return {
        {0, 0, u"あ", true},   {1, 0, u"か", false}, {2, 0, u"ち", false}, {3, 0, u"ゃ", false},
        {4, 0, u"ん", true},   {0, 4, u"う", true},  {0, 5, u"ん", true},  {0, 6, u"え", false},
        {0, 7, u"い", false},  {11, 0, u"い", false}, {11, 1, u"え", true},
    };
}

// ---- Building the board ---------------------------------------------------------

void WordController::Initialize(Containers::WordContainer* wordContainer, int wordNum, int index, float blankRate) {
    container = wordContainer;
    if (!converter) converter = std::make_unique<Word::CrossWordConverter>();
    SetBannerAlpha(0);
    const bool loaded = converter->Load(fmt::format("question{}_{}", wordNum, index), blankRate);
    BuildBoard(loaded);
}

void WordController::BuildBoard(bool loaded) {
    Containers::WordContainer* view = container.Get();
    if (!view) {
        Engine::Log::Error("WordController: no board view");
        return;
    }
    questionWordNum = static_cast<int>(converter->GetQuestionDatas().size());
    cellDataList = loaded ? converter->GetCellDatas() : SampleCellDatas();
    if (cellDataList.empty()) {
        Engine::Log::Error("WordController: the puzzle has no cells");
        return;
    }

    // Starting from the opposite extremes lets the first cell replace both corners.
    Engine::Vector2Int min{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    Engine::Vector2Int max{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (const auto& cell : cellDataList) {
        min = Engine::Vector2Int::Min(min, {cell.x, cell.y});
        max = Engine::Vector2Int::Max(max, {cell.x, cell.y});
    }
    // The loader already refuses puzzles beyond these limits; checking them
    // here, before any extent is worked out, keeps the board small and the
    // arithmetic below (extents, the shift, steps along words) in range
    // whatever list the board is given.
    using Limits = Word::QuestionWordData;
    const bool inside = min.x >= -Limits::kPositionLimit && min.y >= -Limits::kPositionLimit &&
                        max.x <= Limits::kPositionLimit && max.y <= Limits::kPositionLimit;
    // Both end columns count: x from -2 to 5 gives 5 - (-2) + 1 = 8. The subtraction is done only
    // once the limits hold, as extreme values could overflow it.
    const int w = inside ? max.x - min.x + 1 : 0;
    const int h = inside ? max.y - min.y + 1 : 0;
    if (!inside || w > Limits::kMaxSpan || h > Limits::kMaxSpan) {
        Engine::Log::Error("WordController: the cells lie beyond the puzzle limits; no board");
        cellDataList.clear();
        return;
    }
    view->Initialize(w, h, probremCellSize);

    // The shift moves the smallest corner to (0, 0): with min (-2, 1) the gap is (2, -1), and a
    // cell at (3, 1) lands on (5, 0). Blanks are copied after the shift, so the tiles get board
    // positions.
    gapCellPos = -min;
    std::vector<CellData> blanks;
    for (auto& cell : cellDataList) {
        cell.x += gapCellPos.x;
        cell.y += gapCellPos.y;
        if (!cell.disp) blanks.push_back(cell);
    }
    // Needs the shifted cells and gapCellPos, because it matches word letters to cells by board
    // position.
    BuildWords();

    selectTransform = view->CreateSelectTransform(probremCellSize);
    view->CreateProbremList(cellDataList, probremCellSize);
    view->CreateStockList(blanks);

    // The actions hold a weak handle: a tap after the controller is gone does nothing.
    Engine::Ref<WordController> self(this);
    for (const auto& cell : cellDataList) {
        if (WordCellContainer* boardCell = view->GetProbremCell({cell.x, cell.y})) {
            boardCell->SetProbremCellData(cell);
            boardCell->SetOnTouched([self](int x, int y) {
                if (self) self->OnTouchedProbremCell(x, y);
            });
        }
    }
    // Tiles and blanks are paired by index, so the stock list has to keep the order of blanks. The
    // double bound covers lists of different lengths.
    const auto& stock = view->StockCellList();
    for (std::size_t i = 0; i < blanks.size() && i < stock.size(); ++i) {
        if (WordCellContainer* tile = stock[i].Get()) {
            tile->SetStockCellData(blanks[i]);
            tile->SetOnTouched([self](int x, int y) {
                if (self) self->OnTouchedStockCell(x, y);
            });
        }
    }

    // No shifted cell lies at (-1, -1), so no word runs through it and NextCursor goes straight to
    // its search for the word with the fewest open cells. Without words the cursor stays here.
    curCellPos = {-1, -1};
    NextCursor();
}

// Resolves the letters of each word to indexes in cellDataList. With entry (2, 1) and step (1, 0),
// letter 2 is looked up at (4, 1). A letter without a cell is left out, so cells can be shorter
// than reading.
void WordController::BuildWords() {
    words.clear();
    auto* master = Model::Master::CrosswordMasters::Get<Model::Master::WordMaster>();
    for (const auto& q : converter->GetQuestionDatas()) {
        WordCells w;
        w.direction = q.direction;
        w.entry = q.position + gapCellPos;
        if (const auto* model = master ? master->GetByID(q.modelID) : nullptr) {
            w.reading = model->ReadingChars();
            w.word = model->word;
        } else {
            // Such a word has no letters, so it is never judged and never holds the cursor.
            Engine::Log::Error(fmt::format("WordController: word {} is not in the word table", q.modelID));
        }
        const Engine::Vector2Int step = QuestionData::GetOffsetDir(q.direction);
        for (int k = 0; k < static_cast<int>(w.reading.size()); ++k) {
            const Engine::Vector2Int pos = w.entry + step * k;
            // Crossing words find the same index at their shared square, so solving one of them
            // also counts there for the other.
            const auto found = std::find_if(cellDataList.begin(), cellDataList.end(),
                                            [&](const CellData& c) { return c.x == pos.x && c.y == pos.y; });
            if (found != cellDataList.end()) w.cells.push_back(static_cast<int>(found - cellDataList.begin()));
        }
        words.push_back(std::move(w));
    }
}

// ---- Taps -----------------------------------------------------------------------

void WordController::OnTouchedProbremCell(int x, int y) {
    WordCellContainer* cell = container ? container->GetProbremCell({x, y}) : nullptr;
    if (!cell) return;
    // The cursor moves even onto a locked cell, which lets the player read its clue; the check
    // below only protects the letter.
    PlaceCursor({x, y}, cell);
    if (cell->IsLocked()) return;
    if (WordCellContainer* tile = TileHeldBy(*cell)) {
        EmptyCell(*cell);
        tile->SetState(States::NotSet);
        // Taking a letter away can end the Wrong marks of the words through this cell. The cursor
        // stays put so that the next tile goes here.
        Judge(false);
    }
}

void WordController::OnTouchedStockCell(int x, int y) {
    if (!container) return;
    const auto& stock = container->StockCellList();
    const auto found = std::find_if(stock.begin(), stock.end(), [&](const auto& t) { return t && t->OnPosition(x, y); });
    WordCellContainer* tile = found != stock.end() ? found->Get() : nullptr;
    WordCellContainer* cursor = CursorCell();
    // An open cursor cell is required even when the tap would only take a tile back.
    if (!tile || !cursor || cursor->IsLocked()) return;

    if (tile->IsState(States::Set)) {
        // The holder has to be found before EmptyCell clears the id that links it to the tile.
        WordCellContainer* holder = CellHolding(*tile);
        tile->SetState(States::NotSet);
        if (holder) {
            EmptyCell(*holder);
            PlaceCursor(holder->GetPosition(), holder);
        }
        Judge(false);
    } else if (tile->IsState(States::NotSet)) {
        // The old tile is found through the id in the cursor cell, so it is released before the
        // cell takes the new tile.
        if (WordCellContainer* old = TileHeldBy(*cursor)) old->SetState(States::NotSet);
        cursor->SetWordCellContainer(*tile);
        Judge(true);
    } else {
        // A tile in another state, such as a used-up one in Space, places nothing; the board is
        // only judged again.
        Judge(false);
    }
}

void WordController::SetAnswer() {
    WordCellContainer* cursor = CursorCell();
    if (!cursor || cursor->IsLocked() || !container) return;
    // The tile now in the cell goes back first; otherwise it would stay Set with no cell holding
    // it. It may itself be the right kana and be picked again below.
    if (WordCellContainer* held = TileHeldBy(*cursor); held && held->IsState(States::Set)) {
        EmptyCell(*cursor);
        held->SetState(States::NotSet);
    }
    for (const auto& data : cellDataList) {
        if (data.x != curCellPos.x || data.y != curCellPos.y) continue;
        WordCellContainer* tile = TileOfKana(data);
        if (!tile) continue;
        // The first tile with this kana may lie on another cell. That cell is emptied, since two
        // cells must not hold the same tile id.
        if (tile->IsState(States::Set)) {
            if (WordCellContainer* holder = CellHolding(*tile)) EmptyCell(*holder);
            tile->SetState(States::NotSet);
        }
        cursor->SetWordCellContainer(*tile);
        // Match locks the hinted cell at once, but its disp flag stays false until a word through
        // it is solved.
        cursor->SetState(States::Match);
        // Clearing the text takes the tile out of later TileOfKana searches, so it has to follow
        // the placement.
        tile->SetText("");
        tile->SetState(States::Space);
    }
    Judge(true);
}

// Repeats the conditions of SetAnswer without changing anything, so the two must be kept in step.
// A tile lying on another open cell counts as available.
bool WordController::CanSetAnswer() const {
    const WordCellContainer* cursor = CursorCell();
    if (!cursor || cursor->IsLocked() || !container) return false;
    return std::any_of(cellDataList.begin(), cellDataList.end(), [this](const CellData& data) {
        return data.x == curCellPos.x && data.y == curCellPos.y && TileOfKana(data);
    });
}

// Callers check container first. Used-up tiles have an empty text and are passed over, while tiles
// already placed on the board can still be returned.
WordController::WordCellContainer* WordController::TileOfKana(const CellData& data) const {
    const std::string kana = Word::ToUtf8(data.str);
    for (const auto& t : container->StockCellList())
        if (t && !t->GetText().empty() && t->GetText() == kana) return t.Get();
    return nullptr;
}

// ---- Judging --------------------------------------------------------------------

void WordController::Judge(bool moveCursor) {
    if (!container) return;
    // Marks are rebuilt from nothing on each call, so a Wrong that no longer applies disappears.
    // Locked cells keep their state.
    for (const auto& ref : container->ProbremCellList()) {
        WordCellContainer* cell = ref.Get();
        if (cell && !cell->IsLocked()) cell->SetState(States::Empty);
    }
    for (const auto& w : words) {
        // Solved words are skipped, which keeps their banner and match action from playing again.
        if (w.cells.empty() || std::all_of(w.cells.begin(), w.cells.end(), [this](int i) { return IsSolved(i); }))
            continue;
        const auto cells = container->GetProbremLinkWordList(w.entry, static_cast<int>(w.reading.size()),
                                                             QuestionData::GetOffsetDir(w.direction));
        if (std::any_of(cells.begin(), cells.end(), [](const WordCellContainer* c) { return c->GetText().empty(); })) {
            // An unfinished word must not wipe what a crossing word judged earlier in this pass:
            // if that word was wrong, the shared cell stays Wrong.
            for (auto* c : cells)
                if (!c->IsState(States::Wrong) && !c->IsState(States::Match)) c->SetState(States::Empty);
            continue;
        }
        // A list shorter than the reading can never be right, and the equal sizes keep k in range
        // for both.
        bool right = cells.size() == w.reading.size();
        for (std::size_t k = 0; right && k < cells.size(); ++k)
            right = cells[k]->GetText() == Word::ToUtf8(std::u16string(1, w.reading[k]));
        if (right) {
            Solve(w, cells);
        } else {
            // Letters fixed by a solved word or a hint keep Match; only the open ones are blamed.
            for (auto* c : cells)
                if (!c->IsState(States::Match)) c->SetState(States::Wrong);
        }
    }
    // Callers pass false after taking a letter away, which leaves the cursor on the cell just
    // emptied.
    if (!moveCursor) return;
    WordCellContainer* cursor = CursorCell();
    if (cursor && !cursor->IsState(States::Wrong)) NextCursor();
}

// Updates both sides of a solved word: the disp flags that IsSolved and the cursor search read,
// and the board cells with their tiles. Cells that were shown from the start hold no tile to use
// up.
void WordController::Solve(const WordCells& w, const std::vector<WordCellContainer*>& cells) {
    for (int i : w.cells) cellDataList[static_cast<std::size_t>(i)].disp = true;
    for (auto* c : cells) {
        if (WordCellContainer* tile = TileHeldBy(*c)) {
            tile->SetText("");
            tile->SetState(States::Space);
        }
        c->MatchAction();
        c->SetState(States::Match);
    }
    ShowBanner(w.word);
    // Every letter cell has to be shown, not just those of this word; cells that began visible
    // already count.
    isGameClear = std::all_of(cellDataList.begin(), cellDataList.end(), [](const CellData& c) { return c.disp; });
}

// ---- Cursor ---------------------------------------------------------------------

void WordController::PlaceCursor(Engine::Vector2Int pos, WordCellContainer* cell) {
    // Callers that already have the cell pass it in; otherwise it is looked up. If there is none,
    // cursor, direction and clue stay as they were.
    if (!cell && container) cell = container->GetProbremCell(pos);
    if (!cell) return;
    // Compares with the old position, so it must run before curCellPos changes. From (3, 1), going
    // to (3, 4) gives Vertical and to (5, 1) Horizontal; placing it on the same cell again gives
    // Vertical.
    cursorDirection = pos.x == curCellPos.x ? Direction::Vertical : Direction::Horizontal;
    curCellPos = pos;
    const Engine::Vector3 local = cell->GetTransform()->LocalPosition();
    curCursorPos = {local.x, local.y};
    UpdateClue();
}

void WordController::NextCursor() {
    // Both directions are fixed before the loop starts, so the change PlaceCursor makes to
    // cursorDirection cannot disturb the second try.
    for (Direction d : {cursorDirection, QuestionData::GetReverseDir(cursorDirection)}) {
        const auto through = std::find_if(words.begin(), words.end(), [&](const WordCells& w) {
            return w.direction == d && Includes(w, curCellPos);
        });
        if (through != words.end() && MoveAlong(*through)) {
            // Restores the direction of the word followed. When a horizontal word wraps back to
            // the cursor cell itself, PlaceCursor sees the same column and sets Vertical.
            cursorDirection = d;
            return;
        }
    }
    // Fewest open cells win, and ties go to the earlier word: with 4, 2 and 2 open cells, n = 2
    // picks the second word. Words with none or more than holeMaxCount are never chosen.
    for (int n = 1; n <= holeMaxCount; ++n) {
        for (const auto& w : words) {
            const auto open = std::count_if(w.cells.begin(), w.cells.end(), [this](int i) { return !IsSolved(i); });
            if (open != n) continue;
            const auto first = std::find_if(w.cells.begin(), w.cells.end(), [this](int i) { return !IsSolved(i); });
            PlaceCursor(PositionOf(*first));
            cursorDirection = w.direction;
            return;
        }
    }
}

// Places the cursor on the word's first unsolved cell after the cursor cell,
// else on its first unsolved cell; false when it has none.
bool WordController::MoveAlong(const WordCells& w) {
    const auto at = std::find_if(w.cells.begin(), w.cells.end(), [&](int i) { return PositionOf(i) == curCellPos; });
    const auto open = [this](int i) { return !IsSolved(i); };
    // The test for end comes first because at + 1 would step past it. If cells 0 and 2 are open
    // and the cursor is on 2, nothing follows, so the next line wraps to 0.
    auto next = at == w.cells.end() ? w.cells.end() : std::find_if(at + 1, w.cells.end(), open);
    if (next == w.cells.end()) next = std::find_if(w.cells.begin(), w.cells.end(), open);
    if (next == w.cells.end()) return false;
    PlaceCursor(PositionOf(*next));
    return true;
}

void WordController::UpdateClue() {
    std::optional<std::string> across;
    std::optional<std::string> down;
    for (const auto& w : words) {
        if (!Includes(w, curCellPos)) continue;
        (w.direction == Direction::Horizontal ? across : down) = w.word;
    }
    // A cell that no word runs through leaves the previous clue on screen.
    if (!perfectHintText || (!across && !down)) return;
    if (across && down) {
        perfectHintText->SetText(fmt::format("横 [ {0} ]    縦 [ {1} ]", *across, *down));
    } else {
        perfectHintText->SetText(across ? *across : *down);
    }
}

void WordController::OnUpdate() {
    Engine::RectTransform* frame = selectTransform.Get();
    if (!frame) return;
    const Engine::Vector3 pos = frame->LocalPosition();
    // Moves a share of the remaining distance: a frame of 0.02 s covers 0.4 of it. From 0.05 s
    // upward the cap makes the frame land on the target instead of overshooting.
    const float t = std::min(Engine::Time::DeltaTime() * cursorSpeed, 1.0f);
    const Engine::Vector2 to = Engine::Vector2::Lerp({pos.x, pos.y}, curCursorPos, t);
    frame->SetLocalPosition({to.x, to.y, pos.z});
}

// ---- Banner ---------------------------------------------------------------------

void WordController::ShowBanner(const std::string& word) {
    Engine::Image* image = successImage.Get();
    if (!image) return;
    Engine::Text* label = BannerLabel();
    if (label) label->SetText(word);
    // A banner still playing is stopped before the alpha is reset, or its fades would go on
    // changing the same image and label.
    bannerSequence.Kill();
    SetBannerAlpha(0);
    bannerSequence = Engine::Tweens::NewSequence();
    // The label fades are joined to the image fades so both move together: 0.2 s in, 2 s held, 0.5
    // s out, 2.7 s in all.
    bannerSequence.Append(Engine::Tweens::Fade(image, 1, 0.2f));
    if (label) bannerSequence.Join(Engine::Tweens::Fade(label, 1, 0.2f));
    bannerSequence.AppendInterval(2.0f).Append(Engine::Tweens::Fade(image, 0, 0.5f));
    if (label) bannerSequence.Join(Engine::Tweens::Fade(label, 0, 0.5f));
}

void WordController::SetBannerAlpha(float alpha) {
    Engine::Image* image = successImage.Get();
    if (!image) return;
    // Only alpha is replaced, so the image and the label keep their own colours.
    const auto fade = [alpha](Engine::Graphic& g) {
        Engine::Color c = g.GetColor();
        c.a = alpha;
        g.SetColor(c);
    };
    fade(*image);
    if (Engine::Text* label = BannerLabel()) fade(*label);
}

Engine::Text* WordController::BannerLabel() const {
    return successImage ? successImage->GetGameObject()->GetComponentInChildren<Engine::Text>(true) : nullptr;
}

// ---- Lookups ----------------------------------------------------------------------

bool WordController::Includes(const WordCells& w, Engine::Vector2Int pos) const {
    return std::any_of(w.cells.begin(), w.cells.end(), [&](int i) { return PositionOf(i) == pos; });
}

// The index must come from BuildWords. Reordering or shortening cellDataList without building the
// words again would make it point at another cell or past the end.
Engine::Vector2Int WordController::PositionOf(int cellIndex) const {
    const auto& c = cellDataList[static_cast<std::size_t>(cellIndex)];
    return {c.x, c.y};
}

WordController::WordCellContainer* WordController::CursorCell() const {
    return container ? container->GetProbremCell(curCellPos) : nullptr;
}

// A board cell and its tile are linked by having the same id; a negative id means the cell holds
// nothing. CellHolding follows the same link from the tile's side.
WordController::WordCellContainer* WordController::TileHeldBy(const WordCellContainer& cell) const {
    if (!container || cell.GetId() < 0) return nullptr;
    for (const auto& t : container->StockCellList())
        if (t && t->GetId() == cell.GetId()) return t.Get();
    return nullptr;
}

WordController::WordCellContainer* WordController::CellHolding(const WordCellContainer& tile) const {
    if (!container || tile.GetId() < 0) return nullptr;
    for (const auto& c : container->ProbremCellList())
        if (c && c->GetId() == tile.GetId()) return c.Get();
    return nullptr;
}

// Breaks the link from the cell's side only. Callers look up the tile before this and set its
// state themselves.
void WordController::EmptyCell(WordCellContainer& cell) {
    cell.SetText("");
    cell.ResetId();
    cell.SetState(States::Empty);
}

}  // namespace Client::Game::Controllers
