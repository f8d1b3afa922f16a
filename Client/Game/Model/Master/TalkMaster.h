#pragma once
// Talk lines by situation.

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/RecordLists.h"

namespace Client::Game::Model::Master {

class TalkModel : public Client::Framework::Dao::Model::ModelBase {
public:
    std::string state;   // the situation
    int sub_state = 0;
    int lot = 0;
    std::string talk;
    KG_MODEL(TalkModel, state, sub_state, lot, talk)
};

class TalkMaster : public Client::Framework::Dao::Master::MasterBase<TalkModel> {
    KG_MASTER(TalkMaster, "Client.Game.Model.Master.TalkMaster")

public:
    std::vector<TalkModel*>& allList() { return list_.Of(*this); }
    // A new list of the records of exactly this state and sub_state (-1: any
    // sub_state), in table order.
    std::vector<TalkModel*> Where(const std::string& state, int sub_state) {
        std::vector<TalkModel*> out;
        for (auto* r : allList())
            if (r && r->state == state && (sub_state == -1 || r->sub_state == sub_state)) out.push_back(r);
        return out;
    }

private:
    RecordList<TalkModel> list_;
};

}  // namespace Client::Game::Model::Master
