#pragma once
// The daily login bonus: on the first Check of a local calendar day the next
// day of login-bonus calendar 1 goes into the gift box and the calendar is
// shown.
//
// Check(onComplete): on a day that already had its bonus ("LastLoginBonusDay"
// is today) only onComplete runs. Otherwise the calendar position is
// "LoginBonusIndex" modulo the calendar's rows (the calendar loops; missed
// days do not advance it); every line of that day's product becomes a gift
// (the product's comment, no period), and today and index + 1 are stored, all
// in one save transaction. Then the dialog shows the calendar and onComplete
// runs when it closes. An empty calendar, no row or no product for the
// position: logged, nothing granted or stored, onComplete at once. A dialog
// that is gone: the bonus is granted all the same and onComplete runs on the
// next frame.

#include <functional>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Game::Dialog {
class LoginBonusDialog;
}

namespace Client::Game::Controllers::Items {

class LoginBonusController : public Framework::Core::GameSingleton<LoginBonusController> {
    ENGINE_COMPONENT(LoginBonusController, "Client.Game.Controllers.Items.LoginBonusController")

public:
    using Action = std::function<void()>;
    enum class SaveKey { LastLoginBonusDay = 0, LoginBonusIndex = 1 };
    static constexpr int DefaultLoginBonusId = 1;

    Engine::Ref<Dialog::LoginBonusDialog> dialog;   // the scene's; the controller outlives it
    bool initialized = false;

    void Initialize() override { initialized = true; }
    void Check(Action onComplete);
};

}  // namespace Client::Game::Controllers::Items
