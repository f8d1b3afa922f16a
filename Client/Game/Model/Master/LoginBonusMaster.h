/*
 * Holds the login-bonus rows and two lookups over them: one gathers a whole calendar, the other
 * picks a single day. Both match on bonusId, not on the record's own id.
 */
#pragma once
// The login-bonus calendars: what each day of a calendar grants.

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class LoginBonusModel : public Client::Framework::Dao::Model::ModelBase {
public:
    int bonusId = 0;   // the calendar
    int day = 0;       // from 0
    int productId = 0;
    std::string openAt;
    std::string closeAt;
    KG_MODEL(LoginBonusModel, bonusId, day, productId, openAt, closeAt)
};

class LoginBonusMaster : public Client::Framework::Dao::Master::MasterBase<LoginBonusModel> {
    KG_MASTER(LoginBonusMaster, "Client.Game.Model.Master.LoginBonusMaster")

public:
    std::vector<LoginBonusModel*> GetList(int bonusId) const {
        return FindAll([&](const LoginBonusModel& m) { return m.bonusId == bonusId; });
    }
    // Days count from 0, so the first day of calendar 2 is Get(2, 0). If two rows share calendar
    // and day, the first is taken.
    LoginBonusModel* Get(int bonusId, int day) const {
        return FindFirst([&](const LoginBonusModel& m) { return m.bonusId == bonusId && m.day == day; });
    }
};

}  // namespace Client::Game::Model::Master
