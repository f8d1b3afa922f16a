#pragma once
// A two-line start caption: Play(title, mission, onCompleted) writes both
// lines and plays the title caption, then onCompleted; a non-empty mission
// line plays at the same time (its end is not waited for).

#include <functional>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Framework/Observers/UI/TextEffectObserver.h"

namespace Client {

class StartTelop : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(StartTelop, "Client.StartTelop")

public:
    Engine::Ref<Client::Framework::Observerss::UI::TextEffectObserver> telop;
    Engine::Ref<Client::Framework::Observerss::UI::TextEffectObserver> mission;

    void Play(const std::string& title, const std::string& missionText, std::function<void()> onCompleted);
};

}  // namespace Client
