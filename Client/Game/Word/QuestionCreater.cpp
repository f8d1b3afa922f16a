/*
 * Builds a chain of crossing words by recursion with undo, in debug builds only. CreateQuestion
 * lays a first word, and each level of _CreateQuestion picks a letter of the word before, lets
 * FindSatisfyWord fit a word through it and goes one deeper. dataList and panel always change
 * together, and a level takes its own word back when the levels below fail; the pool is not
 * restored, so it shrinks as the search goes on. The field size and word count are members set by
 * CreateQuestion, so the steps need them set before they are called alone.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Game/Word/QuestionCreater.h"

#include <algorithm>
#include <fmt/format.h>

#include "Client/Framework/Core/AMath.h"
#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Word/Utf16.h"
#include "engine/core/log.h"

namespace Client::Game::Word {

using Client::Framework::Core::AMath;
using Model::Master::WordModel;
using Dir = QuestionData::Direction;

namespace {

// A uniform draw of an index of a non-empty list.
std::size_t DrawIndex(std::size_t size) { return static_cast<std::size_t>(AMath::Rand(0, static_cast<int>(size) - 1)); }

// Gives -1 when the kana is absent; the callers here pass only words already known to hold it.
int FirstIndexOf(const std::u16string& word, char16_t c) { return static_cast<int>(word.find(c)); }

bool Contains(const std::vector<QuestionCreater::Cell>& panel, QuestionCreater::Cell c) {
    return std::find(panel.begin(), panel.end(), c) != panel.end();
}

}  // namespace

// The registered table is looked up at each call, not when the object is made.
Model::Master::WordMaster* QuestionCreater::Master() const {
    return master_ ? master_ : Model::Master::CrosswordMasters::Get<Model::Master::WordMaster>();
}

void QuestionCreater::AddCells(std::vector<Cell>& panel, Cell head, std::size_t length, Dir dir) {
    const Cell step = QuestionData::GetOffsetDir(dir);
    // Adds an entry even where the cell is already taken; RemoveCells relies on this to leave the
    // crossed word's letter in place.
    for (std::size_t i = 0; i < length; ++i) panel.push_back(head + step * static_cast<int>(i));
}

void QuestionCreater::RemoveCells(std::vector<Cell>& panel, Cell head, std::size_t length, Dir dir) {
    const Cell step = QuestionData::GetOffsetDir(dir);
    for (std::size_t i = 0; i < length; ++i) {
        const auto it = std::find(panel.begin(), panel.end(), head + step * static_cast<int>(i));
        if (it != panel.end()) panel.erase(it);   // one entry per cell: a crossing keeps its other one
    }
}

bool QuestionCreater::CreateQuestion(int sizeX, int sizeY, int numWord, std::vector<QuestionData>& dataList) {
    dataList.clear();
    panelSizeX = sizeX;
    panelSizeY = sizeY;
    requestNumWord = numWord;
    Model::Master::WordMaster* master = Master();
    if (!master || numWord < 1) {
        Engine::Log::Warning(master ? "QuestionCreater: no words asked for" : "QuestionCreater: no word table");
        return false;
    }
    Pool pool;
    for (WordModel* record : master->AllList()) {
        const auto length = static_cast<int>(record->ReadingChars().size());
        // A word needs to fit only one side to be kept: on a field of 20 x 10, 15 letters stay in
        // the pool and 21 do not. Whether it fits the direction it gets is tested when it is
        // placed.
        if (length <= sizeX || length <= sizeY) pool.push_back(record);
    }
    std::vector<Cell> panel;
    for (int loop = 0; loop < MaxLoop; ++loop) {
        if (pool.empty()) return false;
        const std::size_t drawn = DrawIndex(pool.size());
        WordModel* record = pool[drawn];
        // Taken out before the search below, so the first word cannot be found again as a crossing
        // word.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(drawn));
        const std::u16string& reading = record->ReadingChars();
        const int length = static_cast<int>(reading.size());
        const Dir dir = length > sizeX ? Dir::Vertical : Dir::Horizontal;
        // On a 20 x 20 field a horizontal word of 5 letters starts at (10 - 2, 10) = (8, 10) and
        // covers x 8 to 12.
        const Cell head = Cell{sizeX / 2, sizeY / 2} - QuestionData::GetOffsetDir(dir) * (length / 2);
        AddCells(panel, head, reading.size(), dir);
        dataList.emplace_back(record->id, head, dir);
        // The result can be ignored: a failed search has taken back all its words and leaves just
        // the first one, so the size test below decides. The cross index -2 leaves every letter of
        // the first word free to be crossed.
        _CreateQuestion(dataList, pool, panel, PrevWordData{reading, -2, head, dir});
        if (static_cast<int>(dataList.size()) == numWord) return true;
        dataList.clear();
        panel.clear();
        // Only the first word returns to the pool, for use in a later round; words used up by the
        // failed search stay out.
        pool.push_back(record);
    }
    dataList.clear();
    return false;
}

// Crossing next to the previous crossing would lay two parallel words side by side. With 5 letters
// crossed at index 2, indexes 0 and 4 remain. With 3 letters crossed at index 1 none remain, while
// 4 or more letters always leave at least one, which is why three-letter words are let in only as
// the last word.
std::vector<int> QuestionCreater::CrossCandidates(const PrevWordData& prev) {
    std::vector<int> indexes;
    for (int i = 0; i < static_cast<int>(prev.word.size()); ++i)
        if (i < prev.crossIndex - 1 || i > prev.crossIndex + 1) indexes.push_back(i);
    return indexes;
}

bool QuestionCreater::_CreateQuestion(std::vector<QuestionData>& dataList, Pool& modelList, std::vector<Cell>& panel,
                                      const PrevWordData& prevData) {
    if (static_cast<int>(dataList.size()) >= requestNumWord) return true;
    const std::vector<int> indexes = CrossCandidates(prevData);
    if (indexes.empty()) return false;   // every letter is next to the previous crossing
    // Drawn once per level: the attempts below change the word, not the letter it crosses.
    const int index = indexes[DrawIndex(indexes.size())];
    // The new word runs at right angles to the last one. If that lies horizontally from (8, 10)
    // and index 3 is drawn, the shared cell is (11, 10) and the new word is vertical.
    const QuestionCondition condition{QuestionData::GetReverseDir(prevData.direction), prevData.word[static_cast<std::size_t>(index)],
                                      prevData.position + QuestionData::GetOffsetDir(prevData.direction) * index};
    for (int attempt = 0; attempt < MaxLoop; ++attempt) {
        const bool last = static_cast<int>(dataList.size()) == requestNumWord - 1;
        const std::optional<QuestionData> found = FindSatisfyWord(modelList, condition, last, panel);
        if (!found) return false;
        // The result carries only the id, so the record is looked up again. It is still in the
        // pool, because FindSatisfyWord removes only the words it refuses.
        const auto record = std::find_if(modelList.begin(), modelList.end(), [&](const WordModel* m) { return m->id == found->modelID; });
        if (record == modelList.end()) return false;
        const std::u16string reading = (*record)->ReadingChars();
        dataList.push_back(*found);
        AddCells(panel, found->position, reading.size(), found->direction);
        // FindSatisfyWord placed the word by the same first occurrence, so this index is the
        // letter that lies on the crossing.
        const PrevWordData next{reading, FirstIndexOf(reading, condition.includeChar), found->position, found->direction};
        // Removed before going deeper, so no word is used twice, and not put back on failure, so
        // the next attempt has to find another.
        std::erase_if(modelList, [&](const WordModel* m) { return m->id == found->modelID; });
        if (_CreateQuestion(dataList, modelList, panel, next)) return true;
        // panel and dataList must both be back to their state before this attempt, or the next
        // word would be tested against letters that are no longer there.
        RemoveCells(panel, found->position, reading.size(), found->direction);
        dataList.pop_back();
    }
    return false;
}

std::optional<QuestionData> QuestionCreater::FindSatisfyWord(Pool& modelList, const QuestionCondition& condition,
                                                             bool apploveThreeWords, const std::vector<Cell>& panel) {
    // Draws come from this copy while refused words leave modelList itself, so they are lost to
    // the levels above as well. The panel does not change in here, so a refused word is refused
    // again when redrawn, and kDraws is what ends the loop.
    Pool candidates;
    for (WordModel* record : modelList) {
        const std::u16string& reading = record->ReadingChars();
        if (reading.find(condition.includeChar) != std::u16string::npos && (apploveThreeWords || reading.size() > 3))
            candidates.push_back(record);
    }
    if (candidates.empty()) return std::nullopt;
    const Cell step = QuestionData::GetOffsetDir(condition.direction);
    for (int draw = 0; draw < kDraws; ++draw) {
        WordModel* candidate = candidates[DrawIndex(candidates.size())];
        const std::u16string& reading = candidate->ReadingChars();
        const int crossIndex = FirstIndexOf(reading, condition.includeChar);
        // Steps back from the shared cell to the first letter: with the kana at (11, 10) and at
        // index 2 of a vertical word, the head is (11, 8).
        const Cell head = condition.charPosition - step * crossIndex;
        if (IsSatisfyBorder(head, reading, condition.direction) &&
            !IsInterferenceOnPanel(head, reading, crossIndex, panel, condition.direction))
            return QuestionData(candidate->id, head, condition.direction);
        // Out of the pool; the snapshot keeps it, so it can be drawn (and refused) again.
        std::erase(modelList, candidate);
    }
    Engine::Log::Info("not satisfied");
    return std::nullopt;
}

bool QuestionCreater::IsSatisfyBorder(Cell headPosition, const std::u16string& word, Dir direction) const {
    if (headPosition.x < 0 || headPosition.y < 0) return false;
    const int length = static_cast<int>(word.size());
    // The sum is one past the last letter. On a side of 20, a word of 5 may start at 14 at the
    // latest; it then ends at 18 and leaves 19 free.
    return direction == Dir::Vertical ? headPosition.y + length <= panelSizeY - 1 : headPosition.x + length <= panelSizeX - 1;
}

bool QuestionCreater::IsInterferenceOnPanel(Cell headPos, const std::u16string& word, int crossIndex,
                                            const std::vector<Cell>& panel, Dir dir) {
    static constexpr Cell kAround[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const int length = static_cast<int>(word.size());
    const Cell step = QuestionData::GetOffsetDir(dir);
    const auto anyAround = [&](Cell c) {
        return std::any_of(std::begin(kAround), std::end(kAround), [&](Cell d) { return Contains(panel, c + d); });
    };
    // An end that is itself the crossing has the crossed word's letters beside it, so its
    // neighbours are not tested; the same holds for the tail below.
    if (crossIndex != 0 && anyAround(headPos)) return true;
    if (crossIndex != length - 1 && anyAround(headPos + step * (length - 1))) return true;
    const Cell side = QuestionData::GetOffsetDir(QuestionData::GetReverseDir(dir));
    // Inner letters are tested only across the word's direction, since the cells before and after
    // them belong to the word itself. The crossing is left out because the crossed word runs
    // through it.
    for (int i = 1; i <= length - 2; ++i) {
        if (i == crossIndex) continue;
        const Cell c = headPos + step * i;
        if (Contains(panel, c + side) || Contains(panel, c - side)) return true;
    }
    return false;
}

void QuestionCreater::LogQuestion(int numWord, Model::Master::WordMaster* master) {
    QuestionCreater creater(master);
    std::vector<QuestionData> list;
    // The result is not needed: a failed search leaves the list empty, and nothing is logged.
    creater.CreateQuestion(20, 20, numWord, list);
    Model::Master::WordMaster* table = creater.Master();
    for (const QuestionData& data : list) {
        const WordModel* record = table ? table->GetByID(data.modelID) : nullptr;
        const std::string pos = fmt::format("({}, {})", data.position.x, data.position.y);
        Engine::Log::Info(Framework::Core::CompositeFormat::Format(
            "word:{0}, pos:{1}, dir:{2}", record ? record->reading : std::string(), pos,
            data.direction == Dir::Horizontal ? "Horizontal" : "Vertical"));
    }
}

}  // namespace Client::Game::Word

#endif  // KANAGRID_DEBUG
