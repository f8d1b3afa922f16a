#pragma once
// The prepared puzzles per word count, the word-count weights of a stage
// band, and the stage-table tool that draws every stage's word count and
// blank percentage from the stage bands.

#include <array>
#include <string>
#include <vector>

#include "Client/Game/Model/Master/StageIndexModel.h"
#include "Client/Game/Model/Master/StageMaster.h"
#include "Client/Game/Model/Master/StageModel.h"

namespace Client::Game::Word {

class StageIndexConverter {
public:
    // Prepared puzzles for the word counts 3 to 14 (2,100 in all).
    static constexpr std::array<int, 12> maxStageIndexs{100, 100, 300, 300, 300, 300, 200, 200, 100, 100, 50, 50};
    static constexpr int kFirstWordCount = 3;
    static constexpr int kStageCount = 1000;

    // Entry i (i = word count - 3); 0 (logged) outside the table.
    int GetMaxIndex(int i) const;
    // The weights lot3 to lot14, in that order.
    std::array<int, 12> ConvertLotArray(const Model::Master::StageModel& model) const;

    // ---- Stage-table tool ---------------------------------------------------
    // For stages 1 to 1000 in order: the band StageMaster.Get(s), a weighted
    // draw of the word count over its weights (index + 3) and a blank
    // percentage from min_blank to max_blank (both included); then SaveData.
    // Every stage must lie in a band with non-negative weights of positive
    // sum: otherwise a message names the stage and nothing is written (false).
    bool CreateAllStageIndexData();
    bool CreateAllStageIndexData(Model::Master::StageMaster& stages);
    // Writes <data folder>/Client/Resources/Texts/Word/StageIndexMaster.csv
    // (UTF-8 without a byte-order mark; header "id\tword_count\tblank_per")
    // and logs "Saved".
    bool SaveData(const std::vector<Model::Master::StageIndexModel>& list);
};

}  // namespace Client::Game::Word
