#pragma once
// The back key (Escape here) as one callback per scene: a new scene starts
// with one that does nothing until the scene sets its own. While a platform
// dialog is open the key goes to the dialog, not here.

#include <functional>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Natives {

class AndroidBackKey : public Core::SceneSingleton<AndroidBackKey> {
    ENGINE_COMPONENT(AndroidBackKey, "Client.Framework.Natives.AndroidBackKey")

public:
    using Action = std::function<void()>;

    void Set(Action action);
    void Reset();

    Action onPress = [] {};

protected:
    void Update() override;
};

}  // namespace Client::Framework::Natives
