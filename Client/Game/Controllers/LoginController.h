#pragma once
// The login streak: how many days in a row the game was played.
//
// Login() records today's local date ("yyyy/MM/dd", DateTimeEx::Today) and
// answers true only when the last recorded login was on the calendar day
// before; then "LoginContinueCount" grows by 1. A login after a gap sets the
// count to 0 and answers false; the first login ever and a second login on
// the same day answer false, the latter changing nothing. A stored date that
// does not read as one counts as a broken streak and is written over. Each
// update is one save transaction.

#include "Client/Framework/Core/Singletons.h"

namespace Client::Game::Controllers {

class LoginController : public Framework::Core::GameSingleton<LoginController> {
    ENGINE_COMPONENT(LoginController, "Client.Game.Controllers.LoginController")

public:
    enum class SaveKey { LoginCurrentTime = 0, LoginContinueTime = 1, LoginContinueCount = 2 };

    bool Login();
    int GetLoginContinueCount() const;
};

}  // namespace Client::Game::Controllers
