/*
 * Copies its key from the settings at construction and turns an attribution answer into labelled
 * text that gathers in one string.
 */
#include "Client/Framework/Analytics/TenjinManager.h"

#include <array>
#include <utility>

#include "engine/core/settings.h"

namespace Client::Framework::Analitics {

TenjinManager::TenjinManager() : API_KEY(Engine::Settings::Get("TenjinManager.API_KEY", "")) {}

void TenjinManager::_DeferredDeeplinkCallback(const std::map<std::string, std::string>& data) {
    if (data.empty()) return;
    static const std::array<std::pair<const char*, const char*>, 6> kLabels{{
        {"clicked_tenjin_link", "===> DeferredDeeplinkCallback ---> clicked_tenjin_link: "},
        {"is_first_session", "\n===> DeferredDeeplinkCallback ---> is_first_session: "},
        {"ad_network", "\n===> DeferredDeeplinkCallback ---> adNetwork: "},
        {"campaign_id", "\n===> DeferredDeeplinkCallback ---> campaignId: "},
        {"advertising_id", "\n===> DeferredDeeplinkCallback ---> advertisingId: "},
        {"deferred_deeplink_url", "\n===> DeferredDeeplinkCallback ---> deferredDeeplink: "},
    }};
    // The table, not the map's key order, sets the order of the output. Absent keys are skipped,
    // and text from earlier calls stays in front. Without clicked_tenjin_link the new text starts
    // with a line break.
    for (const auto& [key, label] : kLabels)
        if (auto it = data.find(key); it != data.end()) deeplinkCallback += label + it->second;
}

}  // namespace Client::Framework::Analitics
