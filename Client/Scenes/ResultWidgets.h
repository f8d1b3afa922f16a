#pragma once
// Scene data of the result screen and the stage captions, reused by the
// puzzle scene: the coin of the coin bursts, the gauge, the achievement bar,
// the score label and the five captions. Each template's root fills its
// parent's width or the size given below; place it after making a copy:
//
//   auto* bar = InstantiateTemplate<Game::Containers::AchievementBar>(kAchievementBarTemplate, canvas);
//   auto* telops = InstantiateTemplate<Game::Containers::TelopContainer>(kTelopTemplate, canvas);
//   CoinEffectGeneraterUGUI::Create(Engine::Templates::Find(kCoinTemplate), canvas, from, to, ...);
//
//   kCoinTemplate            a 64 x 64 image of the UI sheet's "coin", no hit test
//   kGaugeTemplate           GaugeContainer, 440 x 40: "gauge_frame" with the bar
//                            ("gauge_bar", pivot on its left edge, 6 inside the frame)
//                            and "StartText" / "GoalText" under its two ends
//   kAchievementBarTemplate  AchievementBar, 520 x 120: a plate with "Title" at the
//                            top left, "Progress" at the top right and a gauge below
//   kScoreTemplate           ScoreContainer, 240 x 140: the score in large figures
//   kTelopTemplate           TelopContainer filling its parent, with the captions
//                            "Start", "Failed", "Clear", "Perfect" and "Retry" in
//                            its middle, hidden, their texts from TELOP_START,
//                            TELOP_FAILED, TELOP_CLEAR, TELOP_PERFECT, TELOP_RETRY
//
// A caption is a TextEffectObserver over a Text, a LocalizeObserver and a
// CharacterTextAnimation whose completion calls OnCompleted: its letters
// drop in one after another (kCaptionCharacterDelay apart, each over
// kCaptionCharacterSeconds, from twice their size).
//
// The templates use the UI sheet: load it through the resource manager
// (LoadSpriteSheets({kUiSpriteSheet})) before making copies.

namespace Client::Scenes {

inline constexpr const char* kCoinTemplate = "Prefabs/UI/Coin";
inline constexpr const char* kGaugeTemplate = "Prefabs/UI/Gauge";
inline constexpr const char* kAchievementBarTemplate = "Prefabs/UI/AchievementBar";
inline constexpr const char* kScoreTemplate = "Prefabs/UI/Score";
inline constexpr const char* kTelopTemplate = "Prefabs/UI/TelopContainer";

inline constexpr float kCaptionCharacterDelay = 0.08f;
inline constexpr float kCaptionCharacterSeconds = 0.3f;

}  // namespace Client::Scenes
