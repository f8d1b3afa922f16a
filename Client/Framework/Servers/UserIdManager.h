#pragma once
// The player's user id, issued by the game server and kept under "UserId".
//
// Initialize(bundleId, onComplete) finishes once per process; later calls
// answer at once, and calls made while the request is in flight are
// answered together with the first. A saved id is used without asking. With
// no server set (ServerBaseURL empty, the shipped state) the id is made on
// the device (CreateUserId) and saved. Otherwise "common/create_userid.php"
// is asked; a reply counts only when its value is a user id (ServerReply::
// IsUserId). Any other outcome (no reply, an error, a refused address, a
// malformed id) saves nothing, shows the network-error notice and, when the
// player answers it, loads "BootScene" behind the colour fade; the waiting
// callers are not answered and the next Initialize asks again.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Servers {

class UserIdManager : public Core::GameSingleton<UserIdManager> {
    ENGINE_COMPONENT(UserIdManager, "Client.Framework.Servers.UserIdManager")

public:
    enum class SaveKey { UserId = 0 };
    static constexpr std::string_view NetworkErrorMessage = "通信エラーが発生しました。電波環境のよい場所で再度起動してください。";

    using Core::GameSingleton<UserIdManager>::Initialize;
    void Initialize(const std::string& bundleId, std::function<void()> onComplete);

    // Empty until Initialize has finished.
    const std::string& userId() const { return userId_; }
    std::string userNumberId() const;   // userId() without its "-"
    // Saves "UserId" (flushed) for the next process; this process keeps its
    // id. A text that is not a user id is refused (logged).
    void UpdateUserId(const std::string& userId);
    // An id made on the device: the local time as "yyMMdd-HHmm-ss" followed by
    // a random whole number from 0 to 99.
    static std::string CreateUserId();

    bool IsInitialized() const { return initalized; }

private:
    void Complete(const std::string& id, bool save);
    void Fail();

    std::string userId_;
    bool initalized = false;
    bool requesting = false;
    std::vector<std::function<void()>> waiting;
};

}  // namespace Client::Framework::Servers
