/*
 * Posts the bundle id, device and version and decides from the reply whether the game may go on.
 * UpdateCheck passes an error-free reply holding an address marker to ShowDialog; otherwise it
 * logs the outcome and lets onComplete run. ShowDialog has UpdateAddress check the server's
 * address against the allowed hosts before anything is shown, so the notice and the timer open the
 * same address. Initialize must come first, as both UpdateCheck and ShowDialog return silently
 * without it.
 */
#include "Client/Framework/Servers/ForceUpdateManager.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "Client/Framework/Core/Restful.h"
#include "Client/Framework/Natives/NativeManager.h"
#include "Client/Framework/Servers/ServerConfig.h"
#include "Client/Framework/Servers/ServerNotice.h"
#include "Client/Framework/Servers/ServerReply.h"
#include "Client/Framework/Vender/CoroutineCommon.h"
#include "engine/core/application.h"
#include "engine/core/settings.h"

namespace Client::Framework::Servers {

namespace {

// The hosts of a comma-separated list, trimmed and lower-cased.
std::vector<std::string> HostList(const std::string& list) {
    std::vector<std::string> hosts;
    std::size_t start = 0;
    while (start <= list.size()) {
        // With no comma left, find gives npos, which min cuts to the list's size; start then
        // passes the end and the loop stops. "one, Two" has its comma at 3, so the second pass
        // starts at 4 and yields "two".
        std::size_t end = std::min(list.find(',', start), list.size());
        std::string host = list.substr(start, end - start);
        std::erase_if(host, [](unsigned char c) { return c == ' ' || c == '\t'; });
        std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Empty entries, as from a doubled or trailing comma, are dropped, so an empty host can
        // never match.
        if (!host.empty()) hosts.push_back(std::move(host));
        start = end + 1;
    }
    return hosts;
}

}  // namespace

void ForceUpdateManager::Initialize(const std::string& bundleId_) {
    bundleId = bundleId_;
    initialized = true;
}

void ForceUpdateManager::UpdateCheck(std::function<void()> onComplete) {
    if (!initialized) return;
    const auto address = ServerConfig::Address("ForceUpdate", ServerConfig::ForceUpdateAPI);
    if (!address) {
        if (onComplete) onComplete();
        return;
    }
    const Engine::HttpForm fields{{"bundleid", bundleId},
                                  {"device", std::string(ServerConfig::Name(ServerConfig::Device))},
                                  {"current_version", Natives::NativeManager::Instance()->GetVersion()}};
    Core::Restful::Instance()->POST(
        *address, fields,
        [self = Engine::Ref<ForceUpdateManager>(this), onComplete = std::move(onComplete)](const Engine::HttpRequest& request) {
            ForceUpdateManager* manager = self.Get();
            if (!manager) return;
            ServerReply::Log("ForceUpdate", request);
            if (!request.IsDone()) {
                Engine::Log::Info("タイムアウトしました");
            } else if (!request.Error().empty()) {
                Engine::Log::Info("ForceUpdate : [Error] " + request.Error());
            } else if (request.Text().empty()) {
                Engine::Log::Info("ForceUpdate : [None]");
            } else if (request.Text().find(ServerReply::UrlMarker) != std::string::npos) {
                manager->ShowDialog(ServerReply::Url(request.Text()));
                // This return skips the onComplete below, which the other branches fall through
                // to.
                return;
            } else {
                Engine::Log::Info("ForceUpdate : [Unknown Error] : " + std::to_string(request.Text().size()) + " bytes");
            }
            if (onComplete) onComplete();
        },
        ServerConfig::MaxReplyBytes);
}

std::string ForceUpdateManager::UpdateAddress(const std::string& url) const {
    const std::string store = Engine::Settings::Get("StoreURL", "");
    std::string hosts = Engine::Settings::Get("ForceUpdateHosts", "");
    // When neither setting yields a host, the list stays empty and every address from the server
    // is turned down.
    if (hosts.empty())
        if (const auto storeHost = ServerConfig::HostOf(store)) hosts = storeHost->host;
    const auto host = ServerConfig::HostOf(url);
    if (host && host->scheme == "https") {
        const auto allowed = HostList(hosts);
        // The whole host must be equal, so a subdomain or a longer name that merely contains a
        // listed host is refused.
        if (std::find(allowed.begin(), allowed.end(), host->host) != allowed.end()) return url;
    }
    Engine::Log::Warning("ForceUpdate : the update address is not an allowed store address; the store page is opened");
    return store.empty() ? std::string() : store + "?id=" + bundleId;
}

void ForceUpdateManager::ShowDialog(const std::string& url) {
    if (!initialized) return;
    const std::string target = UpdateAddress(url);
    Engine::Log::Info("ForceUpdate : ShowDialog : " + target);
    const bool japanese = Engine::Application::Language() == Engine::SystemLanguage::Japanese;
    ServerNotice::Show(std::string(japanese ? UpdateMessageJapanese : UpdateMessage), [target] { Engine::Application::OpenURL(target); });
    // Both callbacks hold their own copy of the address, so neither needs the manager to be alive
    // when it runs.
    Vender::CoroutineCommon::CallWaitForSeconds(5.0f, [target] { Engine::Application::OpenURL(target); });
}

}  // namespace Client::Framework::Servers
