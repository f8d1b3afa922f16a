#pragma once
// The per-scene holder of a native ad of the same network: nothing is
// requested; SetActive shows or hides the ad image's parent. The ids are
// the settings "NativeAdIMobile.partnerId", "…mediaId" and "…spotId".

#include <string>

#include "Client/Framework/Core/Singletons.h"
#include "engine/ui/ui.h"

namespace Client::Framework::Ads {

class NativeAdIMobile : public Core::SceneSingleton<NativeAdIMobile> {
    ENGINE_COMPONENT(NativeAdIMobile, "Client.Framework.Ads.NativeAdIMobile")

public:
    NativeAdIMobile();

    std::string partnerId;
    std::string mediaId;
    std::string spotId;
    int UpdateInterval = 30;   // seconds; not used
    Engine::Ref<Engine::Text> AdTitle;
    Engine::Ref<Engine::Text> AdDescription;
    Engine::Ref<Engine::Text> AdSponcered;
    Engine::Ref<Engine::RawImage> AdImage;

    // With an ad image: (de)activates the image's parent object.
    void SetActive(bool active) override;
};

}  // namespace Client::Framework::Ads
