#pragma once
// The view of the ad network's native ads, which this game never requests:
// without an ad it hides its panel and empties its body text.

#include <memory>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/ui.h"

namespace Client {

// The two kinds of native ad of the network; empty here.
class NativeAppInstallAd {
public:
    std::string ToString() const { return "NativeAppInstallAd"; }
};
class NativeContentAd {
public:
    std::string ToString() const { return "NativeContentAd"; }
};

class AdmobNativeAdvanceObserver : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(AdmobNativeAdvanceObserver, "Client.AdmobNativeAdvanceObserver")

public:
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::RawImage> icon;
    Engine::Ref<Engine::RawImage> choicesLogo;
    Engine::Ref<Engine::RawImage> image;
    Engine::Ref<Engine::Image> storeImage;
    std::shared_ptr<Engine::Sprite> storeSprites[2];   // the two store badges
    Engine::Ref<Engine::Text> bodyText;
    Engine::Ref<Engine::Text> headLineText;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Text> storeText;
    Engine::Ref<Engine::Text> actionText;

    void SetNativeAppInstall(const NativeAppInstallAd* ad);
    void SetNativeContent(const NativeContentAd* ad);

private:
    void HideEmpty();
};

}  // namespace Client
