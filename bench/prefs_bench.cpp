// The cost of the guard: each guarded operation beside the same operation on
// the bare engine store, both on a SQLite file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "engine/prefs/prefs.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;

// The defaults make it default constructible, which get<std::vector<Record>> needs.
struct Record {
    int id = 0;
    std::string name;
    int count = 0;
    KG_FIELDS(id, name, count)
};

// A fresh store file in a temporary folder for one benchmark.
class FileStore {
public:
    FileStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kanagrid-bench-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's in place, so it needs a writable buffer.
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        if (!Engine::Prefs::UseFile(dir_ / "prefs.sqlite3")) std::abort();
    }
    ~FileStore() {
        // The switch to memory comes first, so the file store is no longer the current one when
        // its folder is deleted.
        Engine::Prefs::UseMemory();
        std::filesystem::remove_all(dir_);
    }
    // This is the store current for the whole program, not a member, so two FileStores alive at
    // once would share the later one's file.
    Engine::PrefStore& Store() { return Engine::Prefs::Store(); }

private:
    std::filesystem::path dir_;
};

std::vector<Record> HundredRecords() {
    std::vector<Record> list;
    // Record 2, for example, is {2, "item2", 6}.
    for (int i = 0; i < 100; ++i) list.push_back({i, "item" + std::to_string(i), i * 3});
    return list;
}

void SetIntFlushed_Guarded(benchmark::State& state) {
    FileStore file;
    int value = 0;
    // The value rises on every pass, so no write repeats the one before; the final true stands
    // against the Flush call in the bare twin.
    for (auto _ : state) PlayerPrefsEx::SetInt("Coins", ++value, true);
}

void SetIntFlushed_Bare(benchmark::State& state) {
    FileStore file;
    int value = 0;
    for (auto _ : state) {
        file.Store().SetInt("Coins", ++value);
        file.Store().Flush();
    }
}

void GetInt_Guarded(benchmark::State& state) {
    FileStore file;
    // Stored before the loop, so only the reads are timed.
    PlayerPrefsEx::SetInt("Coins", 1234, true);
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefsEx::GetInt("Coins", 0));
}

void GetInt_Bare(benchmark::State& state) {
    FileStore file;
    file.Store().SetInt("Coins", 1234);
    file.Store().Flush();
    for (auto _ : state) benchmark::DoNotOptimize(file.Store().GetInt("Coins"));
}

// Guarded: check, unwrap, parse. Bare: the same JSON kept as plain text.
void GetList100_Guarded(benchmark::State& state) {
    FileStore file;
    PlayerPrefsEx::SetList("Items", HundredRecords(), true);
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefsEx::GetList<Record>("Items"));
}

void GetList100_Bare(benchmark::State& state) {
    FileStore file;
    file.Store().SetString("Items", nlohmann::ordered_json(HundredRecords()).dump());
    file.Store().Flush();
    // Each pass fetches the text, parses it and converts it to records, so the time covers more
    // than the store lookup.
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(file.Store().GetString("Items")).get<std::vector<Record>>());
}

}  // namespace

BENCHMARK(SetIntFlushed_Guarded);
BENCHMARK(SetIntFlushed_Bare);
BENCHMARK(GetInt_Guarded);
BENCHMARK(GetInt_Bare);
BENCHMARK(GetList100_Guarded);
BENCHMARK(GetList100_Bare);
