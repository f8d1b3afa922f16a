/*
 * Fills both rank pictures before the dialog's object becomes visible, and closes by running the
 * stored callback before hiding that object.
 */
#include "Client/Game/Containers/RankUpDialog.h"

#include "Client/Game/Containers/RankLook.h"
#include "engine/tween/transform_tweens.h"

namespace Client::Game::Containers {

void RankUpDialog::Show(int rank, std::function<void()> closed) {
    // An empty function becomes a no-op, so onClosed stays callable.
    onClosed = closed ? std::move(closed) : std::function<void()>([] {});
    ShowRankLook(rankImageBefore.Get(), rankImageBeforeLing.Get(), rank);
    ShowRankLook(rankImageAfter.Get(), rankImageAfterLing.Get(), rank + 1);
    // One endless turn: a second Show must not add another.
    if (!turning.IsActive() && goldCircle)
        turning = Engine::Tweens::LocalRotate(goldCircle.Get(), {0, 0, -360}, kTurnSeconds,
                                              Engine::RotateMode::FastBeyond360)
                      .SetRelative()
                      .SetEase(Engine::Ease::Linear)
                      .SetLoops(-1, Engine::LoopType::Incremental);
    SetActive(true);
}

void RankUpDialog::OnClickClose() {
    // A copy runs, so the callback may assign onClosed without destroying the function in
    // progress.
    if (auto closed = onClosed) closed();
    SetActive(false);
}

}  // namespace Client::Game::Containers
