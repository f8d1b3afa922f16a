#pragma once
// A plain test record (not a master record).

#include <string>

namespace Client::Game::Model {

struct TestModel {
    int id = 0;
    std::string value0;
    float value1 = 0;
    bool value2 = false;
};

}  // namespace Client::Game::Model
