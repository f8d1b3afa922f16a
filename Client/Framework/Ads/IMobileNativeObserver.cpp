/*
 * Switches a native ad panel on and off, with its three ids read from the settings at
 * construction.
 */
#include "Client/Framework/Ads/IMobileNativeObserver.h"

#include "engine/core/settings.h"

namespace Client {

IMobileNativeObserver::IMobileNativeObserver()
    : IMOBILE_NATIVE_PID(Engine::Settings::Get("IMobileNativeObserver.IMOBILE_NATIVE_PID", "")),
      IMOBILE_NATIVE_MID(Engine::Settings::Get("IMobileNativeObserver.IMOBILE_NATIVE_MID", "")),
      IMOBILE_NATIVE_SID(Engine::Settings::Get("IMobileNativeObserver.IMOBILE_NATIVE_SID", "")) {}

void IMobileNativeObserver::Show() {
    // Without a loaded ad the panel stays as it is; Hide has no such condition and works at any
    // time.
    if (!loaded) return;
    if (Engine::GameObject* go = root.Get()) go->SetActive(true);
}

void IMobileNativeObserver::Hide() {
    if (Engine::GameObject* go = root.Get()) go->SetActive(false);
}

}  // namespace Client
