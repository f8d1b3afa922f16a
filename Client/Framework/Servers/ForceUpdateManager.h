#pragma once
// Asks the game server whether this version must be updated
// ("common/forceupdate.php"). A reply "url=" + address shows the update
// notice and keeps the game waiting: onComplete is never called; the
// address is opened when the player answers and, independently, 5 seconds
// later. Every other outcome (no reply within the time-out, an error, an
// empty or unknown reply, no usable server address) calls onComplete.
//
// Only an https address whose host is listed in the setting
// "ForceUpdateHosts" (comma-separated; by default the host of the setting
// "StoreURL") is opened as given; any other is replaced by the game's store
// page, "StoreURL" + "?id=" + the bundle id.

#include <functional>
#include <string>
#include <string_view>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Servers {

class ForceUpdateManager : public Core::GameSingleton<ForceUpdateManager> {
    ENGINE_COMPONENT(ForceUpdateManager, "Client.Framework.Servers.ForceUpdateManager")

public:
    static constexpr std::string_view UpdateMessageJapanese = "ストアに最新バージョンがあります。アップデートをしてください";
    static constexpr std::string_view UpdateMessage = "The store has the latest version. Please update";

    using Core::GameSingleton<ForceUpdateManager>::Initialize;
    void Initialize(const std::string& bundleId);
    // Nothing before Initialize.
    void UpdateCheck(std::function<void()> onComplete);
    void ShowDialog(const std::string& url);

    // The address ShowDialog opens for url (see above).
    std::string UpdateAddress(const std::string& url) const;

private:
    bool initialized = false;
    std::string bundleId;
};

}  // namespace Client::Framework::Servers
