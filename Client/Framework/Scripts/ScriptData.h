#pragma once
// A plain list of script rows, offered with the engine; the engine itself
// reads its rows from ScriptCommandMaster.

#include <string>
#include <vector>

#include "Client/Framework/Core/Reflect.h"

namespace Client::Framework::Scripts {

struct ScriptData {
    struct Param {
        std::string command;
        std::string arg1;
        std::string arg2;
        std::string arg3;
        std::string arg4;
        std::string arg5;
        std::string arg6;
        std::string text;
        KG_FIELDS(command, arg1, arg2, arg3, arg4, arg5, arg6, text)
    };
    std::vector<Param> list;
    KG_FIELDS(list)
};

}  // namespace Client::Framework::Scripts
