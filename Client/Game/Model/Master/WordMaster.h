#pragma once
// The word table, with lookups by id, by contained kana and by length.
//
// AllList is the table's own record list, fetched on first use and kept: a
// caller that removes records from it (the crossword generator does) removes
// them from every later lookup in the process. The lists by kana and by
// length are built from AllList on the first call for that kana or length and
// then served as they are: the same list object every time, even after
// AllList has changed.

#include <string>
#include <unordered_map>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/WordModel.h"

namespace Client::Game::Model::Master {

class WordMaster : public Client::Framework::Dao::Master::MasterBase<WordModel> {
    KG_MASTER(WordMaster, "Client.Game.Model.Master.WordMaster")

public:
    std::vector<WordModel*>& AllList();
    // The first record of AllList with this id; null when none.
    WordModel* GetByID(int id);
    // The records of AllList whose reading contains includeChar, in list order.
    const std::vector<WordModel*>& GetByIncludeChar(char16_t includeChar);
    // The records of AllList whose reading has exactly length UTF-16 units.
    const std::vector<WordModel*>& GetByWordLength(int length);

private:
    std::vector<WordModel*> _allList;
    bool fetched_ = false;
    int sizeWordModel = 0;   // the record count when the list was fetched
    std::unordered_map<char16_t, std::vector<WordModel*>> _includeDict;
    std::unordered_map<int, std::vector<WordModel*>> _wordLengthDict;
};

}  // namespace Client::Game::Model::Master
