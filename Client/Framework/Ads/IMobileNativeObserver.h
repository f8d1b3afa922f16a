#pragma once
// The view of a native ad of a network that this game does not request
// from: Load asks for nothing and never calls back, so the panel stays
// hidden. The ids are the settings "IMobileNativeObserver.IMOBILE_NATIVE_PID",
// "…_MID" and "…_SID" (empty unless set).

#include <functional>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/ui.h"

namespace Client {

class IMobileNativeObserver : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(IMobileNativeObserver, "Client.IMobileNativeObserver")

public:
    IMobileNativeObserver();

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::Text> AdTitle;
    Engine::Ref<Engine::Text> AdDescription;
    Engine::Ref<Engine::Text> AdSponcered;
    Engine::Ref<Engine::RawImage> AdImage;
    Engine::Ref<Engine::Button> showButton;
    std::string IMOBILE_NATIVE_PID;
    std::string IMOBILE_NATIVE_MID;
    std::string IMOBILE_NATIVE_SID;
    bool loaded = false;   // never set here

    void Load(const std::function<void()>& /*onFinished*/) {}
    // Activates root only when an ad was loaded.
    void Show();
    void Hide();
};

}  // namespace Client
