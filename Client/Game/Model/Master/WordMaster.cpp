/*
 * Serves the word table from one list fetched on first use, and builds further lists from it as
 * each kana or length is asked for. Both filters work on the UTF-16 form of the readings, so the
 * first of them to run also converts the readings. All lists point to the same records.
 */
#include "Client/Game/Model/Master/WordMaster.h"

#include <algorithm>

#include "Client/Game/Word/Utf16.h"

namespace Client::Game::Model::Master {

const std::u16string& WordModel::ReadingChars() const {
    if (!converted_) {
        readingChars_ = Client::Game::Word::ToUtf16(reading);
        converted_ = true;
    }
    return readingChars_;
}

std::vector<WordModel*>& WordMaster::AllList() {
    if (!fetched_) {
        _allList = GetAllRecord();
        sizeWordModel = static_cast<int>(_allList.size());
        fetched_ = true;
    }
    return _allList;
}

WordModel* WordMaster::GetByID(int id) {
    const auto& all = AllList();
    const auto it = std::find_if(all.begin(), all.end(), [id](const WordModel* m) { return m->id == id; });
    return it == all.end() ? nullptr : *it;
}

const std::vector<WordModel*>& WordMaster::GetByIncludeChar(char16_t includeChar) {
    // try_emplace leaves an empty list for a new key, so a kana that no reading contains is
    // remembered too and not searched for again.
    auto [it, added] = _includeDict.try_emplace(includeChar);
    if (added) {
        for (WordModel* m : AllList()) {
            if (m->ReadingChars().find(includeChar) != std::u16string::npos) it->second.push_back(m);
        }
    }
    return it->second;
}

const std::vector<WordModel*>& WordMaster::GetByWordLength(int length) {
    auto [it, added] = _wordLengthDict.try_emplace(length);
    if (added) {
        for (WordModel* m : AllList()) {
            if (static_cast<int>(m->ReadingChars().size()) == length) it->second.push_back(m);
        }
    }
    return it->second;
}

}  // namespace Client::Game::Model::Master
