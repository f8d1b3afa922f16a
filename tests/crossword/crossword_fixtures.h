#pragma once
// Word tables and packaged-resource folders for the crossword tests.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Client/Game/Model/Master/WordMaster.h"
#include "engine/core/application.h"
#include "tests/support/temp_dir.h"

namespace CrosswordTest {

using Client::Game::Model::Master::WordMaster;

// A word table with ids 1, 2, ... in the order given; the word is the reading.
inline std::unique_ptr<WordMaster> MakeWordMaster(const std::vector<std::string>& readings) {
    nlohmann::json list = nlohmann::json::array();
    int id = 1;
    for (const auto& r : readings) list.push_back({{"id", id++}, {"reading", r}, {"word", r}});
    return std::make_unique<WordMaster>(list);
}

// A table of class T from JSON text.
template <class T>
std::unique_ptr<T> MakeTable(const char* json) {
    return std::make_unique<T>(nlohmann::json::parse(json));
}

// A temporary data folder made the application's for the test's life;
// paths below are relative to its Client/Resources.
class ResourceFolder {
public:
    ResourceFolder() : saved_(Engine::Application::DataPath()) {
        Engine::Application::SetDataPath(dir_.Path());
        std::filesystem::create_directories(Root());
    }
    ~ResourceFolder() { Engine::Application::SetDataPath(saved_); }

    std::filesystem::path Root() const { return dir_.Path() / "Client" / "Resources"; }
    void Write(const std::string& relative, const std::string& content) const {
        dir_.Write("Client/Resources/" + relative, content);
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Root() / relative); }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Root() / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    Testing::TempDir dir_;
    std::filesystem::path saved_;
};

}  // namespace CrosswordTest
