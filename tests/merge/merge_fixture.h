/*
 * Lets a test run the demo several times inside one process. SetUp puts the services in place,
 * Launch registers the scenes, waits for the start and fills the pointers that the helpers use,
 * and Quit takes the world down and clears them. The cell and icon helpers go through those
 * pointers, so they need a completed Launch. What is saved outlives Quit, so a second Launch shows
 * what a player would find after a restart.
 */
#pragma once
// MergeBattleDemo started on a save store (memory unless a test opens a
// file), with the desktop ad form and a recording vibration service:
// Launch is a start of the process, Quit its end. Helpers find the table's
// cells and icons on screen and read the saved table.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Game/Containers/LevelupContainer.h"
#include "Client/Game/Containers/MergeTableContainer.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Game/Controllers/CharaActor.h"
#include "Client/Game/Controllers/FieldController.h"
#include "Client/Game/Controllers/MergeController.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/SceneBase.h"
#include "Client/Scenes/MergeBattleDemo.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/platform/ads.h"
#include "engine/prefs/prefs.h"
#include "engine/render/fonts.h"
#include "engine/testing/fake_vibration.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/offscreen_shot.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/temp_dir.h"

namespace MergeTest {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::CoinManager;
using Client::Game::Containers::LevelupContainer;
using Client::Game::Containers::MergeObjectContainer;
using Client::Game::Containers::MergeTableContainer;
using Client::Game::Controllers::CharaData;
using Client::Game::Controllers::FieldController;
using Client::Game::Controllers::MergeController;
using Client::Scenes::MergeBattleDemo;

inline CharaData Unit(const std::string& weapon, int level, int cell) { return CharaData(weapon, level, cell); }

class MergeDemo : public ::testing::Test {
protected:
    // Doesn't start the game, so a test can seed the store or open a file before Launch.
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Engine::Application::SetPersistentDataPath(data.Path());
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        Client::Game::Model::Master::RegisterGameMasters();
        Engine::Ads::Use(Engine::MakeDesktopAds());
        vibration = &Engine::Testing::FakeVibration::Install();
    }
    // Quit comes first, while the ad form and the store are still in place for the objects it
    // destroys. The store returns to memory before data, a member, is destroyed.
    void TearDown() override {
        Quit();
        shot.reset();
        Engine::Ads::Use(nullptr);
        Engine::Time::SetTargetFrameRate(-1);
        Engine::FontMetrics::SetCurrent(nullptr);
        Engine::Application::SetPersistentDataPath({});
        Engine::Prefs::UseMemory();
    }

    // Saves a table before the start: the cell count (none when < 0) and
    // the records.
    static void Seed(int cellNum, const std::vector<CharaData>& records) {
        if (cellNum >= 0) PlayerPrefsEx::SetInt("MergeCellNum", cellNum, true);
        PlayerPrefsEx::SetList("CharaData", records, true);
    }
    // Ten cells holding units at the given cells.
    static std::vector<CharaData> Table(const std::vector<CharaData>& units, int cells = 10) {
        std::vector<CharaData> list;
        for (int i = 0; i < cells; ++i) list.emplace_back(i);
        // A unit replaces the empty record at its own index, which must lie between 0 and cells -
        // 1; of two units with the same index the later one stays.
        for (const CharaData& u : units) list[static_cast<std::size_t>(u.mergePlaceIndex)] = u;
        return list;
    }

    void Launch() {
        Engine::SceneRegistry::Clear();
        Client::Scenes::RegisterAll();
        ASSERT_TRUE(h.LoadScene("MergeBattleDemo"));
        demo = Engine::FindObjectOfType<MergeBattleDemo>();
        ASSERT_NE(demo, nullptr);
        // Starting can take several frames, so the pointers below are read after the scene reports
        // that it has started. A failed ASSERT leaves Launch with them unset.
        ASSERT_TRUE(h.StepUntil([this] { return demo->IsStarted(); }));
        merge = MergeController::Instance();
        table = demo->table.Get();
        panel = demo->panel.Get();
        h.Step(2);
    }
    void Quit() {
        // The resets that follow clear static state, which a real end of the process would clear
        // too. The store, the ad form and the vibration recorder are left alone, so the next
        // Launch can read the save.
        Engine::World::Reset();
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        Client::Game::Scene::SceneBase::ResetInitalizedForTests();
        Engine::SceneRegistry::Clear();
        demo = nullptr;
        merge = nullptr;
        table = nullptr;
        panel = nullptr;
    }
    void Relaunch() {
        Quit();
        Launch();
    }

    Engine::Vector2 CellPoint(int cell) const {
        return table->GetCell(cell)->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect().center();
    }
    void DragCell(int from, int to) { h.Drag(CellPoint(from), CellPoint(to)); }
    static Engine::RectTransform* Part(const std::string& name) {
        Engine::GameObject* root = Engine::GameObject::Find("Canvas");
        if (!root) return nullptr;
        // Passing true takes in inactive children. The first match by name wins, so a name looked
        // up here should be unique under Canvas.
        for (auto* t : root->GetComponentsInChildren<Engine::RectTransform>(true))
            if (t->GetGameObject()->Name() == name) return t;
        return nullptr;
    }
    void TapPart(const std::string& name) {
        Engine::RectTransform* rect = Part(name);
        ASSERT_NE(rect, nullptr) << name;
        // The tap goes to a point on the screen and not to the part itself, so the part has to be
        // visible and uncovered.
        h.Tap(rect->ScreenRect().center());
    }
    // The icon's sprite name ("" for none) and whether it sits in its cell.
    std::string IconAt(int cell) const {
        MergeObjectContainer* icon = table->GetObject(cell);
        if (!icon) return "";
        // A wrong parent is reported without ending the test, and the sprite name is still
        // returned.
        EXPECT_EQ(icon->GetTransform()->Parent(), table->GetCell(cell)->GetTransform()) << "cell " << cell;
        auto sprite = icon->objectImage->GetSprite();
        return sprite ? sprite->name : "?";
    }
    static int Allies() {
        int n = 0;
        for (const auto& ref : FieldController::Instance()->selfCharaList) n += ref ? 1 : 0;
        return n;
    }
    // Reads the store and not the running table, so it shows what the next Launch would find.
    static std::vector<CharaData> Saved() { return PlayerPrefsEx::GetList<CharaData>("CharaData"); }
    // weapon + level per cell ("" for an empty one), of a list.
    static std::vector<std::string> Units(const std::vector<CharaData>& list) {
        // A level 2 sword becomes "sword2", the same form as the sprite names from IconAt.
        std::vector<std::string> units;
        for (const CharaData& r : list)
            units.push_back(r.Is(CharaData::State::Null) ? "" : r.weapon + std::to_string(r.charaLevel));
        return units;
    }

    Testing::PackagedTexts texts;
    Testing::TempDir data;
    // Members are destroyed in reverse order, so the harness goes before the data directory and
    // the texts.
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    std::optional<Testing::Offscreen> shot;
    Engine::Testing::FakeVibration* vibration = nullptr;
    // These four aren't owned: Launch sets them and Quit makes them null, since the objects go
    // with the world.
    MergeBattleDemo* demo = nullptr;
    MergeController* merge = nullptr;
    MergeTableContainer* table = nullptr;
    LevelupContainer* panel = nullptr;
};

}  // namespace MergeTest

#endif  // KANAGRID_DEBUG
