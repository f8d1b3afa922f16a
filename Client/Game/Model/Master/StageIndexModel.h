#pragma once
// One stage: how many words its puzzle has and what share of the letters is
// blank.

#include <nlohmann/json_fwd.hpp>

namespace Client::Game::Model::Master {

class StageIndexModel {
public:
    int id = -1;          // the stage number, from 1
    int word_count = 0;   // 3 to 14
    int blank_per = 0;    // percent of the letters that are blanks

    static void Read(StageIndexModel& record, const nlohmann::json& object);
};

}  // namespace Client::Game::Model::Master
