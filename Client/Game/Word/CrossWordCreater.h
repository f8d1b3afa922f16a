#pragma once
// The authoring scene's generator driver: runs the breadth-first search and
// classifies the chain's letters into the Head, Cross and Other cells of the
// prepared-puzzle asset.
//
// Classification walks the words oldest first. A word's first cell becomes a
// Head (taking the cell from Other, or else from Cross); each later letter
// becomes a Cross where an earlier word's non-first letter lies, else an
// Other. First letters are never recorded as placed, so a later word's inner
// letter on an earlier word's first letter gives that cell a Head and an
// Other entry. The three maps keep the order rule of SlotMap; the asset lists
// all Head cells, then Cross, then Other, in map order, each shown.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Model/CrossWordData.h"
#include "Client/Game/Word/QuestionData.h"
#include "Client/Game/Word/SlotMap.h"
#include "engine/core/object_template.h"

namespace Client::Game::Word {

class CrossWordCreater : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CrossWordCreater, "Client.Game.Word.CrossWordCreater")

public:
    void FieldSizeX(int value) { fieldSizeX = value; }
    void FieldSizeY(int value) { fieldSizeY = value; }
    void NumWord(int value) { numWord = value; }

    // A task that generates and classifies a puzzle in its first step, then
    // calls callback with the result ("Failed Create Question" is logged on
    // failure). Start it on a host: host->StartTask(creater->Create(cb)).
    Engine::Task Create(std::function<void(bool)> callback);

    // Classifies the cells of words (oldest first) into the cell list; false
    // (logged) when a word's id is not in the word table.
    bool Classify(const std::vector<QuestionData>& words);

    std::vector<QuestionData>& GetQuestionData() { return dataList; }
    std::vector<Model::CrossWordData>& GetCrossWordData() { return crossWordDataList; }

    // ---- Preview ------------------------------------------------------------
    // One copy of the preview template under the preview root per cell, at
    // (35 x, -35 y), named by its kana and showing it in the copy's first
    // text (when it has one), then all moved so that the top-left letter lies at the
    // origin. The previous preview's copies are destroyed first. Nothing when
    // the template or the root is missing.
    void SetPreview(Engine::Transform* root, std::shared_ptr<const Engine::ObjectTemplate> viewer);
    void DrawDebug(const std::vector<Model::CrossWordData>& cells);
    const std::vector<Engine::Ref<Engine::GameObject>>& PreviewObjects() const { return debugObjectList; }

private:
    using CellMap = SlotMap<Engine::Vector2Int, std::u16string, GridCellHash>;

    int fieldSizeX = 16;
    int fieldSizeY = 8;
    int numWord = 4;
    std::vector<QuestionData> dataList;
    std::vector<Model::CrossWordData> crossWordDataList;
    CellMap headWordDict;
    CellMap crossWordDict;
    CellMap otherWordDict;
    std::unordered_map<Engine::Vector2Int, std::u16string, GridCellHash> field;

    Engine::Ref<Engine::Transform> debugRoot;
    std::shared_ptr<const Engine::ObjectTemplate> debugViewer;
    std::vector<Engine::Ref<Engine::GameObject>> debugObjectList;
};

}  // namespace Client::Game::Word
