// The committed prepared puzzles, every file: names, loading, word ids in the
// committed word table, the field's extent, crossings, readings, the
// generator's interference rule and the classified cells.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <string>
#include <vector>

#include "Client/Game/Word/BreadthFirstQuestionCreater.h"
#include "Client/Game/Word/CrossWordConverter.h"
#include "Client/Game/Word/QuestionWordData.h"
#include "Client/Game/Word/Utf16.h"
#include "tests/authoring/authoring_fixture.h"

namespace AuthoringTest {
namespace {

using Client::Game::Model::CrossWordData;
using Client::Game::Word::BreadthFirstQuestionCreater;
using Client::Game::Word::CrossWordConverter;
using Client::Game::Word::QuestionData;
using Client::Game::Word::QuestionWordData;
using Cell = Engine::Vector2Int;

// Checks stored puzzles against the word table they were made from. Problems lays a puzzle's words
// out letter by letter in their stored order, compares each with the word before it and with all
// earlier letters, then matches the stored cells to the result, and returns a list of complaints.
// One test wants that list empty for every committed puzzle; the other damages a good puzzle or
// shifts the table and wants it filled, which shows that the check can fail.
constexpr int kFieldX = CreateQuestionScene::kFieldSizeX;
constexpr int kFieldY = CreateQuestionScene::kFieldSizeY;

using Key = std::pair<int, int>;
// Turns a cell into a pair, whose built-in ordering lets it serve as a key in std::map and
// std::set.
Key KeyOf(Cell c) { return {c.x, c.y}; }

// Word id -> reading, from a word table's JSON.
using Readings = std::unordered_map<int, std::u16string>;
// Readings are kept as UTF-16 so that one index step is one kana, which the position arithmetic
// below relies on. If an id occurs twice, emplace keeps the first reading.
Readings ReadingsOf(const nlohmann::json& table) {
    Readings readings;
    for (const auto& record : table)
        readings.emplace(record.at("id").get<int>(), Client::Game::Word::ToUtf16(record.at("reading").get<std::string>()));
    return readings;
}
Readings CommittedReadings() {
    return ReadingsOf(nlohmann::json::parse(ReadAll(Engine::Application::ResourceRoot() / "Texts/Master/WordMaster.json")));
}

// What is wrong with a stored puzzle of w words, read against the table.
std::vector<std::string> Problems(const QuestionWordData& asset, int w, const Readings& table) {
    // Findings are collected instead of stopping at the first, with one exception: an unknown word
    // id ends the check.
    std::vector<std::string> problems;
    const auto& words = asset.questionDatas;
    if (static_cast<int>(words.size()) != w) problems.push_back(fmt::format("{} words, not {}", words.size(), w));

    std::map<Key, char16_t> letters;
    std::set<Key> heads;
    std::set<std::u16string> readings;
    std::vector<Cell> before;   // the letters of the words so far
    for (std::size_t i = 0; i < words.size(); ++i) {
        const QuestionData& q = words[i];
        const auto model = table.find(q.modelID);
        if (model == table.end()) {
            // Without a reading the word has no length or letters to lay out. Returning here also
            // guarantees that the id of the previous word is in the table when at() looks it up
            // further down.
            problems.push_back(fmt::format("word id {} is not in the word table", q.modelID));
            return problems;
        }
        const std::u16string& r = model->second;
        if (!readings.insert(r).second) problems.push_back("a reading twice: " + Client::Game::Word::ToUtf8(r));
        const Cell step = QuestionData::GetOffsetDir(q.direction);
        heads.insert(KeyOf(q.position));
        std::vector<Cell> own;
        // Index within this word of the letter it shares with the word before it, or -1 while none
        // is found.
        int crossing = -1;
        for (std::size_t m = 0; m < r.size(); ++m) {
            const Cell c = q.position + step * static_cast<int>(m);
            own.push_back(c);
            // Both limits are inclusive: x equal to kFieldX is accepted, kFieldX + 1 is not.
            if (c.x < 0 || c.x > kFieldX || c.y < 0 || c.y > kFieldY)
                problems.push_back(fmt::format("word {} has a letter at ({}, {}), outside the field", i, c.x, c.y));
            // emplace does not overwrite, so where two words meet, the first kana stays and the
            // second must equal it.
            const auto [at, added] = letters.emplace(KeyOf(c), r[m]);
            if (!added && at->second != r[m]) problems.push_back(fmt::format("letters disagree at ({}, {})", c.x, c.y));
            if (i > 0) {
                // Walks the previous word's cells looking for this letter. If that word runs
                // across from (4,4) and this one down from (5,4), k 1 and m 0 meet at (5,4), and
                // crossing becomes 0.
                const Cell step0 = QuestionData::GetOffsetDir(words[i - 1].direction);
                const std::u16string& prev = table.at(words[i - 1].modelID);
                for (std::size_t k = 0; k < prev.size(); ++k)
                    if (words[i - 1].position + step0 * static_cast<int>(k) == c) crossing = static_cast<int>(m);
            }
        }
        if (i > 0) {
            // The order of these branches matters: crossing must be known not to be -1 before it
            // is used as an index into the reading.
            if (q.direction == words[i - 1].direction) {
                problems.push_back(fmt::format("word {} runs the way of the word before it", i));
            } else if (crossing < 0) {
                problems.push_back(fmt::format("word {} does not cross the word before it", i));
            } else {
                // find returns the first copy of the kana, so a reading with the same kana at 0
                // and 2 that crosses at 2 is reported.
                if (r.find(r[static_cast<std::size_t>(crossing)]) != static_cast<std::size_t>(crossing))
                    problems.push_back(fmt::format("word {} crosses at a later copy of its kana", i));
                // At this point before holds the letters of the earlier words, not this word's
                // own.
                if (BreadthFirstQuestionCreater::IsInterfere(q.position, static_cast<int>(r.size()), crossing, q.direction, before))
                    problems.push_back(fmt::format("word {} touches the letters before it", i));
            }
        }
        // Appended only after the interference check; done sooner, the word would be tested
        // against itself.
        before.insert(before.end(), own.begin(), own.end());
    }

    // The cells: every letter with its kana and nothing else, a Head at every
    // first letter and only there, Head, Cross, Other in that order, all shown.
    std::set<Key> covered, cellHeads;
    // The type is part of the key, so one position may be listed both as a Head and as a Cross,
    // but not twice as the same type.
    std::set<std::tuple<int, int, int>> typed;
    int lastType = 0;
    for (const CrossWordData& c : asset.crossWordData) {
        const Cell p = c.Position();
        const auto letter = letters.find(KeyOf(p));
        // The end test comes first because the iterator must not be dereferenced when the position
        // has no letter.
        if (letter == letters.end() || c.Word() != std::u16string(1, letter->second))
            problems.push_back(fmt::format("cell ({}, {}) is not a letter of the words", p.x, p.y));
        if (!c.data.disp) problems.push_back(fmt::format("cell ({}, {}) is stored hidden", p.x, p.y));
        const int type = static_cast<int>(c.type);
        // Relies on the enum values rising from Head through Cross to Other. Equal neighbours are
        // fine; only a step down is reported.
        if (type < lastType) problems.push_back("cells out of the Head, Cross, Other order");
        lastType = type;
        if (!typed.insert({p.x, p.y, type}).second) problems.push_back(fmt::format("cell ({}, {}) twice of one type", p.x, p.y));
        if (c.type == CrossWordData::Type::Head) cellHeads.insert(KeyOf(p));
        covered.insert(KeyOf(p));
    }
    // Comparing sizes is enough, since a cell that lies on no letter has already been reported
    // above.
    if (covered.size() != letters.size()) problems.push_back("letters without a cell");
    if (cellHeads != heads) problems.push_back("the Head cells are not the first letters");
    return problems;
}

TEST(ShippedSet, EveryPuzzleIsAValidChainOfTheCommittedWords) {
    const Readings table = CommittedReadings();
    std::set<std::string> expected;
    for (int w = 3; w <= 14; ++w)
        for (int n = 0; n < CreateQuestionScene::maxStageIndexs[static_cast<std::size_t>(w)]; ++n)
            expected.insert(QuestionWordData::FileName(w, n) + ".json");
    ASSERT_EQ(expected.size(), 2100u);
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(Engine::Application::ResourceRoot() / "WordData"))
        found.insert(e.path().filename().string());
    // Set equality catches a missing file as well as an extra one.
    EXPECT_EQ(found, expected);

    int checked = 0;
    for (int w = 3; w <= 14; ++w) {
        for (int n = 0; n < CreateQuestionScene::maxStageIndexs[static_cast<std::size_t>(w)]; ++n) {
            const std::string name = QuestionWordData::FileName(w, n);
            const auto asset = QuestionWordData::Load(name);
            ASSERT_TRUE(asset) << name;
            const auto problems = Problems(*asset, w, table);
            // The message is evaluated only when the expectation fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(problems.empty()) << name << ": " << problems.front();
            EXPECT_TRUE(CrossWordConverter().Load(name, 0.5f)) << name;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2100);
}

// The check itself: a shipped puzzle read against a changed table, or
// changed itself, shows what is wrong.
TEST(ShippedSet, TheCheckFindsAPuzzleThatNoLongerFitsItsTable) {
    const Readings table = CommittedReadings();
    const auto shipped = QuestionWordData::Load("question5_0");
    ASSERT_TRUE(shipped);
    // The unchanged puzzle has to pass first, otherwise the findings below would prove nothing
    // about the changes.
    ASSERT_TRUE(Problems(*shipped, 5, table).empty());

    // An older word table: the same words one id later.
    Readings older;
    // Each id now yields the reading that belonged to the id below it, so the stored positions no
    // longer fit the words.
    for (const auto& [id, reading] : table) older.emplace(id + 1, reading);
    EXPECT_FALSE(Problems(*shipped, 5, older).empty());

    // A change may break several rules at once: moving the words leaves the cells behind, so the
    // cells disagree as well. The cases therefore ask only for some finding, not for a particular
    // message.
    const struct {
        const char* change;
        std::function<void(QuestionWordData&)> apply;
    } cases[] = {
        {"a word moved a column", [](QuestionWordData& a) { a.questionDatas[2].position.x += 1; }},
        {"a word moved off the field", [](QuestionWordData& a) { for (auto& q : a.questionDatas) q.position.y += 5; }},
        {"two words swapped", [](QuestionWordData& a) { std::swap(a.questionDatas[1], a.questionDatas[3]); }},
        {"a word counted twice", [](QuestionWordData& a) { a.questionDatas.push_back(a.questionDatas[0]); }},
        {"a cell's kana changed", [](QuestionWordData& a) { a.crossWordData.back().data.str = u"ゑ"; }},
        {"a cell dropped", [](QuestionWordData& a) { a.crossWordData.pop_back(); }},
        {"a Head stored as Other", [](QuestionWordData& a) { a.crossWordData.front().type = CrossWordData::Type::Other; }},
        {"a cell stored hidden", [](QuestionWordData& a) { a.crossWordData[1].data.disp = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case works on its own copy, so the changes do not add up.
        QuestionWordData changed = *shipped;
        c.apply(changed);
        EXPECT_FALSE(Problems(changed, 5, table).empty());
    }
}

}  // namespace
}  // namespace AuthoringTest
