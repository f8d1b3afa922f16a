/*
 * Runs the two halves of an account move as chains of posts, each started from the reply callback
 * of the one before. CreatePassword asks for a password and then reports the gem total.
 * ChangeExecute goes on to Balance and Delete, handing the base address, the growing form, the
 * user id and the answer callback along as arguments rather than keeping them in members. The
 * object itself holds just the bundle id and the initialized flag. ChangeExecute writes nothing to
 * the save store until its last reply has arrived.
 */
#include "Client/Framework/Servers/DeviceChangeManager.h"

#include <optional>

#include "Client/Framework/Core/Restful.h"
#include "Client/Framework/Servers/GemManager.h"
#include "Client/Framework/Servers/ServerConfig.h"
#include "Client/Framework/Servers/ServerReply.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Framework::Servers {

namespace {

constexpr std::string_view kWho = "DeviceChange";

// Sets a field of the form, in place when it is there already.
void SetField(Engine::HttpForm& fields, const std::string& key, const std::string& value) {
    for (auto& [k, v] : fields) {
        if (k == key) {
            v = value;
            return;
        }
    }
    fields.emplace_back(key, value);
}

std::string Device() { return std::string(ServerConfig::Name(ServerConfig::Device)); }

// The body is not looked at, so a reply with no text still counts as a success; callers that need
// a value use ServerReply::IsUsable instead.
bool FinishedWithoutError(const Engine::HttpRequest& request) { return request.IsDone() && request.Error().empty(); }

void Post(const std::string& url, const Engine::HttpForm& fields, Core::Rest::Callback callback) {
    Core::Restful::Instance()->POST(url, fields, std::move(callback), ServerConfig::MaxReplyBytes);
}

}  // namespace

void DeviceChangeManager::Initialize(const std::string& bundleId_) {
    bundleId = bundleId_;
    initialized = true;
}

void DeviceChangeManager::CreatePassword(std::function<void(const std::string&)> onComplete) {
    if (!initialized) return;
    auto answer = [onComplete](const std::string& password) {
        if (onComplete) onComplete(password);
    };
    const std::string userId = UserIdManager::Instance()->userId();
    if (userId.empty()) {
        Engine::Log::Info("DeviceChange : no user id; nothing posted");
        answer("");
        return;
    }
    const auto generate = ServerConfig::Address(kWho, ServerConfig::DeviceChangeGenerateAPI);
    if (!generate) {
        answer("");
        return;
    }
    const std::string gemSet = ServerConfig::BaseURL() + std::string(ServerConfig::GemSetAPI);   // the base checked just above
    Engine::HttpForm fields{{"bundleid", bundleId}, {"userid", userId}, {"device", Device()}};
    // The callback owns copies of the form and the second address, since this method has returned
    // by the time the reply comes; mutable lets it add a field to its copy.
    Post(*generate, fields, [fields, gemSet, answer](const Engine::HttpRequest& request) mutable {
        ServerReply::Log(kWho, request);
        std::string password = ServerReply::IsUsable(request, ServerReply::ValueMarker) ? ServerReply::Value(request.Text()) : "";
        if (password.empty()) {
            answer("");
            return;
        }
        // The total is read when the password arrives, not when the call began, so gems gained or
        // spent during the wait are counted.
        SetField(fields, "value", std::to_string(GemManager::Instance()->Gems()));
        Post(gemSet, fields, [password, answer](const Engine::HttpRequest& set) {
            ServerReply::Log(kWho, set);
            // An error here discards a password already issued, so the player does not get one
            // whose gem total failed to reach the server.
            answer(FinishedWithoutError(set) ? password : "");
        });
    });
}

void DeviceChangeManager::ChangeExecute(const std::string& password, std::function<void(bool, const std::string&)> onComplete) {
    if (!initialized) return;
    Done answer = [onComplete](bool ok, const std::string& message) {
        if (onComplete) onComplete(ok, message);
    };
    const auto execute = ServerConfig::Address(kWho, ServerConfig::DeviceChangeExecuteAPI);
    if (!execute) {
        answer(false, std::string(FailedMessage));
        return;
    }
    Engine::HttpForm fields{{"bundleid", bundleId}, {"password", password}, {"device", Device()}};
    Post(*execute, fields, [self = Engine::Ref<DeviceChangeManager>(this), base = ServerConfig::BaseURL(), fields,
                            answer](const Engine::HttpRequest& request) {
        ServerReply::Log(kWho, request);
        const std::string& body = request.Text();
        // The order matters: an error is answered with text taken from the reply, so it is tested
        // before the empty body, and the wrong-password marker is tested before the body is parsed
        // for an id, which would end in the general failure text.
        if (request.IsDone() && !request.Error().empty()) {
            answer(false, ServerReply::ErrorText(body));
        } else if (body.empty()) {   // also a request still unfinished at its time-out
            answer(false, std::string(FailedMessage));
        } else if (body.find("invalid_password") != std::string::npos) {
            answer(false, std::string(InvalidPasswordMessage));
        } else if (const auto id = ServerReply::IsUsable(request, ServerReply::ValueMarker) ? ServerReply::UserId(body) : std::nullopt;
                   !id || !self) {
            answer(false, std::string(FailedMessage));
        } else {
            self->Balance(base, fields, *id, answer);
        }
    });
}

void DeviceChangeManager::Balance(std::string base, Engine::HttpForm fields, std::string userId, Done answer) {
    SetField(fields, "pw", "");
    // The form still carries the bundle id, password and device of the first post; Delete receives
    // this same form, so its post names the user too.
    SetField(fields, "userid", userId);
    Post(base + std::string(ServerConfig::GemBalanceAPI), fields,
         [self = Engine::Ref<DeviceChangeManager>(this), base, fields, userId, answer](const Engine::HttpRequest& request) {
        ServerReply::Log(kWho, request);
        const auto balance =
            ServerReply::IsUsable(request, ServerReply::ValueMarker) ? ServerReply::Number(ServerReply::Value(request.Text())) : std::nullopt;
        if (!balance || !self) {
            answer(false, std::string(FailedMessage));
            return;
        }
        // The balance is only passed on here; saving it now would leave this device changed if the
        // delete then failed.
        self->Delete(base, fields, userId, *balance, answer);
    });
}

void DeviceChangeManager::Delete(const std::string& base, Engine::HttpForm fields, std::string userId, int balance, Done answer) {
    SetField(fields, "pw", "");
    Post(base + std::string(ServerConfig::DeviceChangeDeleteAPI), fields, [userId, balance, answer](const Engine::HttpRequest& request) {
        ServerReply::Log(kWho, request);
        if (!FinishedWithoutError(request)) {
            answer(false, std::string(FailedMessage));
            return;
        }
        // The id and the paid pool are kept together or not at all.
        Engine::PrefTransaction transaction;
        UserIdManager::Instance()->UpdateUserId(userId);
        // The false picks the paid pool, so this device's free gems stay as they are. Success is
        // answered after the commit, since the writes alone do not show that the save worked.
        GemManager::Instance()->Set(balance, false);
        if (!transaction.Commit()) {
            Engine::Log::Warning("DeviceChange : the new account could not be saved");
            answer(false, std::string(FailedMessage));
            return;
        }
        answer(true, std::string(SuccessMessage));
    });
}

}  // namespace Client::Framework::Servers
