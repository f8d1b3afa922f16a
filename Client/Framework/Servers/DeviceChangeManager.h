#pragma once
// Moving an account (its user id and paid gems) to a new device with a
// one-time password from the game server.
//
// Old device, CreatePassword: "common/devicechangegenerate.php" issues the
// password, then "common/gemset.php" tells the server the gem total;
// onComplete hears the password only when both finished without an error,
// else "". Without a user id it answers "" without posting.
//
// New device, ChangeExecute: "common/devicechangeexecute.php" turns the
// password into the account's user id, "common/getgembalance.php" gives its
// paid gems, "common/devciechangedelete.php" ends the transfer. Only when
// all three answered (the delete finished without an error) are the id
// (taking effect at the next start) and the paid pool saved, together, and
// onComplete hears true. Every other outcome saves nothing and answers false
// with a text for the player; none stalls. Each post starts only once the
// previous reply has arrived. The password is never logged.
//
// Nothing before Initialize. No usable server address: the failure answers,
// without posting.

#include <functional>
#include <string>
#include <string_view>

#include "Client/Framework/Core/Singletons.h"
#include "engine/net/http.h"

namespace Client::Framework::Servers {

class DeviceChangeManager : public Core::GameSingleton<DeviceChangeManager> {
    ENGINE_COMPONENT(DeviceChangeManager, "Client.Framework.Servers.DeviceChangeManager")

public:
    static constexpr std::string_view FailedMessage = "エラーが発生しました。機種変更を中断します。";
    static constexpr std::string_view InvalidPasswordMessage = "パスワードが違います";
    static constexpr std::string_view SuccessMessage = "機種変更に成功しました。再起動します。";

    using Core::GameSingleton<DeviceChangeManager>::Initialize;
    void Initialize(const std::string& bundleId);

    void CreatePassword(std::function<void(const std::string&)> onComplete);
    void ChangeExecute(const std::string& password, std::function<void(bool, const std::string&)> onComplete);

private:
    using Done = std::function<void(bool, const std::string&)>;
    // The later steps of ChangeExecute, on the base address its first post used.
    void Balance(std::string base, Engine::HttpForm fields, std::string userId, Done onComplete);
    void Delete(const std::string& base, Engine::HttpForm fields, std::string userId, int balance, Done onComplete);

    bool initialized = false;
    std::string bundleId;
};

}  // namespace Client::Framework::Servers
