#pragma once
// The game-feel effects' templates and sprites.
//
//   "Prefabs/Effect/TapEffect"       the tap ring: an AnimationObserver whose
//                                    state "Start" grows it from 0.3 to 1.2 and
//                                    fades it out in 0.35 s, then "ActiveFalse"
//   "Prefabs/Effect/ExplosionSpark"  one-shot explosions: an ExplosionContainer
//   "Prefabs/Effect/ExplosionSmoke"  over two non-looping particle systems
//
// Their sprites come from the sheet Sprites/GameEffect (tap_ring, spark,
// sign), which the scene loads first; without it they draw as plain quads.

namespace Client::Scenes {

inline constexpr const char* kGameEffectSheet = "Sprites/GameEffect";
inline constexpr const char* kTapEffectPrefab = "Prefabs/Effect/TapEffect";
inline constexpr const char* kExplosionSparkPrefab = "Prefabs/Effect/ExplosionSpark";
inline constexpr const char* kExplosionSmokePrefab = "Prefabs/Effect/ExplosionSmoke";

// The tap ring's animation.
inline constexpr float kTapSeconds = 0.35f;
inline constexpr float kTapStartScale = 0.3f;
inline constexpr float kTapEndScale = 1.2f;
inline constexpr float kTapRingSize = 128;   // pixels at scale 1

}  // namespace Client::Scenes
