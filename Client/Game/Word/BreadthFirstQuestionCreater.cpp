/*
 * Grows chains of crossing words from one random starting word and returns the first chain that
 * passes the final check. CreateQuestion queues the starting word and takes chains off the front;
 * a long enough chain goes to TryComplete, and one that is too short or refused goes to Expand,
 * which picks crossings through GetCrossIndex and words through FindWord. Nodes point to their
 * parents, so branches share their common words instead of copying them. FindWord reads obstacles
 * from occupancy_, which Expand or SearchWord must have filled beforehand.
 */
#include "Client/Game/Word/BreadthFirstQuestionCreater.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Client::Game::Word {

using Model::Master::WordModel;
using Direction = QuestionData::Direction;
using Cell = BreadthFirstQuestionCreater::Cell;

namespace {

// Candidates are grouped by (length, crossing index) for lengths up to this;
// a class's bit is length * 8 + index.
constexpr int kClassedLength = 7;

// Lengths up to 7 with indices up to 6 reach bit 62 at most, so the classes fit one 64-bit mask:
// length 3, index 1 is bit 25. FindWord reverses this with bit / 8 and bit % 8.
int ClassBit(int length, int crossIndex) { return length * 8 + crossIndex; }

// The interference rule over any membership test.
template <class Occupied>
bool Interferes(Cell head, int length, int crossIndex, Direction dir, const Occupied& occupied) {
    const Cell step = QuestionData::GetOffsetDir(dir);
    const Cell side = QuestionData::GetOffsetDir(QuestionData::GetReverseDir(dir));
    const auto nearby = [&](Cell c) {
        if (occupied(c)) return true;
        for (const Cell o : BreadthFirstQuestionCreater::SurroundOffset) {
            if (occupied(c + o)) return true;
        }
        return false;
    };
    // An end letter one step from the crossing has the crossing cell as a neighbour. That cell is
    // occupied during a search, so a four-letter word crossing at index 1 or 2 fails on these two
    // tests, while index 0 or 3 can pass.
    if (crossIndex != 0 && nearby(head)) return true;
    if (crossIndex != length - 1 && nearby(head + step * (length - 1))) return true;
    // Inner letters need only their own cell and the two beside it, since their neighbours along
    // the word belong to the word itself. The crossing letter is skipped because it shares an
    // occupied cell on purpose.
    for (int m = 1; m <= length - 2; ++m) {
        if (m == crossIndex) continue;
        const Cell q = head + step * m;
        if (occupied(q) || occupied(q + side) || occupied(q - side)) return true;
    }
    return false;
}

template <class Visit>
void ForEachLetterCell(const QuestionData& data, std::size_t length, const Visit& visit) {
    const Cell step = QuestionData::GetOffsetDir(data.direction);
    for (std::size_t m = 0; m < length; ++m) visit(data.position + step * static_cast<int>(m));
}

}  // namespace

// ---- Chains -----------------------------------------------------------------

std::vector<Cell> BreadthFirstQuestionCreater::PrevData::Panel(int requestNum) const {
    // The recorded list also holds cells of siblings found earlier. For longer chains the parents
    // are walked from the newest word instead: with 5 words and requestNum 4, the first word's
    // cells drop out and no longer block new words.
    if (Distance() <= requestNum) return panel;
    std::vector<Cell> cells;
    int n = 0;
    for (const VisitedData* node = visitedData.get(); node && n < requestNum; node = node->parent.get(), ++n) {
        ForEachLetterCell(node->data, node->word.size(), [&](Cell c) { cells.push_back(c); });
    }
    return cells;
}

// ---- Occupancy --------------------------------------------------------------

BreadthFirstQuestionCreater::Occupancy::Occupancy() : grid_(static_cast<std::size_t>(kSpan) * kSpan, 0) {}

// Raising the stamp empties the grid without touching its cells. Reset has to run before the first
// lookup: a new grid and a new stamp are both 0, so every grid cell would read as occupied.
void BreadthFirstQuestionCreater::Occupancy::Reset(Cell origin) {
    // The grid then covers 64 cells below origin and 63 above it on each axis.
    origin_ = origin - Cell{kSpan / 2, kSpan / 2};
    outside_.clear();
    if (++stamp_ == 0) {   // the stamp wrapped: old marks would read as current
        std::fill(grid_.begin(), grid_.end(), 0);
        stamp_ = 1;
    }
}

// Cells are stored row by row: local (3, 2) becomes 2 * 128 + 3 = 259. When the cell is off the
// grid, index is left unchanged and callers turn to the outside list.
bool BreadthFirstQuestionCreater::Occupancy::Index(Cell c, std::size_t& index) const {
    const Cell local = c - origin_;
    if (local.x < 0 || local.y < 0 || local.x >= kSpan || local.y >= kSpan) return false;
    index = static_cast<std::size_t>(local.y) * kSpan + static_cast<std::size_t>(local.x);
    return true;
}

void BreadthFirstQuestionCreater::Occupancy::Add(Cell c) {
    std::size_t i = 0;
    if (Index(c, i)) {
        grid_[i] = stamp_;
    } else {
        outside_.push_back(c);
    }
}

bool BreadthFirstQuestionCreater::Occupancy::Contains(Cell c) const {
    std::size_t i = 0;
    if (Index(c, i)) return grid_[i] == stamp_;
    return std::find(outside_.begin(), outside_.end(), c) != outside_.end();
}

// ---- Search -----------------------------------------------------------------

BreadthFirstQuestionCreater::BreadthFirstQuestionCreater(Model::Master::WordMaster* master) : master(master) {}

void BreadthFirstQuestionCreater::SetRequest(int sizeX, int sizeY, int numWord) {
    panelSizeX = sizeX;
    panelSizeY = sizeY;
    requestNumWord = numWord;
    // One cell before the middle, so that the second letter lands on it: a 16 x 8 field gives (7,
    // 4), and a three-letter word covers x 7 to 9.
    fieldOrigin_ = {sizeX / 2 - 1, sizeY / 2};
}

bool BreadthFirstQuestionCreater::CreateQuestion(int sizeX, int sizeY, int numWord, std::vector<QuestionData>& dataList) {
    queue.clear();
    peakQueue_ = 0;
    SetRequest(sizeX, sizeY, numWord);
    if (!master || numWord < 1 || sizeX < 1 || sizeY < 1) {
        Engine::Log::Error(fmt::format("CreateQuestion: no word table, or a request of {} words on {} x {}", numWord,
                                       sizeX, sizeY));
        return false;
    }

    modelList = &master->AllList();
    std::erase_if(*modelList, [](const WordModel* m) { return m->ReadingChars().size() > 4; });

    const auto& firsts = master->GetByWordLength(3);
    if (firsts.empty()) {
        Engine::Log::Error("CreateQuestion: the word table has no three-kana word to start from");
        return false;
    }
    const WordModel* first = firsts[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(firsts.size())))];
    Engine::Log::Info("fist : " + first->reading);

    auto root = std::make_shared<VisitedData>();
    root->data = QuestionData(first->id, fieldOrigin_, Direction::Horizontal);
    root->distance = 1;
    root->word = first->ReadingChars();
    PrevData start;
    // A placeholder: GetCrossIndex answers 1 for a one-word chain without reading it.
    start.crossIndex = 1;
    ForEachLetterCell(root->data, root->word.size(), [&](Cell c) { start.panel.push_back(c); });
    start.visitedData = std::move(root);
    queue.push_back(std::move(start));
    peakQueue_ = 1;

    // New chains join at the back, so chains leave in order of length. A chain refused by
    // TryComplete is still expanded, which moves the window of its last numWord words forward. The
    // first chain of 20 words that does not complete ends the search, so a numWord above 20 cannot
    // succeed.
    while (!queue.empty()) {
        const PrevData chain = std::move(queue.front());
        queue.pop_front();
        if (chain.Distance() >= numWord && TryComplete(chain, dataList)) return true;
        if (chain.Distance() >= kMaxChainLength) return false;
        Expand(chain);
    }
    return false;
}

int BreadthFirstQuestionCreater::GetCrossIndex(const PrevData& chain) {
    if (chain.Distance() == 1) return 1;
    const int length = static_cast<int>(chain.Word().size());
    const int entry = chain.crossIndex;
    if (length == 3) return entry == 0 ? 2 : 0;
    indexList.clear();
    // With length 4 and entry 0 or 3 this leaves 1 and 2; with entry 1 it leaves 0, 2 and 3. A
    // two-letter word leaves nothing, and the -1 makes Expand stop trying.
    for (int i = 0; i < length; ++i) {
        if (i == entry) continue;
        if (entry == length - 1 && i == 0) continue;
        if (entry == 0 && i == length - 1) continue;
        indexList.push_back(i);
    }
    if (indexList.empty()) return -1;
    return indexList[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(indexList.size())))];
}

bool BreadthFirstQuestionCreater::TryComplete(const PrevData& chain, std::vector<QuestionData>& dataList) const {
    std::vector<const VisitedData*> window;   // newest first
    for (const VisitedData* node = chain.visitedData.get();
         node && static_cast<int>(window.size()) < requestNumWord; node = node->parent.get()) {
        window.push_back(node);
    }
    // Readings are compared rather than ids, so two records with the same reading count as a
    // repeat.
    for (std::size_t a = 0; a < window.size(); ++a) {
        for (std::size_t b = a + 1; b < window.size(); ++b) {
            if (window[a]->word == window[b]->word) return false;
        }
    }

    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    // For a chain of exactly requestNumWord words these cells include its earlier siblings, so the
    // measured area can be larger than the words that are returned.
    for (const Cell c : chain.Panel(requestNumWord)) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Both borders are inclusive, so a span equal to the panel size still fits. After this test
    // the cells can stick out on one side of an axis at most, and a single shift per axis is
    // enough: on width 16, x 5 to 18 moves by -2 to 3 to 16.
    if (maxX - minX > panelSizeX || maxY - minY > panelSizeY) return false;
    const int dx = maxX > panelSizeX ? panelSizeX - maxX : (minX < 0 ? -minX : 0);
    const int dy = maxY > panelSizeY ? panelSizeY - maxY : (minY < 0 ? -minY : 0);

    for (const VisitedData* node : window) {
        QuestionData q = node->data;
        q.position += Cell{dx, dy};
        dataList.push_back(q);
    }
    // Reverses the whole list, not just the new entries, which is why dataList has to come in
    // empty.
    std::reverse(dataList.begin(), dataList.end());
    return true;
}

void BreadthFirstQuestionCreater::Expand(const PrevData& chain) {
    std::vector<Cell> panel = chain.Panel(requestNumWord);
    // The marks are set once per chain and then only added to, so they must match panel throughout
    // the tries below.
    occupancy_.Reset(fieldOrigin_);
    for (const Cell c : panel) occupancy_.Add(c);

    const std::u16string& reading = chain.Word();
    const Cell step = QuestionData::GetOffsetDir(chain.Direction());
    const Direction across = QuestionData::GetReverseDir(chain.Direction());
    for (int t = 0; t < kTries; ++t) {
        const int i = GetCrossIndex(chain);
        if (i == -1) break;
        const QuestionCondition condition{across, reading[static_cast<std::size_t>(i)], chain.Position() + step * i};
        auto found = FindWord(condition);
        // A failed search uses up one of the tries, so a chain may gain fewer than five
        // successors, or none and die out.
        if (!found) continue;

        auto node = std::make_shared<VisitedData>(std::move(*found));
        node->parent = chain.visitedData;
        node->distance = chain.Distance() + 1;
        // Recording the new word at once makes the following siblings keep clear of it too, and
        // puts its cells in their panels.
        ForEachLetterCell(node->data, node->word.size(), [&](Cell c) {
            panel.push_back(c);
            occupancy_.Add(c);
        });
        PrevData next;
        // Must be read before node is moved away. FindWord also placed the word by the first
        // occurrence of the kana, so this index matches the crossing cell.
        next.crossIndex = static_cast<int>(node->word.find(condition.includeChar));
        next.visitedData = std::move(node);
        next.panel = panel;
        queue.push_back(std::move(next));
        peakQueue_ = std::max(peakQueue_, queue.size());
    }
}

std::optional<BreadthFirstQuestionCreater::VisitedData> BreadthFirstQuestionCreater::SearchWord(
    const QuestionCondition& condition, const std::vector<Cell>& panel) {
    // Overwrites the marks shared with Expand, so it cannot be called between the tries of an
    // expansion.
    occupancy_.Reset(condition.charPosition);
    for (const Cell c : panel) occupancy_.Add(c);
    return FindWord(condition);
}

bool BreadthFirstQuestionCreater::IsInterfere(Cell head, int length, int crossIndex, Direction dir,
                                              const std::vector<Cell>& panel) {
    return Interferes(head, length, crossIndex, dir,
                      [&](Cell c) { return std::find(panel.begin(), panel.end(), c) != panel.end(); });
}

const BreadthFirstQuestionCreater::CandidateClasses& BreadthFirstQuestionCreater::ClassesOf(
    char16_t kana, const std::vector<WordModel*>& candidates) {
    // Built on the first request for a kana and kept as long as this object lives; later calls
    // return it without looking at candidates.
    auto& slot = classes_[kana];
    if (!slot) {
        slot = std::make_unique<CandidateClasses>();
        for (const WordModel* m : candidates) {
            const auto& r = m->ReadingChars();
            const auto j = r.find(kana);
            if (r.size() > static_cast<std::size_t>(kClassedLength) || j == std::u16string::npos) {
                slot->hasUnclassed = true;
            } else {
                slot->present |= std::uint64_t{1} << ClassBit(static_cast<int>(r.size()), static_cast<int>(j));
            }
        }
    }
    return *slot;
}

// Only positions decide whether a candidate interferes, so a candidate passes
// or fails with its whole (length, crossing index) class: each class is tested
// once per search, and when no class of the candidates passes, no draw could
// find a word.
std::optional<BreadthFirstQuestionCreater::VisitedData> BreadthFirstQuestionCreater::FindWord(
    const QuestionCondition& condition) {
    if (!master) return std::nullopt;
    const auto& candidates = master->GetByIncludeChar(condition.includeChar);
    if (candidates.empty()) return std::nullopt;

    const Cell step = QuestionData::GetOffsetDir(condition.direction);
    const auto occupied = [this](Cell c) { return occupancy_.Contains(c); };
    const auto classPasses = [&](int length, int j) {
        // Refused whatever the surroundings, even if the crossing cell is not marked as occupied.
        if (j == 1 && length == 3) return false;
        return !Interferes(condition.charPosition - step * j, length, j, condition.direction, occupied);
    };

    // One entry per class bit: -1 not tested yet, 0 fails, 1 passes.
    std::array<std::int8_t, 64> passes;
    passes.fill(-1);
    const CandidateClasses& classes = ClassesOf(condition.includeChar, candidates);
    // A candidate without a class could still pass, so the early exit is used only when the mask
    // covers all of them. Otherwise classes are tested when first drawn.
    if (!classes.hasUnclassed) {
        bool any = false;
        for (int bit = 0; bit < 64; ++bit) {
            if (!(classes.present & (std::uint64_t{1} << bit))) continue;
            passes[static_cast<std::size_t>(bit)] = classPasses(bit / 8, bit % 8) ? 1 : 0;
            any = any || passes[static_cast<std::size_t>(bit)] == 1;
        }
        if (!any) return std::nullopt;
    }

    const int count = static_cast<int>(candidates.size());
    // Draws are made with replacement, so the search can come back empty although a fitting word
    // exists.
    for (int draw = 0; draw < kDraws; ++draw) {
        const WordModel* m = candidates[static_cast<std::size_t>(Engine::Random::Range(0, count))];
        const auto& r = m->ReadingChars();
        const auto found = r.find(condition.includeChar);
        if (found == std::u16string::npos) continue;
        const int length = static_cast<int>(r.size());
        const int j = static_cast<int>(found);
        bool pass = false;
        if (length <= kClassedLength) {
            auto& memo = passes[static_cast<std::size_t>(ClassBit(length, j))];
            if (memo < 0) memo = classPasses(length, j) ? 1 : 0;
            pass = memo == 1;
        } else {
            pass = classPasses(length, j);
        }
        if (!pass) continue;
        // parent and distance keep their defaults here; Expand links the word into its chain.
        VisitedData word;
        word.data = QuestionData(m->id, condition.charPosition - step * j, condition.direction);
        word.word = r;
        return word;
    }
    return std::nullopt;
}

}  // namespace Client::Game::Word
