/*
 * Settles the player's id once and then answers everybody who asked for it. Initialize queues the
 * caller and takes the first source that applies: the saved id, one made on the device, or a
 * request to the server. Every road ends in Complete, which stores the id and runs the queue, or
 * in Fail, which empties the queue and shows the notice. The two flags tell later callers whether
 * to be answered at once or to wait.
 */
#include "Client/Framework/Servers/UserIdManager.h"

#include <fmt/format.h>

#include "Client/Framework/Core/AMath.h"
#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/Restful.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Servers/ServerConfig.h"
#include "Client/Framework/Servers/ServerNotice.h"
#include "Client/Framework/Servers/ServerReply.h"

namespace Client::Framework::Servers {

using Core::PlayerPrefsEx;

void UserIdManager::Initialize(const std::string& bundleId, std::function<void()> onComplete) {
    if (initalized) {
        if (onComplete) onComplete();
        return;
    }
    // Queued before the in-flight check, so a caller arriving during a request is answered with
    // its result. That later call's bundle id is not sent.
    waiting.push_back(std::move(onComplete));
    if (requesting) return;

    if (std::string saved = PlayerPrefsEx::GetString("UserId"); !saved.empty()) {
        Engine::Log::Info("UserIdController : [CurrentUserId]");
        Complete(saved, false);
        return;
    }
    if (!ServerConfig::HasBaseURL()) {
        Engine::Log::Info("UserIdController : no game server; the id is made on this device");
        Complete(CreateUserId(), true);
        return;
    }
    const auto address = ServerConfig::Address("UserIdController", ServerConfig::CreateUserIdAPI);
    // A base that is set but refused ends in failure; the device-made id is only for an empty
    // base.
    if (!address) {
        Fail();
        return;
    }
    requesting = true;
    Core::Restful::Instance()->POST(
        *address, {{"bundleid", bundleId}},
        [self = Engine::Ref<UserIdManager>(this)](const Engine::HttpRequest& request) {
            UserIdManager* manager = self.Get();
            if (!manager) return;
            // Cleared before either outcome, so that after a failure the next Initialize can post
            // again.
            manager->requesting = false;
            ServerReply::Log("UserIdController", request);
            const auto id = ServerReply::IsUsable(request, ServerReply::ValueMarker) ? ServerReply::UserId(request.Text()) : std::nullopt;
            if (!id) {
                manager->Fail();
                return;
            }
            Engine::Log::Info("UserIdController : [New Create User]");
            manager->Complete(*id, true);
        },
        ServerConfig::MaxReplyBytes);
}

void UserIdManager::Complete(const std::string& id, bool save) {
    userId_ = id;
    if (save) PlayerPrefsEx::SetString("UserId", id, true);
    initalized = true;
    // The id and the flag are set and the queue is moved out before any callback runs. A callback
    // may therefore read userId() or call Initialize again, which answers at once without touching
    // the list being walked.
    auto callbacks = std::move(waiting);
    waiting.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
}

void UserIdManager::Fail() {
    // Dropped so that a later successful attempt does not run the callbacks of this failed one.
    waiting.clear();
    ServerNotice::Show(std::string(NetworkErrorMessage), [] {
        Scenes::SceneManager::Instance()->Load("BootScene", 0.25f, "ColorFadeTransition");
    });
}

std::string UserIdManager::userNumberId() const {
    std::string out;
    for (char c : userId_)
        if (c != '-') out += c;
    return out;
}

void UserIdManager::UpdateUserId(const std::string& userId) {
    if (!ServerReply::IsUserId(userId)) {
        Engine::Log::Warning("UserIdManager: refused to save a text that is not a user id");
        return;
    }
    PlayerPrefsEx::SetString("UserId", userId, true);
}

std::string UserIdManager::CreateUserId() {
    const Engine::DateTime now = Core::DateTimeEx::Now();
    // The random part is not padded: at 14:07:09 a draw of 7 ends the id in "-1407-097" and a draw
    // of 42 in "-1407-0942", so ids are 15 or 16 characters long.
    return fmt::format("{:02}{:02}{:02}-{:02}{:02}-{:02}{}", now.Year() % 100, now.Month(), now.Day(), now.Hour(), now.Minute(),
                       now.Second(), Core::AMath::Rand(0, 99));
}

}  // namespace Client::Framework::Servers
