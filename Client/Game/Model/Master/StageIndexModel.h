#pragma once
// One stage: how many words its puzzle has and what share of the letters is
// blank.

#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class StageIndexModel : public Client::Framework::Dao::Model::ModelBase {
public:
    // id: the stage number, from 1.
    int word_count = 0;   // 3 to 14
    int blank_per = 0;    // percent of the letters that are blanks
    KG_MODEL(StageIndexModel, word_count, blank_per)
};

}  // namespace Client::Game::Model::Master
