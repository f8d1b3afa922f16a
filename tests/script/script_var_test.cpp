// Script variables: the number reader, substitution, the two parsers, saved
// values and the names variables may take.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Scripts/ScriptNumber.h"
#include "Client/Framework/Scripts/ScriptVar.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"

namespace ScriptVarTest {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Scripts::ScriptNumber;
using Client::Framework::Scripts::ScriptVar;
using Client::Game::Model::Master::ScriptVarMaster;

// Builds the master from a JSON array of records; malformed JSON throws here, before any check
// runs.
ScriptVarMaster Declarations(const char* json) { return ScriptVarMaster(nlohmann::json::parse(json)); }

class Variables : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved values go to memory, so the names used below neither read nor change prefs on
        // disk.
        Engine::Prefs::UseMemory();
        vars = ScriptVar::Instance();
    }
    // The issue's table: n = 3, a = "x", f = 1.5, m = -4.
    void Standard() {
        // Writes the maps directly and replaces them whole, so nothing is saved as SetInt would
        // do. The holder text contains a reference itself, to show whether substituted text is
        // scanned again.
        vars->varInts = {{"n", 3}, {"m", -4}};
        vars->varStrings = {{"a", "x"}, {"holder", "$n$"}};
        vars->varFloats = {{"f", 1.5f}};
    }

    Engine::Testing::Harness h;
    Engine::LogCapture log;
    ScriptVar* vars = nullptr;
};

TEST(ScriptNumbers, TheWholeTrimmedTextIsOneNumber) {
    struct Case {
        const char* text;
        bool isInt;
        bool isReal;
    };
    // ParseInt takes only whole numbers that fit an int, so 2.9 and 2147483648, one above INT_MAX,
    // are reals only. Hex, inf and nan are refused although the C library's strtod would read
    // them, and so are digit separators and trailing letters.
    const Case cases[] = {
        {"7", true, true},     {" 7 ", true, true},  {"-2", true, true},    {"+2", true, true},
        {"2.9", false, true},  {".5", false, true},  {"5.", false, true},   {"1e10", false, true},
        {"-2.5E-3", false, true},
        {"", false, false},    {" ", false, false},  {".", false, false},   {"-", false, false},
        {"abc", false, false}, {"7x", false, false}, {"1 000", false, false}, {"1,000", false, false},
        {"0x10", false, false}, {"inf", false, false}, {"-infinity", false, false}, {"nan", false, false},
        {"1e", false, false},  {"e5", false, false}, {"--1", false, false}, {"2147483648", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ScriptNumber::ParseInt(c.text).has_value(), c.isInt);
        EXPECT_EQ(ScriptNumber::ParseDouble(c.text).has_value(), c.isReal);
    }
    // 1e39 is above the largest float, about 3.4e38, but well within a double; 1e400 is above the
    // largest double, about 1.8e308. Out of range means no value, not infinity.
    EXPECT_FALSE(ScriptNumber::ParseFloat("1e39"));   // finite only within its type
    EXPECT_TRUE(ScriptNumber::ParseDouble("1e39"));
    EXPECT_FALSE(ScriptNumber::ParseDouble("1e400"));
}

TEST_F(Variables, ReplaceStringSubstitutesOncePerReference) {
    Standard();
    // A reference is a name between two dollar signs. An unknown name, an empty one and a float
    // variable all become empty text, while a dollar sign without a partner stays as it is. The
    // holder case gives the text $n$ and not 3, so inserted text is not scanned again and a
    // variable naming itself cannot loop.
    const std::pair<const char*, const char*> cases[] = {
        {"Stage $n$ clear", "Stage 3 clear"}, {"$a$b", "xb"}, {"$a$", "x"},     {"plain", "plain"},
        {"$f$", ""},                          {"$$", ""},     {"a$b", "a$b"},   {"$n$$n$", "33"},
        {"$m$", "-4"},                        {"$unknown$!", "!"}, {"$holder$", "$n$"}, {"$n$ and $a", "3 and $a"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(vars->ReplaceString(text), expected) << text;
}

TEST_F(Variables, IntParseAndFloatParseFallBackThroughTheForms) {
    Standard();
    // A real number is cut toward zero, so -2.9 gives -2, and one too large is held at INT_MAX or
    // INT_MIN. 1e39 still counts here because it is finite as a double. Text that is no number
    // gives 0.
    const std::pair<const char*, int> ints[] = {
        {"2.9", 2}, {"-2.9", -2}, {"", 0},       {"abc", 0},         {"$n$", 3},    {" 7 ", 7},
        {"1e10", INT_MAX},        {"-1e10", INT_MIN}, {"1e39", INT_MAX}, {"nan", 0}, {"inf", 0}, {"0x10", 0},
    };
    for (const auto& [text, expected] : ints) EXPECT_EQ(vars->IntParse(text), expected) << text;

    // Changed from 3 to 4 so that the float reader has to use the current value of the variable.
    vars->varInts["n"] = 4;
    // Unlike the int reader, this one gives 0 for 1e39, which does not fit a float, and does not
    // clamp it. $f$ is 0 as well, because a float variable is replaced by empty text.
    const std::pair<const char*, float> floats[] = {
        {"$n$", 4.0f}, {"-0.25", -0.25f}, {"1e39", 0.0f}, {"nan", 0.0f}, {"", 0.0f}, {"$f$", 0.0f}, {"3", 3.0f},
    };
    for (const auto& [text, expected] : floats) EXPECT_EQ(vars->FloatParse(text), expected) << text;
}

TEST_F(Variables, ASubstitutedTextStopsAt64KiBOnACharacterBoundary) {
    // One copy is 30003 bytes, so two make 60006 and the third passes the limit of 65536 on the
    // way.
    vars->varStrings = {{"kana", std::string(30000, 'a') + "あ"}};   // "あ" is three bytes
    const std::string text = vars->ReplaceString("$kana$$kana$$kana$");
    EXPECT_LE(text.size(), ScriptVar::MaxTextBytes);
    // Stepping back out of a three-byte character drops at most two bytes, so a shorter result
    // would mean that more was cut than needed.
    EXPECT_GT(text.size(), ScriptVar::MaxTextBytes - 3);
    // UTF-8 continuation bytes have the form 10xxxxxx. The cut falls among the letters a of the
    // third copy, so the last byte must not be one. This check suits only such input, since a
    // complete あ ends in a continuation byte too.
    EXPECT_NE(static_cast<unsigned char>(text.back()) & 0xC0, 0x80);   // not inside a character
    EXPECT_TRUE(log.Contains("64 KiB"));
}

TEST_F(Variables, SetIntSavesAtOnceAndLoadPrefersTheSavedValue) {
    vars->SetInt("n", 5);
    EXPECT_EQ(PlayerPrefsEx::GetInt("n", -1), 5);
    EXPECT_TRUE(Engine::Prefs::Store().HasKey("n"));

    // Emptying the map stands for a new start of the game: only the prefs still know the 5, and
    // Load must prefer it to the declared default 0.
    vars->varInts.clear();
    auto master = Declarations(R"([{"id": 1, "key": "n", "type": "Int", "value": "0"}])");
    vars->Load(master);
    EXPECT_EQ(vars->GetInt("n"), 5);
}

TEST_F(Variables, LoadReadsEachTypeAndReportsWhatItSkips) {
    // Saved before Load, so the declared default hello must lose to it.
    PlayerPrefsEx::SetString("greeting", "saved", true);
    auto master = Declarations(R"([
        {"id": 1, "key": "count", "type": "Int", "value": "12"},
        {"id": 2, "key": "speed", "type": "Float", "value": "0.5"},
        {"id": 3, "key": "greeting", "type": "String", "value": "hello"},
        {"id": 4, "key": "flag", "type": "Bool", "value": "true"},
        {"id": 5, "key": "broken", "type": "Int", "value": "x"},
        {"id": 6, "key": "Coins", "type": "Int", "value": "999999"},
        {"id": 7, "key": "count", "type": "Int", "value": "99"}
    ])");
    vars->Load(master);
    EXPECT_EQ(vars->GetInt("count"), 12);   // a repeated key takes its first record
    EXPECT_FLOAT_EQ(vars->GetFloat("speed"), 0.5f);
    EXPECT_EQ(vars->GetString("greeting"), "saved");
    // Bool is not a type that Load reads, so the record is skipped with a log line and flag does
    // not become an int.
    EXPECT_FALSE(vars->IsInt("flag"));
    EXPECT_TRUE(log.Contains("type [Bool]"));
    // A bad default does not drop the variable: it is still declared, with the value 0, and the
    // log names it.
    EXPECT_TRUE(vars->IsInt("broken"));
    EXPECT_EQ(vars->GetInt("broken"), 0);
    EXPECT_TRUE(log.Contains("the default of broken is not an int"));
    // Coins is a save key of the game, so a script variable of that name would overwrite the
    // player's coins. The name is refused whatever its record holds.
    EXPECT_FALSE(vars->IsInt("Coins"));
    EXPECT_TRUE(log.Contains("refused the name [Coins]"));

    // AllSave writes only what was admitted.
    vars->AllSave();
    EXPECT_FALSE(Engine::Prefs::Store().HasKey("Coins"));
    EXPECT_EQ(PlayerPrefsEx::GetInt("count", 0), 12);
}

TEST_F(Variables, NamesAreShortPlainAndNoSaveKeyOfTheGame) {
    // The limit is 64 bytes, and only plain ASCII names pass. Coins is refused as a whole name,
    // since CoinsLeft is allowed, while StageScore12 is refused for how it begins and MyStartUp
    // passes because StartUp is not at its start. The endings _encryption_check and _used_key are
    // refused after any name.
    const std::pair<std::string, bool> names[] = {
        {"n", true}, {"stage_2_seen", true}, {std::string(64, 'v'), true},
        {"", false}, {std::string(65, 'v'), false}, {"a-b", false}, {"a b", false}, {"名前", false},
        {"Coins", false}, {"FreeGems", false}, {"StartUp", false}, {"BuiedCubeItem1", false},
        {"StageScore12", false}, {"ForwordStage", false}, {"ScriptEngineReadedLabel_Opening", false},
        {"n_encryption_check", false}, {"n_used_key", false},
        {"CoinsLeft", true}, {"MyStartUp", true},
    };
    for (const auto& [name, allowed] : names) EXPECT_EQ(ScriptVar::IsAllowedName(name), allowed) << name;

    // The setters keep the same rules as Load: a refused name is not saved, and a value that is
    // not a number does not create the variable.
    vars->SetInt("Gems", 1);
    vars->SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(Engine::Prefs::Store().HasKey("Gems"));
    EXPECT_FALSE(vars->IsFloat("speed"));
}

}  // namespace ScriptVarTest
