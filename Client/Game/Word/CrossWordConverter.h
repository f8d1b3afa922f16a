#pragma once
// Loads one prepared puzzle for play and decides which of its cells are shown
// and which become blanks filled from the tile stock.
//
// numDisp (the number of shown entries) is kept between 1 and numChar - 1 of
// the puzzle's numChar entries; Head and Cross entries start shown, Other
// entries blank, and random cells (the engine's shared generator) move across
// until the shown list has numDisp entries. A position that carries two entries
// ends as one blank cell when either was chosen blank.

#include <string>
#include <vector>

#include "Client/Game/Model/CellData.h"
#include "Client/Game/Word/QuestionData.h"
#include "Client/Game/Word/QuestionWordData.h"

namespace Client::Game::Word {

class CrossWordConverter {
public:
    // Loads "WordData/" + fileName with the blank share blankRatio (the
    // stage's blank percentage / 100). numDisp = trunc((1 - blankRatio) *
    // numChar) in single precision, then clamped. False when the asset is
    // missing, unreadable or has fewer than two entries: the lists stay as
    // they were. Cells are appended to the cell list; the word list is replaced.
    bool Load(const std::string& fileName, float blankRatio);
    // The same with numDisp = numChar - numBlank.
    bool Load(const std::string& fileName, int numBlank);

    std::vector<Model::CellData>& GetCellDatas() { return cellDatas; }
    std::vector<QuestionData>& GetQuestionDatas() { return questionDatas; }

private:
    void AdjustQuestion(const QuestionWordData& asset, int numChar, int numDisp);
    void AdjustCellList(std::vector<Model::CellData>& from, std::vector<Model::CellData>& to, bool disp, std::size_t keep);

    std::vector<Model::CellData> cellDatas;
    std::vector<QuestionData> questionDatas;
};

}  // namespace Client::Game::Word
