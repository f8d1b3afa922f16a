/*
 * Routes each notice to one process-wide presenter, which starts as the log-only function.
 */
#include "Client/Framework/Servers/ServerNotice.h"

#include "engine/core/log.h"

namespace Client::Framework::Servers {

namespace {

void LogOnly(const std::string& message, const std::function<void()>&) {
    Engine::Log::Warning("No dialog service to show: " + message);
}

ServerNotice::Presenter& Current() {
    // Being a function-local static, the presenter is built on first use, so Show and SetPresenter
    // need no set-up call.
    static ServerNotice::Presenter presenter = &LogOnly;
    return presenter;
}

}  // namespace

void ServerNotice::Show(const std::string& message, std::function<void()> onAnswered) { Current()(message, std::move(onAnswered)); }

void ServerNotice::SetPresenter(Presenter presenter) { Current() = presenter ? std::move(presenter) : Presenter(&LogOnly); }

}  // namespace Client::Framework::Servers
