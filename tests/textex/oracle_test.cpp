// The chunk boundaries of the game's Japanese texts against ICU's strict
// Japanese line breaking: where both apply (no Latin letters, digits or
// spaces, whose runs the two treat differently) they must agree, so a
// mistyped table entry shows here. A few characters are known to differ.
#include <unicode/ubrk.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/utf.h"
#include "tests/textex/textex_fixture.h"

namespace TextExTest {

namespace {

// Dialog texts of the game that are not in the packaged masters.
const char* const kDialogTexts[] = {
    "通信エラーが発生しました。電波環境のよい場所で再度起動してください。",
    "エラーが発生しました。機種変更を中断します。",
    "機種変更に成功しました。再起動します。",
    "プレイヤー名を入力してください（後からメニュー画面から変更ができます）",
    "処理軽減モードになりました。ゲームがカクカクする場合にご利用ください",
    "通常モードになりました。",
    "ストアに最新バージョンがあります。アップデートをしてください",
    "待機時間が上限に達しました！正常にスクリーンショットが保存できていません！",
    "全てのアイテムを受け取りました",
    "全てのアイテムを受け取ますか？",
    "シナリオ中にもらったアイテムです",
    "動画の再生に失敗しました",
    "コインが足りません",
    "ジェムが足りません",
    "パスワードが違います",
    "タイムアウトしました",
    "購入が完了しました",
    "購入できません",
    "改善要望・バグ報告",
};

// Where the game's tables and ICU part: ICU keeps the iteration marks with
// what comes before them and never breaks before a leader (…, ‥); the
// tables let a line begin with them.
const std::u16string kKnownDifferences = u"々ゝゞヽヾ…‥";

bool Comparable(const std::string& utf8) {
    for (char c : utf8)
        if (c == ' ' || c == '{' || (c > 0 && c < 0x7F && TextEx::IsLatin(static_cast<char32_t>(c)))) return false;
    return true;
}

std::vector<std::string> GameTexts() {
    std::vector<std::string> texts(std::begin(kDialogTexts), std::end(kDialogTexts));
    const auto root = Engine::Application::ResourceRoot() / "Texts" / "Master";
    const struct {
        const char* file;
        std::vector<const char*> fields;
    } masters[] = {{"ItemMaster.json", {"name", "comment"}}, {"ProductMaster.json", {"name", "comment"}}, {"LocalizationMaster.json", {"jp"}}};
    for (const auto& m : masters) {
        std::ifstream in(root / m.file);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const nlohmann::json table = nlohmann::json::parse(buffer.str(), nullptr, false);
        EXPECT_TRUE(table.is_array()) << m.file;
        if (!table.is_array()) continue;
        for (const auto& record : table)
            for (const char* field : m.fields)
                if (record.contains(field) && record[field].is_string()) texts.push_back(record[field].get<std::string>());
    }
    return texts;
}

std::set<std::size_t> IcuStrictBreaks(const std::u16string& text) {
    std::set<std::size_t> out;
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(UBRK_LINE, "ja@lb=strict", reinterpret_cast<const UChar*>(text.data()),
                                   static_cast<int32_t>(text.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    if (U_FAILURE(status)) return out;
    for (int32_t b = ubrk_next(it); b != UBRK_DONE; b = ubrk_next(it))
        if (static_cast<std::size_t>(b) < text.size()) out.insert(static_cast<std::size_t>(b));
    ubrk_close(it);
    return out;
}

std::set<std::size_t> ChunkBreaks(const std::string& utf8) {
    std::set<std::size_t> out;
    std::size_t at = 0;
    for (const std::string& chunk : TextEx::GetWordList(utf8)) {
        if (at > 0) out.insert(at);
        at += Engine::ToUtf16(chunk).size();
    }
    return out;
}

// Break positions (UTF-16 offsets) where the chunks and ICU disagree.
std::set<std::size_t> Differences(const std::string& utf8) {
    const std::set<std::size_t> ours = ChunkBreaks(utf8), icu = IcuStrictBreaks(Engine::ToUtf16(utf8));
    std::set<std::size_t> differ;
    std::set_symmetric_difference(ours.begin(), ours.end(), icu.begin(), icu.end(), std::inserter(differ, differ.end()));
    return differ;
}

bool NextToKnownDifference(const std::u16string& text, std::size_t at) {
    return kKnownDifferences.find(text[at - 1]) != std::u16string::npos || kKnownDifferences.find(text[at]) != std::u16string::npos;
}

}  // namespace

TEST(TextExOracle, ChunksBreakWhereIcuStrictJapaneseBreaks) {
    int compared = 0;
    for (const std::string& utf8 : GameTexts()) {
        if (!Comparable(utf8)) continue;
        ++compared;
        const std::u16string text = Engine::ToUtf16(utf8);
        for (std::size_t at : Differences(utf8))
            EXPECT_TRUE(NextToKnownDifference(text, at))
                << utf8 << ": the break before unit " << at << " (" << Engine::ToUtf8(text.substr(at, 1)) << ") differs";
    }
    EXPECT_GT(compared, 30);
}

TEST(TextExOracle, DiffersFromIcuOnlyAtTheKnownCharacters) {
    // Each known character parts the two; everything around it agrees.
    for (char16_t mark : kKnownDifferences) {
        const std::u16string text = std::u16string(u"あい") + mark + u"うえ";
        const std::set<std::size_t> differ = Differences(Engine::ToUtf8(text));
        EXPECT_EQ(differ, (std::set<std::size_t>{2})) << Engine::ToUtf8(text);
    }
}

}  // namespace TextExTest
