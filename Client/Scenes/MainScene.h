#pragma once
// Scene data of the puzzle scene "MainScene", on the 640 x 1136 canvas
// (rectangles from the bottom-left corner):
//
//   header     "StageText" (the stage), the coin display "CoinContainer"
//              (its icon "CoinIcon" is where coins fly to, "CoinText" the
//              wallet) and "AddCoinButton"
//   clue       the clue text under its cover "PerfectHintCover"
//   board      the crossword board and, below it, the buttons "HintButton"
//              and "PerfectHintButton" (with their cost labels "CostText")
//              and "FreeHintButton" and "FreePerfectHintButton"
//   stock      the letter tiles
//   0-100      kept free for the bottom banner
//   result     "ResultBg" over everything above but the header (the coin
//              count stays in sight), the score, the achievement bar, room
//              for the big banner (318-818), "NextButton" ("つぎへ") and
//              the captions
//   top        "CoinLayer" (the flying coins), the standard dialogs behind
//              their blocker, the loading overlay
//
// Every button plays "click" and calls MainScene::OnTouched with its
// ButtonType.

#include "engine/math/rect.h"

namespace Client::Scenes {

struct MainSceneLayout {
    static constexpr Engine::Rect stageText{24, 1066, 290, 60};
    static constexpr Engine::Rect coins{316, 1068, 220, 56};
    static constexpr Engine::Rect addCoin{546, 1066, 76, 60};
    static constexpr Engine::Rect clue{20, 990, 600, 64};
    static constexpr Engine::Rect board{20, 478, 600, 500};
    static constexpr Engine::Rect banner{60, 668, 520, 120};
    static constexpr Engine::Rect buttons{12, 380, 616, 88};   // four buttons side by side
    static constexpr Engine::Rect stock{0, 110, 640, 260};
    static constexpr float bottomBanner = 100;                 // nothing below this
    static constexpr Engine::Rect score{200, 930, 240, 140};
    static constexpr Engine::Rect achievementBar{60, 814, 520, 120};
    static constexpr Engine::Rect next{170, 176, 300, 100};
};

}  // namespace Client::Scenes
