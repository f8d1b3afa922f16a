/*
 * Drives the cleanup as one task around one worker thread: Run loads both lists, hands them to the
 * thread for the slow pattern matching, waits for an atomic flag, joins, and then converts and
 * writes the result itself. The filter runs before the kana conversion, so NG patterns meet the
 * readings as the raw list spells them. Thread and task share the lists, workerDone_ and
 * removeForbiddionWord, and it is the join before each new start that keeps two runs from touching
 * these at once.
 */
#include "Client/Game/Word/ForbiddenWordChecker.h"

#include <memory>

#include <fmt/format.h>
#include <re2/re2.h>

#include "Client/Game/Word/Utf16.h"
#include "engine/core/file_io.h"
#include "engine/resources/resources.h"

namespace {

// ExportCSV splits at the colon with its spaces, ConvertKatakana at the bare colon. A line with a
// colon but no spaces around it is therefore converted, yet left out of the file.
constexpr std::string_view kSeparator = " ： ";
constexpr std::string_view kColon = "：";

struct Lists {
    std::vector<std::string> words;
    std::vector<std::string> forbidden;
};

}  // namespace

// Destroying a thread that is still joinable ends the program, and the worker uses members through
// this, so it has to finish before they go.
ForbiddenWordChecker::~ForbiddenWordChecker() {
    if (worker_.joinable()) worker_.join();
}

void ForbiddenWordChecker::CheckForbiddenWord() { BeginRun(true); }

void ForbiddenWordChecker::CreateCSV() { BeginRun(false); }

void ForbiddenWordChecker::BeginRun(bool removeWords) {
    if (IsRunning()) {
        Engine::Log::Warning("ForbiddenWordChecker: a run is already under way");
        return;
    }
    // The worker of a run whose task was stopped may still be filtering.
    if (worker_.joinable()) worker_.join();
    // Set only after the join above, because the worker reads this flag without a lock.
    removeForbiddionWord = removeWords;
    run_ = StartTask(Run());
}

Engine::Task ForbiddenWordChecker::Run() {
    // Cleared first, so a run that is stopped or finds a list missing reports false rather than
    // the result of the run before.
    succeeded_ = false;
    auto words = LoadWordList("Texts/Word/WordList");
    auto forbidden = LoadWordList("Texts/Word/NgWord");
    if (!words || !forbidden) {
        Engine::Log::Error(std::string("ForbiddenWordChecker: the resource ") +
                           (words ? "Texts/Word/NgWord" : "Texts/Word/WordList") + " is missing; nothing written");
        co_return;
    }
    // The worker owns the lists until it ends, so they outlive this task
    // if the host goes away first.
    auto lists = std::make_shared<Lists>(Lists{std::move(*words), std::move(*forbidden)});
    // Reset before the thread starts; a true left from the run before would end the wait below at
    // once.
    workerDone_ = false;
    worker_ = std::thread([this, lists] {
        RemoveForbiddenWord(lists->words, lists->forbidden);
        // The last thing the worker does: once the task sees true, the filter's changes to the
        // list are visible to it as well.
        workerDone_ = true;
    });
    co_await Engine::WaitUntil{[this] { return workerDone_.load(); }};
    worker_.join();
    ConvertKatakana(lists->words);
    succeeded_ = ExportCSV(lists->words);
}

std::optional<std::vector<std::string>> ForbiddenWordChecker::LoadWordList(const std::string& path) {
    const auto asset = Engine::Resources::LoadText(path);
    if (!asset) return std::nullopt;
    std::string_view rest = asset->text;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    std::vector<std::string> lines;
    // Text after the last line feed counts as a line even when empty: "a\nb\n" gives "a", "b" and
    // "", and an empty text gives one empty line.
    while (true) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

void ForbiddenWordChecker::RemoveForbiddenWord(std::vector<std::string>& wordList,
                                               const std::vector<std::string>& forbidenWordList) {
    if (!removeForbiddionWord) {
        Engine::Log::Info("NGワードの除去をスキップします");
        return;
    }
    RE2::Options options;
    // RE2's own error output is turned off because the warning below reports the same failure with
    // the line number.
    options.set_log_errors(false);
    for (std::size_t n = 0; n < forbidenWordList.size(); ++n) {
        const std::string& fragment = forbidenWordList[n];
        // An empty fragment would match every line.
        if (fragment.empty()) continue;
        const RE2 pattern(".*" + fragment + ".*", options);
        if (!pattern.ok()) {
            Engine::Log::Warning(
                fmt::format("NgWord line {} is not a valid pattern and is skipped: {}", n + 1, pattern.error()));
            continue;
        }
        // Later lines move up, and ExportCSV numbers by position in the filtered list: with the
        // second of three lines removed, the third is written with id 2.
        std::erase_if(wordList, [&](const std::string& line) {
            if (!RE2::PartialMatch(line, pattern)) return false;
            Engine::Log::Info(line);
            return true;
        });
    }
    Engine::Log::Info("Finish Remove");
}

void ForbiddenWordChecker::ConvertKatakana(std::vector<std::string>& wordList) {
    for (auto& line : wordList) {
        const auto colon = line.rfind(kColon);
        if (colon == std::string::npos) continue;
        const std::size_t prefixLength = colon + kColon.size();
        std::u16string prefix = Client::Game::Word::ToUtf16(std::string_view(line).substr(0, prefixLength));
        for (auto& c : prefix) {
            // Hiragana lies 0x60 below katakana in this range: U+30AB minus 0x60 is U+304B. The
            // long-vowel mark U+30FC is outside the range and stays as it is.
            if (c >= u'\u30A1' && c <= u'\u30F6') c = static_cast<char16_t>(c - 0x60);
        }
        line = Client::Game::Word::ToUtf8(prefix) + line.substr(prefixLength);
    }
    Engine::Log::Info("Finish Convert");
}

bool ForbiddenWordChecker::ExportCSV(const std::vector<std::string>& wordList) {
    std::string text = "\xEF\xBB\xBF" "id\treading\tword\n";
    for (std::size_t i = 0; i < wordList.size(); ++i) {
        const std::string_view line = wordList[i];
        const auto first = line.find(kSeparator);
        if (first == std::string_view::npos) continue;
        // The reading ends at the first separator, and the word at the second if there is one: "か
        // ： 蚊 ： x" gives "か" and "蚊".
        const std::string_view reading = line.substr(0, first);
        std::string_view word = line.substr(first + kSeparator.size());
        word = word.substr(0, word.find(kSeparator));   // further pieces are dropped
        text += fmt::format("{}\t{}\t{}\n", i + 1, reading, word);
    }
    return Engine::WriteFileAtomic(Engine::Application::ResourceRoot() / "Texts" / "Word" / "WordListMaster.csv", text);
}
