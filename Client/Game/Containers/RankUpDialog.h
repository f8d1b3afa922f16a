#pragma once
// The rank-up notice: the rank before and the rank after, each with its
// ring, and a gold circle behind them that turns -360 degrees about z every
// 6 seconds at constant speed, from the first Show on, for as long as the
// circle lives.
//
//   Show(rank, onClosed)  keeps onClosed, shows rank and rank + 1, shows the
//                         dialog's object
//   OnClickClose()        onClosed, then hides the object

#include <functional>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Client::Game::Containers {

class RankUpDialog : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(RankUpDialog, "Client.Game.Containers.RankUpDialog")

public:
    static constexpr float kTurnSeconds = 6;

    Engine::Ref<Engine::Image> rankImageBefore;
    Engine::Ref<Engine::Image> rankImageBeforeLing;
    Engine::Ref<Engine::Image> rankImageAfter;
    Engine::Ref<Engine::Image> rankImageAfterLing;
    Engine::Ref<Engine::Transform> goldCircle;
    std::function<void()> onClosed = [] {};

    void Show(int rank, std::function<void()> closed);
    void OnClickClose();

private:
    Engine::Tween turning;
};

}  // namespace Client::Game::Containers
