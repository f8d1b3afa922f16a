/*
 * Holds the gems as two pools, paid and free, and shows callers and the listener their sum. Set
 * and Add work out the new size of both pools and pass them to _Set, the one place that writes
 * them to the store. Gems, Set and Add load the saved pools first if that has not happened yet,
 * while CompensationCheck does nothing until then. It runs two posts, a check for an amount and
 * then a delete, and credits the amount to the free pool only after the second.
 */
#include "Client/Framework/Servers/GemManager.h"

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/Restful.h"
#include "Client/Framework/Servers/ServerConfig.h"
#include "Client/Framework/Servers/ServerReply.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "Client/Framework/Servers/WalletBalance.h"

namespace Client::Framework::Servers {

using Core::PlayerPrefsEx;

void GemManager::Initialize(const std::string& bundleId_) {
    if (initialized) return;
    bundleId = bundleId_;
    Load();
    // After a reload of the store, such as the one a failed commit brings, both fields are read
    // again so that memory does not keep gems that were never saved.
    reloadHook = Engine::PrefReloadHook([this] {
        Load();
        TellListener();
    });
    initialized = true;
}

void GemManager::Load() {
    _gems = PlayerPrefsEx::GetInt("Gems", 0);
    _freeGems = PlayerPrefsEx::GetInt("FreeGems", 0);
}

void GemManager::TellListener() {
    if (onChangeValueFunction) onChangeValueFunction(Detail::AddBalance(_gems, _freeGems));
}

int GemManager::Gems() {
    Initialize(bundleId);
    return Detail::AddBalance(_gems, _freeGems);
}

void GemManager::Set(int value, bool freeGem, bool updateServer) {
    Initialize(bundleId);
    // _Set takes both pools at once, so the one not being set is passed back unchanged.
    if (freeGem) _Set(_gems, value, updateServer);
    else _Set(value, _freeGems, updateServer);
}

void GemManager::Add(int value, bool freeGems, bool updateServer) {
    Initialize(bundleId);
    if (value >= 0) {
        if (freeGems) _Set(_gems, Detail::AddBalance(_freeGems, value), updateServer);
        else _Set(Detail::AddBalance(_gems, value), _freeGems, updateServer);
        return;
    }
    // Spending: the free pool first, the rest from the paid pool.
    const int free = Detail::AddBalance(_freeGems, value);
    // With 3 free and 10 paid gems, Add(-5) gives free = -2, so the free pool becomes 0 and the
    // paid pool 8. With 6 free gems it gives 1 and the paid pool is untouched.
    if (free >= 0) _Set(_gems, free, updateServer);
    else _Set(Detail::AddBalance(_gems, free), 0, updateServer);
}

void GemManager::_Set(int gemsSum, int freeGemsSum, bool /*updateServer*/) {
    Initialize(bundleId);
    _freeGems = freeGemsSum;
    _gems = gemsSum;
    // One transaction covers both keys, so that a spend across the two pools is not saved by half.
    Engine::PrefTransaction tx;
    // The free pool is written first.
    PlayerPrefsEx::SetInt("FreeGems", _freeGems, true);
    PlayerPrefsEx::SetInt("Gems", _gems, true);
    if (tx.Commit()) TellListener();  // otherwise the reload has told it what was read back
}

void GemManager::CompensationCheck(std::function<void(int)> onComplete) {
    if (!initialized) return;
    auto answer = [onComplete = std::move(onComplete)](int amount) {
        if (onComplete) onComplete(amount);
    };
    const std::string userId = UserIdManager::Instance()->userId();
    if (userId.empty()) {
        Engine::Log::Info("GemController Compensation : no user id; nothing posted");
        answer(0);
        return;
    }
    const auto check = ServerConfig::Address("GemController Compensation", ServerConfig::OperationCoinCheckAPI);
    if (!check) {
        answer(0);
        return;
    }
    const std::string remove = ServerConfig::BaseURL() + std::string(ServerConfig::OperationCoinDeleteAPI);   // the base checked above
    const Engine::HttpForm fields{{"bundleid", bundleId}, {"userid", userId}};
    // Crediting waits for the delete because an amount still held by the server could be found,
    // and credited, again at the next check.
    auto onDeleted = [self = Engine::Ref<GemManager>(this), answer](int amount, const Engine::HttpRequest& request) {
        ServerReply::Log("GemController Compesation [Delete]", request);
        GemManager* gems = self.Get();
        if (!gems || !request.IsDone() || !request.Error().empty()) {
            Engine::Log::Info("GemController Compensation : the delete failed; nothing credited");
            answer(0);
            return;
        }
        // This outer transaction takes in the one _Set opens, so its own Commit tells whether the
        // gems were saved; onComplete hears the amount only then.
        Engine::PrefTransaction tx;
        gems->Add(amount, true);
        if (!tx.Commit()) {
            answer(0);
            return;
        }
        gems->compenationValue = amount;
        answer(amount);
    };
    Core::Restful::Instance()->POST(
        *check, fields,
        [remove, fields, answer, onDeleted](const Engine::HttpRequest& request) {
            ServerReply::Log("CompensationCheck Finish...", request);
            if (!request.IsDone()) {
                Engine::Log::Info("GemController Compensation [TimeOut] ");
                answer(0);
                return;
            }
            const auto amount = ServerReply::IsUsable(request, ServerReply::ValueMarker)
                                    ? ServerReply::Number(ServerReply::Value(request.Text()))
                                    : std::nullopt;
            if (!amount) {
                Engine::Log::Info("GemController Compensation [None or Error] ");
                answer(0);
                return;
            }
            if (*amount == 0) {
                Engine::Log::Info("GemController Compensation [None] 0");
                answer(0);
                return;
            }
            Engine::Log::Info("GemController Compensation [Exist] " + std::to_string(*amount));
            // The amount travels to the delete callback in the capture, since that reply is
            // checked for errors but not read for a value.
            Core::Restful::Instance()->POST(
                remove, fields, [onDeleted, amount = *amount](const Engine::HttpRequest& deleted) { onDeleted(amount, deleted); },
                ServerConfig::MaxReplyBytes);
        },
        ServerConfig::MaxReplyBytes);
}

}  // namespace Client::Framework::Servers
