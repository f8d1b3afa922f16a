/*
 * Checks the guarded prefs against the raw store beneath them. A guarded write leaves three
 * entries: the value, a check text under "_encryption_check" and a salt index under "_used_key". A
 * read recomputes the check and gives the default when it does not match. The tests write through
 * one side and look or tamper through the other, so they fix both the behaviour and the stored
 * form. Lists, dictionaries and objects are JSON text on top of the string entries, and the last
 * test uses a file to see when writes are committed.
 */
#include "Client/Framework/Core/PlayerPrefsEx.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <set>

#include <fmt/format.h>

#include "Client/Framework/Core/PlayerPrefsExFormat.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "tests/support/temp_dir.h"

namespace {

using Client::Framework::Core::PlayerPrefsEx;
namespace Format = Client::Framework::Core::PlayerPrefsExFormat;

// Members out of alphabetical order, to show that JSON keeps declaration order.
struct Record {
    std::string name;
    int id = 0;
    float rate = 0;
    // The order of this list is the order of the members in the JSON, which the tests below
    // compare as exact text.
    KG_FIELDS(name, id, rate)
    bool operator==(const Record&) const = default;
};

// Counts warnings only, because setting and reading lists also writes ordinary log lines with
// their JSON.
int Warnings(const Engine::LogCapture& cap) {
    int n = 0;
    for (const auto& line : cap.Lines()) n += line.level == Engine::LogLevel::Warning ? 1 : 0;
    return n;
}

// An independent digest through OpenSSL, so the expected value does not come from the code under
// test. The 16 bytes become 32 lower-case hex digits.
std::string Md5Hex(const std::string& input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(input.data(), input.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

class PlayerPrefsExTest : public ::testing::Test {
protected:
    // A fresh memory store for every test.
    Engine::PrefStore& store = (Engine::Prefs::UseMemory(), Engine::Prefs::Store());

    // The check value the stored format requires for what was just written.
    std::string ExpectedCheck(const std::string& key, const char* kind, const std::string& text) {
        // The salt index is drawn anew at each write, so it is read back from the store. The
        // method therefore has to be called after the write and before the next one to that key.
        const int salt = store.GetInt(key + "_used_key");
        EXPECT_TRUE(salt >= 0 && salt < 5) << salt;
        // The check above does not end the test, so the clamp keeps a bad index inside the table.
        // For the int 7 under "K" the digest input is K_int_, the constant, the salt and 7, joined
        // by underscores.
        return Md5Hex(fmt::format("{}_{}_{}_{}_{}", key, kind, Format::kIntegrityConstant,
                                  Format::kSalts[static_cast<std::size_t>(std::clamp(salt, 0, 4))], text));
    }
};

TEST_F(PlayerPrefsExTest, ValuesRoundTripAndAbsentKeysGiveDefaults) {
    PlayerPrefsEx::SetInt("A", 7, false);
    PlayerPrefsEx::SetFloat("F", 0.1234f, false);
    PlayerPrefsEx::SetString("S", "かな\n\"x\"", false);
    // 2^53 + 1 is the first whole number that a double cannot hold, so a long passed through one
    // would come back changed.
    PlayerPrefsEx::SetLong("L", (std::int64_t{1} << 53) + 1, false);
    PlayerPrefsEx::SetLong("Min", INT64_MIN, false);
    EXPECT_EQ(PlayerPrefsEx::GetInt("A", -1), 7);
    // Compared bit by bit: the stored float is the full value, though its check text covers
    // thousandths only.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefsEx::GetFloat("F")), std::bit_cast<std::uint32_t>(0.1234f));
    EXPECT_EQ(PlayerPrefsEx::GetString("S"), "かな\n\"x\"");
    EXPECT_EQ(PlayerPrefsEx::GetLong("L"), (std::int64_t{1} << 53) + 1);
    EXPECT_EQ(PlayerPrefsEx::GetLong("Min"), INT64_MIN);
    EXPECT_EQ(store.GetString("L"), "9007199254740993");  // decimal text in a string entry

    EXPECT_EQ(PlayerPrefsEx::GetInt("none", -3), -3);
    EXPECT_EQ(PlayerPrefsEx::GetFloat("none"), 0.0f);
    EXPECT_EQ(PlayerPrefsEx::GetString("none"), "");
    EXPECT_EQ(PlayerPrefsEx::GetLong("none"), 0);
    EXPECT_FALSE(PlayerPrefsEx::HasKey("none"));
}

// The stored form: the value in its native kind, the salt index, and the MD5
// of key, kind word, constant, salt and value text joined by "_".
TEST_F(PlayerPrefsExTest, CheckEntryHoldsMd5OfTheCheckInput) {
    struct Case {
        const char* kind;
        std::function<void()> write;
        std::string text;
    };
    const float nan = std::bit_cast<float>(0x7fc00001u);
    // A float enters the check as its thousandths, rounded down: 0.1234 gives 123 and -0.0001
    // gives -1, not 0. The product is taken in single precision, where 0.7f gives 700; in double
    // it would fall just short and give 699. Seven significant digits are kept, so 12345.678
    // becomes 1.234568E+07, and 3e38 overflows to Infinity.
    const Case cases[] = {
        {"int", [] { PlayerPrefsEx::SetInt("K", 7, false); }, "7"},
        {"int", [] { PlayerPrefsEx::SetInt("K", INT_MIN, false); }, "-2147483648"},
        {"string", [] { PlayerPrefsEx::SetString("K", "かな", false); }, "かな"},
        {"string", [] { PlayerPrefsEx::SetString("K", "", false); }, ""},
        {"float", [] { PlayerPrefsEx::SetFloat("K", 0.7f, false); }, "700"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", 0.5f, false); }, "500"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", -0.25f, false); }, "-250"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", 0.1234f, false); }, "123"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", 0.0004f, false); }, "0"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", -0.0f, false); }, "0"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", -0.0001f, false); }, "-1"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", 9999.999f, false); }, "9999999"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", 20000.0f, false); }, "2E+07"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", 12345.678f, false); }, "1.234568E+07"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", -12345.678f, false); }, "-1.234568E+07"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", 3e38f, false); }, "Infinity"},
        {"float", [] { PlayerPrefsEx::SetFloat("K", -INFINITY, false); }, "-Infinity"},
        {"float", [nan] { PlayerPrefsEx::SetFloat("K", nan, false); }, "NaN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.text);
        c.write();
        // All cases write the same key, so each write also has to replace the check entry of the
        // one before.
        EXPECT_EQ(store.GetString("K_encryption_check"), ExpectedCheck("K", c.kind, c.text));
    }
    // The last case left its NaN under "K". Bits are compared because a NaN is not equal to
    // itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefsEx::GetFloat("K")), 0x7fc00001u);  // bits kept
}

// The writes must not use up numbers of the shared generator, or saving a value would change the
// game's random sequence.
TEST_F(PlayerPrefsExTest, SaltIndexIsDrawnPerWriteFromAPrivateGenerator) {
    Engine::Random::InitState(99);
    // Takes the first number after seed 99. The seed is then set again, so the same number must
    // come after the 200 writes if none of them drew from it.
    const int expectedNext = Engine::Random::Range(0, 1000000);
    Engine::Random::InitState(99);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        PlayerPrefsEx::SetInt("A", i, false);
        seen.insert(store.GetInt("A_used_key"));
        ASSERT_EQ(PlayerPrefsEx::GetInt("A", -1), i);
    }
    // With 200 draws from five values, the chance of missing one is about 2 in 10^19.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Engine::Random::Range(0, 1000000), expectedNext);  // the shared sequence did not move
}

// Entries changed behind the guard's back read as the default, stay as they
// are, and a later set makes the key whole again.
TEST_F(PlayerPrefsExTest, TamperedEntriesReadAsDefault) {
    struct Case {
        const char* name;
        std::function<void(Engine::PrefStore&)> tamper;
        std::function<void()> expect;
    };
    // Any mismatch between value, check, salt index and kind gives the default. Indices outside 0
    // to 4 are refused rather than wrapped. The float cases show how fine the check is: 0.5001
    // still gives the text 500 of the original 0.5 and passes, while 0.501 gives 501 and fails.
    const Case cases[] = {
        {"value edited alone", [](auto& s) { s.SetInt("A", 8); },
         [] { EXPECT_EQ(PlayerPrefsEx::GetInt("A", 5), 5); }},
        {"check entry removed", [](auto& s) { s.DeleteKey("A_encryption_check"); },
         [] {
             // HasKey looks at the presence of the value alone, so a key can exist and still read
             // as the default.
             EXPECT_TRUE(PlayerPrefsEx::HasKey("A"));
             EXPECT_EQ(PlayerPrefsEx::GetInt("A", -1), -1);
         }},
        {"check entry in capitals",
         [](auto& s) {
             // The check is compared as exact text: the same digest in capital letters does not
             // pass.
             std::string check = s.GetString("A_encryption_check");
             for (auto& ch : check) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
             s.SetString("A_encryption_check", check);
         },
         [] { EXPECT_EQ(PlayerPrefsEx::GetInt("A", -1), -1); }},
        {"salt index 5", [](auto& s) { s.SetInt("A_used_key", 5); },
         [] { EXPECT_EQ(PlayerPrefsEx::GetInt("A", -1), -1); }},
        {"salt index -1", [](auto& s) { s.SetInt("A_used_key", -1); },
         [] { EXPECT_EQ(PlayerPrefsEx::GetInt("A", -1), -1); }},
        {"another valid salt index", [](auto& s) { s.SetInt("A_used_key", (s.GetInt("A_used_key") + 1) % 5); },
         [] { EXPECT_EQ(PlayerPrefsEx::GetInt("A", -1), -1); }},
        {"int read as other kinds", [](auto&) {},
         [] {
             // The kind word is part of the digest input, so an entry passes only for the kind it
             // was written as.
             EXPECT_EQ(PlayerPrefsEx::GetString("A"), "");
             EXPECT_EQ(PlayerPrefsEx::GetFloat("A"), 0.0f);
             EXPECT_EQ(PlayerPrefsEx::GetLong("A"), 0);
         }},
        {"float edited below a thousandth still passes", [](auto& s) { s.SetFloat("F", 0.5001f); },
         [] { EXPECT_EQ(PlayerPrefsEx::GetFloat("F"), 0.5001f); }},
        {"float edited by a thousandth", [](auto& s) { s.SetFloat("F", 0.501f); },
         [] { EXPECT_EQ(PlayerPrefsEx::GetFloat("F"), 0.0f); }},
        {"text edited", [](auto& s) { s.SetString("S", "7!"); },
         [] { EXPECT_EQ(PlayerPrefsEx::GetString("S"), ""); }},
        {"text read as int", [](auto&) {},
         [] { EXPECT_EQ(PlayerPrefsEx::GetInt("S", -1), -1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before has tampered with, so that each case starts from three whole
        // entries.
        store.DeleteAll();
        PlayerPrefsEx::SetInt("A", 7, false);
        PlayerPrefsEx::SetFloat("F", 0.5f, false);
        PlayerPrefsEx::SetString("S", "7", false);
        c.tamper(store);
        // Empty in the case that removes the check entry; the comparison below then shows that a
        // read does not put it back.
        const std::string checkBefore = store.GetString("A_encryption_check");
        // Opened after the writes, so it covers the reads alone. A failed check is silent.
        Engine::LogCapture cap;
        c.expect();
        EXPECT_TRUE(cap.Lines().empty());
        EXPECT_EQ(store.GetString("A_encryption_check"), checkBefore);  // nothing rewritten by a read
        // A write does not look at the old state: it makes value, check and salt index anew.
        PlayerPrefsEx::SetInt("A", 9, false);
        EXPECT_EQ(PlayerPrefsEx::GetInt("A", -1), 9);
    }
}

// Adding is a checked read with default 0 followed by a guarded write, so the result always
// carries a new check.
TEST_F(PlayerPrefsExTest, AddIntAddsToTheCheckedValueAndWraps) {
    PlayerPrefsEx::AddInt("P", 5, false);
    EXPECT_EQ(PlayerPrefsEx::GetInt("P", -1), 5);  // absent: the added value itself
    PlayerPrefsEx::AddInt("P", -8, false);
    EXPECT_EQ(PlayerPrefsEx::GetInt("P", -1), -3);
    // Written past the guard, so the check still belongs to -3. The 1000 is dropped and the sum is
    // 0 + 2, not 1002.
    store.SetInt("P", 1000);  // tampered: counts as 0
    PlayerPrefsEx::AddInt("P", 2, false);
    EXPECT_EQ(PlayerPrefsEx::GetInt("P", -1), 2);
    PlayerPrefsEx::SetInt("P", INT_MAX, false);
    PlayerPrefsEx::AddInt("P", 1, false);
    // The sum wraps modulo 2^32: INT_MAX + 1 is INT_MIN, and INT_MIN + INT_MIN below is 0.
    EXPECT_EQ(PlayerPrefsEx::GetInt("P", 0), INT_MIN);
    PlayerPrefsEx::AddInt("P", INT_MIN, false);
    EXPECT_EQ(PlayerPrefsEx::GetInt("P", -1), 0);
}

TEST_F(PlayerPrefsExTest, DeleteKeyRemovesCompanionsAndDeleteAllEverything) {
    PlayerPrefsEx::SetInt("A", 1, false);
    PlayerPrefsEx::SetString("B", "b", false);
    store.SetInt("raw", 3);  // a key written without the guard
    PlayerPrefsEx::DeleteKey("A");
    // All three entries have to go; a leftover companion would stay in the store under a key that
    // no longer exists.
    for (const char* key : {"A", "A_encryption_check", "A_used_key"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefsEx::GetString("B"), "b");
    PlayerPrefsEx::DeleteAll();
    EXPECT_FALSE(store.HasKey("B_used_key"));
    // DeleteAll clears the whole store, including keys that the guard did not write.
    EXPECT_FALSE(store.HasKey("raw"));
    EXPECT_EQ(PlayerPrefsEx::GetString("B"), "");
}

TEST_F(PlayerPrefsExTest, GetLongOfTextThatIsNoIntegerIsZero) {
    // Written with SetString, so the check passes and only the parsing can fail. The third text
    // has 20 digits and exceeds 64 bits; the last is refused for its leading space.
    for (const char* text : {"12abc", "", "99999999999999999999", " 1"}) {
        PlayerPrefsEx::SetString("L", text, false);
        Engine::LogCapture cap;
        EXPECT_EQ(PlayerPrefsEx::GetLong("L"), 0) << text;
        // Empty text gives 0 without a log line; the other texts give one line each.
        EXPECT_EQ(cap.Count("holds no 64-bit integer"), *text ? 1 : 0) << text;
    }
}

// ---------------------------------------------------------------------------
// Lists, dictionaries, objects

TEST_F(PlayerPrefsExTest, ListsRoundTripAsWrappedJson) {
    const std::vector<Record> records = {{"かな", 1, 0.5f}, {"", 2, -1.0f}};
    Engine::LogCapture cap;
    PlayerPrefsEx::SetList("L", records, false);
    // The exact text matters: members in declaration order, no spaces, and a whole float still
    // written with its decimal, as -1.0.
    const std::string json = R"([{"name":"かな","id":1,"rate":0.5},{"name":"","id":2,"rate":-1.0}])";
    EXPECT_TRUE(cap.Contains("SaveList:" + json));
    EXPECT_EQ(PlayerPrefsEx::Deserialize(store.GetString("L")), json);
    EXPECT_EQ(PlayerPrefsEx::GetList<Record>("L"), records);
    EXPECT_TRUE(cap.Contains("List:" + json));

    PlayerPrefsEx::SetList("Empty", std::vector<int>{}, false);
    // An empty list is stored as a wrapped "[]", so the key exists afterwards, unlike that of a
    // list never saved.
    EXPECT_EQ(store.GetString("Empty"), PlayerPrefsEx::Serialize("[]"));
    EXPECT_TRUE(PlayerPrefsEx::GetList<int>("Empty").empty());
    EXPECT_TRUE(PlayerPrefsEx::HasKey("Empty"));
}

// Reading must not create the entry: neither the value nor its companions may appear.
TEST_F(PlayerPrefsExTest, GetListOfAbsentKeyWritesNothing) {
    EXPECT_TRUE(PlayerPrefsEx::GetList<Record>("L").empty());
    EXPECT_TRUE((PlayerPrefsEx::GetDict<std::string, int>("D").empty()));
    for (const char* key : {"L", "L_encryption_check", "L_used_key", "D"}) EXPECT_FALSE(store.HasKey(key)) << key;
}

// A present entry that yields no list: empty, with a log line only when the
// text did unwrap but was not a JSON list.
TEST_F(PlayerPrefsExTest, BadListEntriesGiveEmptyLists) {
    struct Case {
        const char* name;
        std::function<void()> write;
        bool logged;
    };
    // The silent cases stop before there is any JSON to parse: the check fails, the text is empty,
    // or it does not unwrap. The logged ones unwrap and then fail as a list of ints.
    const Case cases[] = {
        {"failing check", [] { PlayerPrefsEx::SetList("L", std::vector<int>{1}, false);
                               // Replaces the value past the guard with a well-formed list, so
                               // nothing but the check can reject it.
                               Engine::Prefs::Store().SetString("L", PlayerPrefsEx::Serialize("[2]")); }, false},
        {"empty text", [] { PlayerPrefsEx::SetString("L", "", false); }, false},
        {"bad Base64", [] { PlayerPrefsEx::SetString("L", "not*base64", false); }, false},
        {"plain JSON, not wrapped", [] { PlayerPrefsEx::SetString("L", "[1,2]", false); }, false},
        {"unwraps to broken JSON", [] { PlayerPrefsEx::SetString("L", PlayerPrefsEx::Serialize("[1,"), false); }, true},
        {"unwraps to an object", [] { PlayerPrefsEx::SetString("L", PlayerPrefsEx::Serialize(R"({"a":1})"), false); }, true},
        {"elements of another type", [] { PlayerPrefsEx::SetString("L", PlayerPrefsEx::Serialize(R"(["x"])"), false); }, true},
        {"stored as int", [] { PlayerPrefsEx::SetInt("L", 3, false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        c.write();
        Engine::LogCapture cap;
        EXPECT_TRUE(PlayerPrefsEx::GetList<int>("L").empty());
        EXPECT_EQ(Warnings(cap), c.logged ? 1 : 0);
    }
}

TEST_F(PlayerPrefsExTest, DictionariesAreJsonObjectsKeyedByText) {
    // Keys 2 and 10 show the order: the JSON follows the map's numeric order, where sorting as
    // text would put "10" first.
    const std::map<int, Record> byId = {{2, {"b", 2, 0}}, {10, {"j", 10, 1}}};
    PlayerPrefsEx::SetDict("D", byId, false);
    EXPECT_EQ(PlayerPrefsEx::Deserialize(store.GetString("D")),
              R"({"2":{"name":"b","id":2,"rate":0.0},"10":{"name":"j","id":10,"rate":1.0}})");
    EXPECT_EQ((PlayerPrefsEx::GetDict<int, Record>("D")), byId);

    const std::map<std::string, int> byName = {{"coins", 3}, {"かな", -1}};
    PlayerPrefsEx::SetDict("N", byName, false);
    EXPECT_EQ((PlayerPrefsEx::GetDict<std::string, int>("N")), byName);

    // One bad key spoils the whole dictionary: "x" is no number and 99999999999 does not fit an
    // int. The last text is an array, not an object. Each gives an empty map and one warning.
    for (const char* json : {R"({"x":1})", R"({"99999999999":1})", "[1,2]"}) {
        PlayerPrefsEx::SetString("D", PlayerPrefsEx::Serialize(json), false);
        Engine::LogCapture cap;
        EXPECT_TRUE((PlayerPrefsEx::GetDict<int, int>("D").empty())) << json;
        EXPECT_EQ(Warnings(cap), 1) << json;
    }
}

TEST_F(PlayerPrefsExTest, ObjectsArePlainJsonText) {
    PlayerPrefsEx::SetObject("O", Record{"x", 7, 0.25f}, false);
    // Stored as it is, without the wrapping that lists and dictionaries get.
    EXPECT_EQ(store.GetString("O"), R"({"name":"x","id":7,"rate":0.25})");
    EXPECT_EQ(PlayerPrefsEx::GetObject<Record>("O"), (Record{"x", 7, 0.25f}));
    EXPECT_EQ(PlayerPrefsEx::GetObject<Record>("none"), Record{});

    // The guard accepts this text, since it was written through it; it is the JSON parsing that
    // fails and gives a default record.
    PlayerPrefsEx::SetString("O", "{broken", false);
    Engine::LogCapture cap;
    EXPECT_EQ(PlayerPrefsEx::GetObject<Record>("O"), Record{});
    EXPECT_EQ(Warnings(cap), 1);
}

// ---------------------------------------------------------------------------
// The save flag on a file store: what another reader of the file sees.

TEST(PlayerPrefsExFile, SaveFlagAndSaveFlush) {
    Testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    ASSERT_TRUE(Engine::Prefs::UseFile(file));
    // Opens the file anew at each call, so it sees what has been committed and not the writes
    // still pending in the store in use.
    auto committed = [&](const std::string& key) { return Engine::OpenPrefFile(file)->HasKey(key); };
    PlayerPrefsEx::SetInt("later", 1, false);
    EXPECT_FALSE(committed("later"));
    PlayerPrefsEx::SetInt("now", 2, true);
    EXPECT_TRUE(committed("now"));
    EXPECT_TRUE(committed("later"));  // the flush takes every write before it
    PlayerPrefsEx::SetString("s", "x", false);
    PlayerPrefsEx::Save();
    // Looks at a companion entry, to show that Save commits these along with the value.
    EXPECT_TRUE(committed("s_used_key"));
    // Leaves the file store before dir goes out of scope, so the global store does not stay on a
    // file in a folder of this test's own.
    Engine::Prefs::UseMemory();
}

}  // namespace
