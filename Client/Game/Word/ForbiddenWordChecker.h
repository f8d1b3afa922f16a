#pragma once
// The word-list tool: reads the raw word list "Texts/Word/WordList" (lines of
// reading " ： " word, readings possibly in katakana), removes every line that
// an NG word of "Texts/Word/NgWord" matches (on a worker thread), turns the
// readings' katakana into hiragana and writes WordListMaster.csv.
//
// Lines are split at every line feed; a trailing carriage return is dropped.
// Each NG line is a pattern fragment tried as ".*" + line + ".*" against the
// whole word-list line (RE2: UTF-8 aware, linear time); empty NG lines are
// skipped, and an NG line that is no valid pattern is logged with its line
// number and skipped.
//
// While the worker runs it alone touches the two lists; the tool's task checks
// once a frame whether it has ended. A run started while one is running is
// refused. A run whose task is stopped ends there; its worker finishes on its
// own lists and is joined before the next run starts (or on destruction).

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"

class ForbiddenWordChecker : public Engine::Component {
    ENGINE_COMPONENT(ForbiddenWordChecker, "ForbiddenWordChecker")

public:
    ~ForbiddenWordChecker() override;

    // A run with the NG filter on / off.
    void CheckForbiddenWord();
    void CreateCSV();
    bool IsRunning() const { return !run_.Done(); }
    // Whether the last finished run wrote its file.
    bool Succeeded() const { return succeeded_; }

    // ---- Steps --------------------------------------------------------------
    // The lines of a text resource; empty when there is none.
    static std::optional<std::vector<std::string>> LoadWordList(const std::string& path);
    // Removes the lines that an NG word matches ("NGワードの除去をスキップします"
    // when the filter is off), logging each removed line, then "Finish Remove".
    void RemoveForbiddenWord(std::vector<std::string>& wordList, const std::vector<std::string>& forbidenWordList);
    // In each line, everything up to and including its last "：" has its
    // katakana U+30A1..U+30F6 turned into hiragana; "Finish Convert".
    static void ConvertKatakana(std::vector<std::string>& wordList);
    // Writes <data folder>/Client/Resources/Texts/Word/WordListMaster.csv:
    // UTF-8 with a byte-order mark, header "id\treading\tword", then line i
    // (from 0) as i + 1, reading, word; lines without " ： " are skipped but
    // keep their number.
    static bool ExportCSV(const std::vector<std::string>& wordList);

    bool removeForbiddionWord = false;

private:
    void BeginRun(bool removeWords);
    Engine::Task Run();

    std::thread worker_;
    std::atomic<bool> workerDone_{false};
    Engine::TaskHandle run_;
    bool succeeded_ = false;
};
