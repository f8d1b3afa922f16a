/*
 * Fills a word record from a JSON object and turns its UTF-8 reading into UTF-16 when that form is
 * first needed.
 */
#include "Client/Game/Model/Master/WordModel.h"

#include <nlohmann/json.hpp>

#include "Client/Game/Model/Master/RecordTable.h"
#include "Client/Game/Word/Utf16.h"

namespace Client::Game::Model::Master {

const std::u16string& WordModel::ReadingChars() const {
    // The flag marks the work as done, so an empty result is not converted again.
    if (!converted_) {
        readingChars_ = Client::Game::Word::ToUtf16(reading);
        converted_ = true;
    }
    return readingChars_;
}

void WordModel::Read(WordModel& record, const nlohmann::json& object) {
    ReadMember(object, "id", record.id);
    ReadMember(object, "reading", record.reading);
    ReadMember(object, "word", record.word);
}

}  // namespace Client::Game::Model::Master
