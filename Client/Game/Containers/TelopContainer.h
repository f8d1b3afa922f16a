#pragma once
// The stage captions, one per Telop.
//
// Play(telop, onCompleted, text, afterDelay): a non-empty text replaces the
// caption's own; the caption animates, waits afterDelay seconds, hides, and
// onCompleted runs. A caption that is missing from telopList is logged and
// onCompleted runs at once, so a flow waiting on it goes on.

#include <functional>
#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Framework/Observers/UI/TextEffectObserver.h"

namespace Client::Game::Containers {

class TelopContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(TelopContainer, "Client.Game.Containers.TelopContainer")

public:
    enum class Telop { Start = 0, Failed = 1, Clear = 2, Perfect = 3, Retry = 4 };

    // Indexed by Telop.
    std::vector<Engine::Ref<Client::Framework::Observerss::UI::TextEffectObserver>> telopList;

    void Play(Telop telop, std::function<void()> onCompleted, const std::string& text = "", float afterDelay = 0);
};

}  // namespace Client::Game::Containers
