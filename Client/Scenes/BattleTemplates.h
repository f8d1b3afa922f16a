#pragma once
// The merge battle's object templates and animator controller.
//
//   kStageStartTemplate, kStageTemplate, kStageEndTemplate
//       a StageContainer with "StartPoint" at cell 6 and "GoalPoint" at cell
//       162; all but the last stage also carry the floor walkway over the
//       2-unit gap to the next stage's start.
//   kFloorBlockTemplate, kWallBlockTemplate
//       a unit cube with a box collider (BattleBlockTemplates() lists them by
//       ground value: none, floor, wall).
//   kCharaWalkTemplate
//       tagged "Chara": solid capsule, kinematic body, navigation agent,
//       character controller, NavController, CollisionObserver, CharaActor;
//       child "Chara" holds the figure (CharaObjectContainer, animator and
//       AnimationObserver, the skinned trunk tinted by level, the part roots
//       "Root" with every part of the character table); "GaugePivot" above
//       the head. Sword and Spear carry a WeaponContainer with a trigger box
//       (off until an attack), Bow a ranged WeaponContainer (the container
//       gives it the arrow), Staff one with the MagicBall template.
//   kArrowTemplate, kMagicBallTemplate
//       trigger sphere, kinematic body, CollisionObserver, BalletContainer.
//   kGaugeTemplate
//       a GaugeContainer with a HUDOverlay: a dark frame and a green bar.
//
// The animator controller: for each weapon w the states w_idle, w_walk
// (looping), w_attack (sword 0.6 s, spear 0.8 s, arrow 1.0 s, magic 1.2 s;
// "attack_start" at 40 %, "attack_end" at 80 %, AnimationEnd last, then
// back to w_idle) and w_dead (AnimationEnd last), plus dead0..dead4; each
// entered by the trigger of its own name.

#include <memory>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/object_template.h"

namespace Client::Scenes {

inline constexpr const char* kStageStartTemplate = "Prefabs/Battle/StageStart";
inline constexpr const char* kStageTemplate = "Prefabs/Battle/Stage";
inline constexpr const char* kStageEndTemplate = "Prefabs/Battle/StageEnd";
inline constexpr const char* kFloorBlockTemplate = "Prefabs/Battle/FloorBlock";
inline constexpr const char* kWallBlockTemplate = "Prefabs/Battle/WallBlock";
inline constexpr const char* kCharaWalkTemplate = "Prefabs/Battle/CharaWalk";
inline constexpr const char* kArrowTemplate = "Prefabs/Battle/Arrow";
inline constexpr const char* kMagicBallTemplate = "Prefabs/Battle/MagicBall";
inline constexpr const char* kGaugeTemplate = "Prefabs/Battle/Gauge";

// Attack clip lengths by weapon type (sword, spear, arrow, magic).
inline constexpr float kAttackSeconds[4] = {0.6f, 0.8f, 1.0f, 1.2f};

std::vector<std::shared_ptr<const Engine::ObjectTemplate>> BattleBlockTemplates();
std::shared_ptr<const Engine::AnimatorController> BattleAnimatorController();

}  // namespace Client::Scenes
