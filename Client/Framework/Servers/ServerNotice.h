#pragma once
// The one-button notice that the server exchanges show (the network error
// of the user id, the request to update), behind a replaceable presenter.
// The platform dialogs install theirs (a submit dialog whose answer, either
// button, runs onAnswered once); until then the notice is only logged and
// never answered. Tests install one that records and answers on command.

#include <functional>
#include <string>

namespace Client::Framework::Servers {

class ServerNotice {
public:
    using Presenter = std::function<void(const std::string& message, std::function<void()> onAnswered)>;

    static void Show(const std::string& message, std::function<void()> onAnswered);
    // Null puts the log-only presenter back.
    static void SetPresenter(Presenter presenter);
};

}  // namespace Client::Framework::Servers
