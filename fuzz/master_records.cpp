// Master records: the input as a master text, built into every registered
// table class and into a record class with a field of every kind.
#include "Client/Framework/Dao/Heap.h"
#include "Client/Game/Model/Master/ContentMasters.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "engine/core/json.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace Client::Framework::Dao;

// Mixes integer, floating-point, bool and string fields, so one input row exercises each of these
// conversions.
class EveryKindModel : public Model::ModelBase {
public:
    int count = 0;
    std::int64_t big = 0;
    float rate = 0;
    double exact = 0;
    bool flag = false;
    std::string name;
    KG_MODEL(EveryKindModel, count, big, rate, exact, flag, name)
};

class EveryKindMaster : public Master::MasterBase<EveryKindModel> {
    KG_MASTER(EveryKindMaster, "Fuzz.EveryKindMaster")
};

// Filled once at start and reused for each input, so the registry is not searched again on every
// run.
std::vector<MasterRegistry::Factory> factories;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    MasterRegistry::RegisterFrameworkMasters();
    Client::Game::Model::Master::RegisterGameMasters();
    Client::Game::Model::Master::RegisterContentMasters();
    // Runs after the three Register calls, since a table registered later would be missing from
    // factories.
    for (const auto& name : MasterRegistry::Names()) factories.push_back(MasterRegistry::Find(name));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json list = Engine::Json::Parse(FuzzSupport::Text(data, size));
    // Only unparsable text stops here; valid JSON that is not an array, such as a lone number,
    // still reaches the table constructors.
    if (list.is_discarded()) return 0;
    for (const auto factory : factories) (void)factory(list)->Count();
    const EveryKindMaster table(list);
    for (auto* record : table.GetAllRecord()) {
        (void)record->ToDict().dump();
        const auto copy = record->Clone();
        // Compares keys only: a Clone() that lost another field would go unnoticed here.
        if (copy->DictionaryKey() != record->DictionaryKey()) FuzzSupport::Broken("a copy has another key");
    }
    return 0;
}
