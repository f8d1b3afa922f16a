#pragma once
// A framework table of Japanese and English texts (nothing reads it).

#include "Client/Framework/Dao/MasterBase.h"

namespace Client::Framework::Dao::Master {

class TextModel : public Model::ModelBase {
public:
    std::string jp;
    std::string en;
    KG_MODEL(TextModel, jp, en)
};

class TextMaster : public MasterBase<TextModel> {
    KG_MASTER(TextMaster, "Client.Framework.Dao.Master.TextMaster")
};

}  // namespace Client::Framework::Dao::Master
