#pragma once
// Where the stage map's parts sit, in canvas units from the screen's centre
// (the reference screen 640 x 1136, y up). The stage-select scene's data is
// built to these numbers, and the tutorial scripts spotlight its first frame
// and its collection button: a content test holds the two together.
//
// The current page is kPageSize large, its centre at kPageCentre (the
// scene's pivot 1). Frames are kFrameSize large and hang from their page's
// top-left corner (anchors and pivot at their own top-left corner), at the
// scene's anchored positions (k mod 5 x 125 + 5, -(k div 5) x 105 - 15).

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace Client::Scenes::StageSelectLayout {

inline constexpr Engine::Vector2 kScreenSize{640, 1136};
inline constexpr Engine::Vector2 kPageSize{640, 700};
inline constexpr Engine::Vector2 kPageCentre{0, 75};
inline constexpr Engine::Vector2 kFrameSize{120, 100};
inline constexpr int kFramesPerRow = 5;
inline constexpr float kFrameStepX = 125;
inline constexpr float kFrameStepY = 105;
// The collection button (centre (150, -405)).
inline constexpr Engine::Rect kCollectionButton = Engine::Rect::MinMaxRect(30, -450, 270, -360);

// Frame k's anchored position on its page (k from 0: the page's first stage).
constexpr Engine::Vector2 FramePosition(int k) {
    return {static_cast<float>(k % kFramesPerRow) * kFrameStepX + 5,
            -static_cast<float>(k / kFramesPerRow) * kFrameStepY - 15};
}

// Frame k's rectangle on the current page.
constexpr Engine::Rect FrameRect(int k) {
    const Engine::Vector2 corner{kPageCentre.x - kPageSize.x / 2 + FramePosition(k).x,
                                 kPageCentre.y + kPageSize.y / 2 + FramePosition(k).y};
    return Engine::Rect::MinMaxRect(corner.x, corner.y - kFrameSize.y, corner.x + kFrameSize.x, corner.y);
}

// A point from the screen's centre as a screen point (bottom-left origin).
constexpr Engine::Vector2 ToScreen(Engine::Vector2 p) { return {p.x + kScreenSize.x / 2, p.y + kScreenSize.y / 2}; }
constexpr Engine::Rect ToScreen(const Engine::Rect& r) {
    return {r.x + kScreenSize.x / 2, r.y + kScreenSize.y / 2, r.width, r.height};
}

}  // namespace Client::Scenes::StageSelectLayout
