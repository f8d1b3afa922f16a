// The master-file converter: the input as either tab-separated file. What it
// writes must be a JSON array with one record per line.
#include "Client/Game/Word/MasterFileConverter.h"
#include "engine/core/json.h"
#include "fuzz/fuzz_support.h"

using Client::Game::Word::MasterFileConverter;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view csv = FuzzSupport::Text(data, size);
    for (const auto& json : {MasterFileConverter::WordMasterJson(csv), MasterFileConverter::StageIndexMasterJson(csv)}) {
        if (json && !Engine::Json::Parse(*json).is_array()) FuzzSupport::Broken("the converter wrote text that is not a JSON array");
    }
    return 0;
}
