/*
 * Both setters share one fallback: a null ad clears the view through HideEmpty, while a given ad
 * leaves the view as it stands.
 */
#include "Client/Framework/Ads/AdmobNativeAdvanceObserver.h"

namespace Client {

void AdmobNativeAdvanceObserver::HideEmpty() {
    // Panel and text are checked separately, so either may be absent.
    if (Engine::GameObject* go = root.Get()) go->SetActive(false);
    if (Engine::Text* text = bodyText.Get()) text->SetText("");
}

void AdmobNativeAdvanceObserver::SetNativeAppInstall(const NativeAppInstallAd* ad) {
    if (ad) {
        Engine::Log::Info("NativeAd Show ToString");
        return;
    }
    HideEmpty();
}

void AdmobNativeAdvanceObserver::SetNativeContent(const NativeContentAd* ad) {
    if (ad) return;
    Engine::Log::Info("SetNativeContent : null");
    HideEmpty();
}

}  // namespace Client
