#pragma once
// A stage band: stages min_stage to max_stage (both included) draw their word
// count with the weights lot3 to lot14 and their blank percentage from
// min_blank to max_blank (both included).

#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class StageModel : public Client::Framework::Dao::Model::ModelBase {
public:
    int min_stage = 0;
    int max_stage = 0;
    int lot3 = 0, lot4 = 0, lot5 = 0, lot6 = 0, lot7 = 0, lot8 = 0;
    int lot9 = 0, lot10 = 0, lot11 = 0, lot12 = 0, lot13 = 0, lot14 = 0;
    int min_blank = 0;
    int max_blank = 0;
    KG_MODEL(StageModel, min_stage, max_stage, lot3, lot4, lot5, lot6, lot7, lot8, lot9, lot10, lot11, lot12, lot13,
             lot14, min_blank, max_blank)
};

}  // namespace Client::Game::Model::Master
