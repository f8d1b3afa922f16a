// Preference records through PlayerPrefsEx on a SQLite store: the input as a
// stored object, as the wrapped text of a list and of a dictionary, as a
// wrapped string itself, and as a stored 64-bit number.
#include <map>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "engine/prefs/prefs.h"
#include "fuzz/fuzz_support.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;

struct Inner {
    std::vector<int> ids;
    std::string note;
    KG_FIELDS(ids, note)
};

struct Record {
    int count = -1;
    std::int64_t big = -1;
    float rate = -1;
    double exact = -1;
    bool flag = false;
    std::string name;
    std::vector<std::string> tags;
    Inner inner;
    std::map<std::string, int> counts;
    KG_FIELDS(count, big, rate, exact, flag, name, tags, inner, counts)
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    if (!Engine::Prefs::UseFile(FuzzSupport::Scratch() / "prefs.sqlite3")) FuzzSupport::Broken("no store");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(FuzzSupport::Text(data, size));
    PlayerPrefsEx::SetString("Object", text, false);
    if (PlayerPrefsEx::GetString("Object") != text) FuzzSupport::Broken("a stored string reads back otherwise");
    (void)PlayerPrefsEx::GetObject<Record>("Object");

    const std::string wrapped = PlayerPrefsEx::Serialize(text);
    if (!wrapped.empty() && PlayerPrefsEx::Deserialize(wrapped) != text) FuzzSupport::Broken("a wrapped string unwraps otherwise");
    PlayerPrefsEx::SetString("List", wrapped, false);
    (void)PlayerPrefsEx::GetList<Record>("List");
    (void)PlayerPrefsEx::GetList<int>("List");
    (void)PlayerPrefsEx::GetList<std::string>("List");
    (void)PlayerPrefsEx::GetDict<std::string, int>("List");
    (void)PlayerPrefsEx::GetDict<int, Record>("List");

    // The input itself as a wrapped string, and as GetLong's text.
    (void)PlayerPrefsEx::Deserialize(text);
    PlayerPrefsEx::SetString("Long", text, false);
    (void)PlayerPrefsEx::GetLong("Long");
    return 0;
}
