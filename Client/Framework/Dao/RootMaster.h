#pragma once
// The root master: every master with its data version, in sync and load order.

#include "Client/Framework/Dao/MasterBase.h"

namespace Client::Framework::Dao::Master {

class RootMasterModel : public Model::ModelBase {
public:
    std::string masterName;
    int version = 0;
    KG_MODEL(RootMasterModel, masterName, version)
};

class RootMaster : public MasterBase<RootMasterModel> {
    KG_MASTER(RootMaster, "Client.Framework.Dao.Master.RootMaster")
};

}  // namespace Client::Framework::Dao::Master
