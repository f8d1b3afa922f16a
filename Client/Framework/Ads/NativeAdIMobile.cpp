/*
 * Reads three id strings from the settings at construction and switches the ad image's parent
 * object on or off.
 */
#include "Client/Framework/Ads/NativeAdIMobile.h"

#include "engine/core/settings.h"

namespace Client::Framework::Ads {

NativeAdIMobile::NativeAdIMobile()
    : partnerId(Engine::Settings::Get("NativeAdIMobile.partnerId", "")),
      mediaId(Engine::Settings::Get("NativeAdIMobile.mediaId", "")),
      spotId(Engine::Settings::Get("NativeAdIMobile.spotId", "")) {}

void NativeAdIMobile::SetActive(bool active) {
    Engine::RawImage* image = AdImage.Get();
    if (!image) return;
    // The parent is switched, not the image, so its other children follow.
    if (Engine::GameObject* parent = image->GetGameObject()->Parent()) parent->SetActive(active);
}

}  // namespace Client::Framework::Ads
