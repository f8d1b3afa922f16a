#pragma once
// The authoring tests' data folder and scene.
//
// DataFolder mirrors the packaged resources into a temporary data folder:
// real folders, each file a link to the packaged one, and an empty WordData.
// Files the code writes replace links (writes are atomic renames), so nothing
// reaches the packaged tree. A fixture word table can replace WordMaster.json.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/CreateQuestionScene.h"
#include "Client/Scenes/CreateQuestionScene.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/temp_dir.h"

namespace AuthoringTest {

namespace fs = std::filesystem;
using Client::Game::Model::Master::WordMaster;
using Client::Game::Scene::CreateQuestionScene;

// The readings of a chain whose kana each join two neighbours only: the
// first word is the only three-kana word with a shared middle kana, and the
// words cross end to end (あいう - いえお - おかき - ...), so no puzzle has more
// distinct words than the table.
inline std::vector<std::string> ChainReadings(int words) {
    const std::vector<std::string> all = {"あいう", "いえお", "おかき", "きくけ", "けこさ", "さしす", "すせそ"};
    return {all.begin(), all.begin() + words};
}

// A word table JSON with ids 1, 2, ... (the word is the reading).
inline nlohmann::json WordTable(const std::vector<std::string>& readings) {
    nlohmann::json list = nlohmann::json::array();
    int id = 1;
    for (const auto& r : readings) list.push_back({{"id", id++}, {"reading", r}, {"word", r}});
    return list;
}

inline std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DataFolder {
public:
    enum class Place { Temp, Memory };
    // Memory: in /dev/shm where there is one, so many synced writes cost
    // no disk time.
    explicit DataFolder(Place place = Place::Temp)
        : packaged_(Engine::Application::DataPath()),
          dir_(place == Place::Memory && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) {
        Mirror(packaged_ / "Client" / "Resources", Root());
        fs::create_directories(WordData());
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    fs::path Path() const { return dir_.Path(); }
    fs::path Root() const { return dir_.Path() / "Client" / "Resources"; }
    fs::path WordData() const { return Root() / "WordData"; }
    fs::path Packaged() const { return packaged_ / "Client" / "Resources"; }

    void UseWordTable(const nlohmann::json& table) const { Replace("Texts/Master/WordMaster.json", table.dump()); }
    void Replace(const std::string& relative, const std::string& content) const {
        std::error_code ec;
        fs::remove(Root() / relative, ec);
        dir_.Write("Client/Resources/" + relative, content);
    }
    // The names in WordData, sorted.
    std::vector<std::string> Stored() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(WordData())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static void Mirror(const fs::path& from, const fs::path& to) {
        fs::create_directories(to);
        for (const auto& e : fs::directory_iterator(from)) {
            const fs::path target = to / e.path().filename();
            if (e.path().filename() == "WordData") continue;
            if (e.is_directory()) {
                Mirror(e.path(), target);
            } else {
                fs::create_symlink(e.path(), target);
            }
        }
    }

    fs::path packaged_;
    Testing::TempDir dir_;
};

// A fresh process as far as the start-up knows, a memory save store, and
// the data folder above as the application's.
class AuthoringFixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Engine::Application::DataPath();
        Engine::Application::SetDataPath(data.Path());
        Engine::Prefs::UseMemory();
        Engine::Application::SetPersistentDataPath(profile.Path());
        Engine::World::Reset();
        ResetProcess();
        Client::Framework::Dao::MasterRegistry::RegisterFrameworkMasters();
        Client::Game::Model::Master::RegisterGameMasters();
        Engine::SceneRegistry::Clear();
        Client::Scenes::RegisterCreateQuestionScene();
    }
    void TearDown() override {
        Engine::World::Reset();
        ResetProcess();
        Engine::SceneRegistry::Clear();
        Engine::Time::SetTargetFrameRate(-1);
        Engine::Application::SetPersistentDataPath({});
        Engine::Application::SetDataPath(saved_);
    }
    static void ResetProcess() {
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        Client::Game::Scene::SceneBase::ResetInitalizedForTests();
        Client::Framework::Dao::Heap::Instance()->AllClear();
    }

    // The authoring scene loaded anew, once it has started.
    CreateQuestionScene* Load() {
        EXPECT_TRUE(h.LoadScene(Client::Scenes::kCreateQuestionScene));
        auto* scene = Engine::FindObjectOfType<CreateQuestionScene>();
        for (int i = 0; scene && !scene->IsStarted() && i < 600; ++i) h.Step();
        EXPECT_TRUE(scene && scene->IsStarted());
        return scene;
    }
    // Sliders and count as a developer sets them, then Create.
    static void Create(CreateQuestionScene* scene, int min, int max, const std::string& count) {
        scene->sliderMin->slider->SetValue(static_cast<float>(min));
        scene->sliderMax->slider->SetValue(static_cast<float>(max));
        scene->questionNumInput->SetText(count);
        scene->OnClickCreateButton();
    }
    // Replaces the loaded word table (after the start-up has loaded it).
    static void UseWordTable(const std::vector<std::string>& readings) {
        Client::Game::Model::Master::CrosswordMasters::Set(std::make_unique<WordMaster>(WordTable(readings)));
    }

    DataFolder data;
    Testing::TempDir profile;
    Engine::Testing::Harness h;
    Engine::LogCapture log;

private:
    fs::path saved_;
};

}  // namespace AuthoringTest
