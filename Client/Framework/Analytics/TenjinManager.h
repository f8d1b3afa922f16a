#pragma once
// An install-attribution service that is not part of this game. Its key is
// the setting "TenjinManager.API_KEY" (empty unless set; never logged).
// Nothing connects the deferred deep-link answer; when called, it appends
// the labelled values it knows to deeplinkCallback.

#include <map>
#include <string>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Analitics {

class TenjinManager : public Core::GameSingleton<TenjinManager> {
    ENGINE_COMPONENT(TenjinManager, "Client.Framework.Analitics.TenjinManager")

public:
    TenjinManager();

    std::string API_KEY;
    std::string deeplinkCallback;

    void Initialize() override {}
    void _DeferredDeeplinkCallback(const std::map<std::string, std::string>& data);
};

}  // namespace Client::Framework::Analitics
