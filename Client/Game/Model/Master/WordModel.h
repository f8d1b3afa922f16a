#pragma once
// A word of the crossword: its kana reading, laid one kana per cell, and its
// display form.

#include <string>

#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class WordModel : public Client::Framework::Dao::Model::ModelBase {
public:
    std::string reading;   // UTF-8 kana
    std::string word;      // display form (kanji and kana)
    KG_MODEL(WordModel, reading, word)

    // The reading as UTF-16 units, one per kana (small kana included);
    // converted on first use. Records are read-only data, so the cache is
    // never stale.
    const std::u16string& ReadingChars() const;

private:
    mutable std::u16string readingChars_;
    mutable bool converted_ = false;
};

}  // namespace Client::Game::Model::Master
