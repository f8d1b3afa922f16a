#pragma once
// The debug scene "MergeBattleDemo": the merge table and the level-up panel
// over the battle field.
//
// BattleDemo's field fills the top of the screen; below it the buy buttons
// 剣 槍 弓 魔 (a level-1 unit of that weapon into the first free cell for
// UnitPrice coins, refused with no free cell or too few coins; the unit and
// its spend commit together), a debug entry "+1000" that adds 1000 coins,
// the level-up panel (speed, power, growth) and the 10-cell table; the coin
// balance at the top right.
//
// Start-up, once the start-up sequence has run: the stage controller and
// the first window (SetCurrentStage(1)), the field (its containers were
// given at build), the merge table (which restores its units as allies on
// that stage), then the panel.

#ifdef KANAGRID_DEBUG

#include <string>

#include "Client/Game/Scene/SceneBase.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine
namespace Client::Game::Containers {
class LevelupContainer;
class MergeTableContainer;
}  // namespace Client::Game::Containers

namespace Client::Scenes {

class BattleDemo;

class MergeBattleDemo : public Game::Scene::SceneBase {
    ENGINE_COMPONENT(MergeBattleDemo, "Client.Scenes.MergeBattleDemo")

public:
    static constexpr int UnitPrice = 100;
    static constexpr int DebugCoins = 1000;
    static constexpr const char* kWeapons[4] = {"sword", "spear", "arrow", "magic"};
    static constexpr const char* kButtonLabels[4] = {"剣", "槍", "弓", "魔"};

    Engine::Ref<BattleDemo> battle;
    Engine::Ref<Game::Containers::MergeTableContainer> table;
    Engine::Ref<Game::Containers::LevelupContainer> panel;

    void Build(Engine::RectTransform* canvas, Engine::Camera* camera);
    // A level-1 unit of weapon into the first free cell, paid; whether it was
    // bought (false before the start, with no free cell or too few coins).
    bool Buy(const std::string& weapon);
    void AddDebugCoins();

    void Initialize() override;
};

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
