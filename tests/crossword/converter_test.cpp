/*
 * Checks how a stored question becomes a board of shown and blank cells, and which JSON is
 * accepted as a question. A test writes an asset into a temporary resource folder, loads it by
 * name and counts the cells whose disp is set. Head and Cross entries start out shown and Other
 * entries blank, and the converter then moves cells between the two lists until the wanted number
 * is shown. Load takes either a float, the share of blanks, or an int, the number of blanks, so
 * the argument's type picks the rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "Client/Game/Word/CrossWordConverter.h"
#include "Client/Game/Word/QuestionWordData.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/crossword/crossword_fixtures.h"

using namespace Client::Game::Word;
using Client::Game::Model::CellData;
using Client::Game::Model::CrossWordData;
using Type = CrossWordData::Type;

namespace {

// Entries are stored with disp set; which cells end up blank is decided on loading.
CrossWordData Entry(int x, int y, const char16_t* kana, Type type) { return {CellData(x, y, kana, true), type}; }

// Ten entries on distinct cells: 2 Head, 2 Cross, 6 Other.
QuestionWordData TenEntries() {
    QuestionWordData asset;
    asset.questionDatas = {QuestionData(1, {0, 0}, QuestionData::Direction::Horizontal),
                           QuestionData(2, {1, 0}, QuestionData::Direction::Vertical)};
    asset.crossWordData = {Entry(0, 0, u"あ", Type::Head), Entry(1, 0, u"い", Type::Head),
                           Entry(2, 0, u"う", Type::Cross), Entry(1, 1, u"え", Type::Cross)};
    // The Other cells sit alone on row 5, so a test can tell them from the rest by y once the type
    // is gone.
    for (int i = 0; i < 6; ++i) asset.crossWordData.push_back(Entry(i, 5, u"お", Type::Other));
    return asset;
}

int CountShown(const std::vector<CellData>& cells) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const CellData& c) { return c.disp; }));
}

}  // namespace

// The target is (1 - ratio) x cells, cut to a whole number and held between 1 and cells - 1. With
// ten cells, 0.8 gives 1.9999999 in single precision and so 1, not 2. Four cells start out shown,
// so 0.5 moves one over from the blanks and 0.6 takes one away.
TEST(CrossWordConverter, ShownCellsFollowTheBlankRatioWithinTheClamps) {
    struct Case {
        float blankRatio;
        int shown;
    };
    const Case cases[] = {
        {0.5f, 5},             // one Other cell moves to the shown list
        {0.95f, 1},            // trunc(0.5) = 0, clamped to 1
        {0.0f, 9},             // 10 clamped to 9: one blank is always asked for
        {60 / 100.0f, 3},      // (1 - 0.6) * 10 is 3.9999998 in single precision
        {80 / 100.0f, 1},
    };
    CrosswordTest::ResourceFolder res;
    res.Write("WordData/question2_0.json", TenEntries().ToJson());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blankRatio);
        // The seed makes the drawn cells repeatable; the number shown does not depend on it.
        Engine::Random::InitState(7);
        CrossWordConverter converter;
        ASSERT_TRUE(converter.Load("question2_0", c.blankRatio));
        // Blanking changes a cell's flag and place in the list, but no cell is lost.
        EXPECT_EQ(converter.GetCellDatas().size(), 10u);
        EXPECT_EQ(CountShown(converter.GetCellDatas()), c.shown);
        EXPECT_EQ(converter.GetQuestionDatas().size(), 2u);
    }
    CrossWordConverter byCount;
    // An int picks the overload that counts blanks: 10 - 3 leaves 7 shown.
    ASSERT_TRUE(byCount.Load("question2_0", 3));
    EXPECT_EQ(CountShown(byCount.GetCellDatas()), 7);
}

TEST(CrossWordConverter, RatiosAndCountsFarOutOfRangeAreClampedWithoutOverflow) {
    struct Case {
        float blankRatio;
        int numBlank;
        int shown;
    };
    // Clamping has to come before the narrowing to int, since a float outside the int range has no
    // defined conversion. In the last row both results still fit, 2000000000 and 2000000010, and
    // are clamped to 9 just the same.
    const Case cases[] = {
        {-1e10f, INT_MIN, 9},   // (1 + 1e10) x 10 and 10 - INT_MIN do not fit an int
        {1e10f, INT_MAX, 1},
        {-2e8f, -2000000000, 9},
    };
    CrosswordTest::ResourceFolder res;
    res.Write("WordData/question2_0.json", TenEntries().ToJson());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numBlank);
        CrossWordConverter byRatio, byCount;
        ASSERT_TRUE(byRatio.Load("question2_0", c.blankRatio));
        ASSERT_TRUE(byCount.Load("question2_0", c.numBlank));
        EXPECT_EQ(CountShown(byRatio.GetCellDatas()), c.shown);
        EXPECT_EQ(CountShown(byCount.GetCellDatas()), c.shown);
    }
}

// The list is built as shown cells, then the original blanks, then the cells turned blank by the
// draw: 3 + 6 + 1 = 10. No seed is set, so the checks hold whichever of the four candidates is
// drawn.
TEST(CrossWordConverter, ShownCellsComeFirstAndHeadsKeepTheirOrder) {
    CrosswordTest::ResourceFolder res;
    res.Write("WordData/question2_0.json", TenEntries().ToJson());
    CrossWordConverter converter;
    ASSERT_TRUE(converter.Load("question2_0", 0.6f));   // 4 Head/Cross shown, 1 of them drawn blank
    const auto& cells = converter.GetCellDatas();
    ASSERT_EQ(cells.size(), 10u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(cells[i].disp) << i;
    for (std::size_t i = 3; i < 10; ++i) EXPECT_FALSE(cells[i].disp) << i;
    // The blanks: the six Other cells, then the cell drawn from the shown list.
    for (std::size_t i = 3; i < 9; ++i) EXPECT_EQ(cells[i].y, 5) << i;
    EXPECT_NE(cells[9].y, 5);
}

// A position can be stored twice, as the Head of one word and an Other cell of another. Here the
// Head copy starts shown and the Other copy blank. Blank wins, and the merged cell keeps the first
// copy's place, so four entries end as three cells with (0, 0) in front.
TEST(CrossWordConverter, DoubledPositionWithItsOtherEntryBlankEndsAsOneBlankCell) {
    QuestionWordData asset;
    asset.crossWordData = {Entry(0, 0, u"あ", Type::Head), Entry(1, 0, u"い", Type::Cross),
                           Entry(2, 0, u"う", Type::Other), Entry(0, 0, u"あ", Type::Other)};
    CrosswordTest::ResourceFolder res;
    res.Write("WordData/question3_0.json", asset.ToJson());
    CrossWordConverter converter;
    ASSERT_TRUE(converter.Load("question3_0", 0.5f));   // 2 shown, 2 blank: nothing moves
    const auto& cells = converter.GetCellDatas();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], CellData(0, 0, u"あ", false));
    // The flag is checked by itself, so the test does not depend on whether cell equality looks at
    // it.
    EXPECT_FALSE(cells[0].disp);
    EXPECT_TRUE(cells[1].disp);
    EXPECT_EQ(cells[2], CellData(2, 0, u"う", false));
    EXPECT_FALSE(cells[2].disp);
}

// A board needs one shown and one blank cell, so a single cell cannot be played. The three names
// cover an asset that was not written, one with too few cells and one whose cell lacks fields.
TEST(CrossWordConverter, MissingOrUnplayableAssetReturnsFalseAndLeavesTheListsEmpty) {
    CrosswordTest::ResourceFolder res;
    QuestionWordData single;
    single.crossWordData = {Entry(0, 0, u"あ", Type::Head)};
    res.Write("WordData/question4_1.json", single.ToJson());
    res.Write("WordData/question4_2.json", R"({"questionDatas": [], "crossWordData": [{"data": {"x": 0}}]})");
    // The capture has to exist before the loads to see what they log.
    Engine::LogCapture cap;
    for (const char* name : {"question4_7", "question4_1", "question4_2"}) {
        CrossWordConverter converter;
        EXPECT_FALSE(converter.Load(name, 0.5f)) << name;
        EXPECT_TRUE(converter.GetCellDatas().empty());
        EXPECT_TRUE(converter.GetQuestionDatas().empty());
    }
    EXPECT_TRUE(cap.Contains("fewer than two cells"));
    EXPECT_TRUE(cap.Contains("does not read"));
}

TEST(QuestionWordData, JsonKeepsEveryFieldAndOrder) {
    QuestionWordData asset = QuestionWordData::Create(
        {QuestionData(12, {4, 4}, QuestionData::Direction::Horizontal), QuestionData(7, {5, 3}, QuestionData::Direction::Vertical)},
        {Entry(4, 4, u"か", Type::Head), Entry(5, 4, u"ゃ", Type::Cross), Entry(5, 5, u"ん", Type::Other)}, "question2_5");
    const std::string json = asset.ToJson();
    // A default nlohmann object sorts its keys, which would put crossWordData first, so this pins
    // a writer that keeps the declared order.
    EXPECT_LT(json.find("\"questionDatas\""), json.find("\"crossWordData\""));
    EXPECT_LT(json.find("\"modelID\""), json.find("\"position\""));
    const auto back = QuestionWordData::FromJson(nlohmann::json::parse(json), "question2_5");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->questionDatas, asset.questionDatas);
    ASSERT_EQ(back->crossWordData.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->crossWordData[i].data, asset.crossWordData[i].data);
        EXPECT_EQ(back->crossWordData[i].type, asset.crossWordData[i].type);
        EXPECT_TRUE(back->crossWordData[i].data.disp);
    }
    // Out-of-range enumerations and multi-unit cell texts do not read.
    EXPECT_FALSE(QuestionWordData::FromJson(nlohmann::json::parse(R"({"questionDatas":[{"modelID":1,"position":{"x":0,"y":0},"direction":2}],"crossWordData":[]})"), "x"));
    EXPECT_FALSE(QuestionWordData::FromJson(nlohmann::json::parse(R"({"questionDatas":[],"crossWordData":[{"data":{"x":0,"y":0,"str":"かな","disp":true},"type":0}]})"), "x"));
}

// Each builder varies one group of fields in an otherwise good document. Values are passed as text
// so that 2.0 or 1e300 reach the parser exactly as written.
TEST(QuestionWordData, FieldsOfTheWrongKindDoNotRead) {
    const auto word = [](const char* modelID, const char* x, const char* direction) {
        // Doubled braces are how fmt writes a literal brace; the single pairs take the arguments.
        return fmt::format(R"({{"questionDatas":[{{"modelID":{},"position":{{"x":{},"y":0}},"direction":{}}}],"crossWordData":[]}})",
                           modelID, x, direction);
    };
    const auto cell = [](const char* x, const char* type) {
        return fmt::format(R"({{"questionDatas":[],"crossWordData":[{{"data":{{"x":{},"y":0,"str":"か","disp":true}},"type":{}}}]}})",
                           x, type);
    };
    // The templates must read with good values first, otherwise the refusals below could come from
    // a slip in the template. A negative position is allowed.
    ASSERT_TRUE(QuestionWordData::FromJson(nlohmann::json::parse(word("1", "-3", "1")), "x"));
    ASSERT_TRUE(QuestionWordData::FromJson(nlohmann::json::parse(cell("2", "2")), "x"));
    // The large values would pass if they were simply narrowed: 4294967296 is 2^32 and would wrap
    // to 0, and 18446744073709551615 would turn into -1. -2147483649 is one below the smallest
    // int, and 2.0 is refused for being a real although its value is whole. The last two need an
    // explicit list check, because nlohmann iterates over an object's values just as over an
    // array's.
    const std::string cases[] = {
        word("1", "1.5", "0"),                    // a real where an int belongs
        word("1", "1e300", "0"),                  // far outside the int range
        word("4294967296", "0", "0"),
        word("18446744073709551615", "0", "0"),
        word("1", "0", "0.5"),
        cell("-2147483649", "0"),
        cell("0", "2.0"),
        R"({"questionDatas":{"a":{"modelID":1,"position":{"x":0,"y":0},"direction":0}},"crossWordData":[]})",   // not lists
        R"({"questionDatas":[],"crossWordData":{"a":{"data":{"x":0,"y":0,"str":"か","disp":true},"type":0}}})",
    };
    for (const auto& json : cases) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(QuestionWordData::FromJson(nlohmann::json::parse(json), "x"));
    }
}
