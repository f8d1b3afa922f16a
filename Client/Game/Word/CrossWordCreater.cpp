/*
 * Produces a puzzle by running the word search, then sorting the letters of the found chain into
 * head, cross and other cells, and can lay cells out as preview objects. Create runs the search
 * and passes its words to Classify, which fills three maps and flattens them into the cell list.
 * DrawDebug works only on the cells it is given and on the root and template stored earlier by
 * SetPreview.
 */
#include "Client/Game/Word/CrossWordCreater.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <fmt/format.h>

#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Word/BreadthFirstQuestionCreater.h"
#include "Client/Game/Word/Utf16.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace Client::Game::Word {

using Model::CellData;
using Model::CrossWordData;
using Model::Master::CrosswordMasters;
using Model::Master::WordMaster;
using Clock = std::chrono::steady_clock;

namespace {

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

// There is no suspension point before co_return, so the search blocks the step it runs in. When no
// chain is found, callback gets false and both result lists are empty.
Engine::Task CrossWordCreater::Create(std::function<void(bool)> callback) {
    const auto start = Clock::now();
    BreadthFirstQuestionCreater creater(CrosswordMasters::Get<WordMaster>());
    dataList.clear();
    crossWordDataList.clear();
    field.clear();
    const bool found = creater.CreateQuestion(fieldSizeX, fieldSizeY, numWord, dataList);
    Engine::Log::Info(fmt::format("WordExtract : {}[sec]", SecondsSince(start)));
    bool result = false;
    if (!found) {
        Engine::Log::Error("Failed Create Question");
    } else {
        // Classify overwrites dataList, so it is given a separate copy to read from.
        result = Classify(std::vector<QuestionData>(dataList));
        if (result) Engine::Log::Info(fmt::format("Create Crossword : {}[sec]", SecondsSince(start)));
    }
    if (callback) callback(result);
    co_return;
}

bool CrossWordCreater::Classify(const std::vector<QuestionData>& words) {
    WordMaster* master = CrosswordMasters::Get<WordMaster>();
    dataList = words;
    crossWordDataList.clear();
    field.clear();
    headWordDict.Clear();
    crossWordDict.Clear();
    otherWordDict.Clear();
    for (const auto& q : dataList) {
        const auto* model = master ? master->GetByID(q.modelID) : nullptr;
        // On this failure the cell list is emptied, but dataList keeps the words and the maps keep
        // what was sorted so far; the next Classify clears them.
        if (!model || model->ReadingChars().empty()) {
            Engine::Log::Error(fmt::format("Classify: word {} is not in the word table", q.modelID));
            crossWordDataList.clear();
            return false;
        }
        const std::u16string& r = model->ReadingChars();
        const Engine::Vector2Int step = QuestionData::GetOffsetDir(q.direction);
        headWordDict.Set(q.position, r.substr(0, 1));
        // No cell is ever in both the Other and the Cross map, so one removal is enough.
        if (!otherWordDict.Remove(q.position)) crossWordDict.Remove(q.position);
        for (std::size_t m = 1; m < r.size(); ++m) {
            const Engine::Vector2Int cell = q.position + step * static_cast<int>(m);
            const std::u16string kana = r.substr(m, 1);
            // The lookup must come before the write to field below, or every letter would count as
            // a crossing. Example: a word on (7, 4) to (9, 4) leaves (8, 4) and (9, 4) as Other; a
            // later word whose last letter falls on (9, 4) turns that cell into a Cross.
            if (field.count(cell)) {
                crossWordDict.Set(cell, kana);
                otherWordDict.Remove(cell);
            } else {
                otherWordDict.Set(cell, kana);
            }
            field[cell] = kana;
        }
    }
    const auto add = [this](CrossWordData::Type type) {
        return [this, type](Engine::Vector2Int cell, const std::u16string& kana) {
            crossWordDataList.emplace_back(CellData(cell.x, cell.y, kana, true), type);
        };
    };
    headWordDict.ForEach(add(CrossWordData::Type::Head));
    crossWordDict.ForEach(add(CrossWordData::Type::Cross));
    otherWordDict.ForEach(add(CrossWordData::Type::Other));
    return true;
}

void CrossWordCreater::SetPreview(Engine::Transform* root, std::shared_ptr<const Engine::ObjectTemplate> viewer) {
    debugRoot = root;
    debugViewer = std::move(viewer);
}

void CrossWordCreater::DrawDebug(const std::vector<CrossWordData>& cells) {
    for (auto& obj : debugObjectList) {
        if (obj) Engine::Destroy(obj.Get());
    }
    debugObjectList.clear();
    // Tested after the clean-up, so a missing template or root still removes the old preview.
    if (!debugViewer || !debugRoot) return;

    float minX = std::numeric_limits<float>::max();
    // lowest() is needed because the y positions are zero or negative for cells with y of 0 or
    // more; min() is a tiny positive number and would never be replaced.
    float maxY = std::numeric_limits<float>::lowest();
    for (const auto& cell : cells) {
        Engine::GameObject* copy = debugViewer->Instantiate(debugRoot.Get());
        if (!copy) continue;
        const std::string kana = ToUtf8(cell.Word());
        copy->SetName(kana);
        if (auto* label = copy->GetComponentInChildren<Engine::Text>(true)) label->SetText(kana);
        const Engine::Vector3 position{35.0f * static_cast<float>(cell.data.x), -35.0f * static_cast<float>(cell.data.y), 0};
        copy->GetTransform()->SetLocalPosition(position);
        minX = std::min(minX, position.x);
        maxY = std::max(maxY, position.y);
        debugObjectList.emplace_back(copy);
    }
    // A second pass, since the corner is known only once all copies are placed. With the smallest
    // x at 2 and the smallest y at 1, the corner is (70, -35), and a copy there moves to (0, 0).
    for (auto& obj : debugObjectList) {
        if (!obj) continue;
        auto* t = obj->GetTransform();
        t->SetLocalPosition(t->LocalPosition() - Engine::Vector3{minX, maxY, 0});
    }
}

}  // namespace Client::Game::Word
