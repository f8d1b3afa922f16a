#pragma once
// A word of the crossword: its kana reading, laid one kana per cell, and its
// display form.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Client::Game::Model::Master {

class WordModel {
public:
    int id = -1;
    std::string reading;   // UTF-8 kana
    std::string word;      // display form (kanji and kana)

    // The reading as UTF-16 units, one per kana (small kana included);
    // converted on first use. Records are read-only data, so the cache is
    // never stale.
    const std::u16string& ReadingChars() const;

    static void Read(WordModel& record, const nlohmann::json& object);

private:
    mutable std::u16string readingChars_;
    mutable bool converted_ = false;
};

}  // namespace Client::Game::Model::Master
