/*
 * Draws a word count and a blank percentage for every stage from its stage band and writes the
 * rows as one table. The overload without arguments fetches the loaded bands and hands them to the
 * other, which makes two passes over the stages, one to check and one to draw. SaveData runs only
 * after both, so a faulty band leaves the stored table as it was.
 */
#include "Client/Game/Word/StageIndexConverter.h"

#include <fmt/format.h>

#include "Client/Framework/Core/AMath.h"
#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"

namespace Client::Game::Word {

using Client::Framework::Core::AMath;
using Model::Master::StageIndexModel;
using Model::Master::StageMaster;
using Model::Master::StageModel;

namespace {

// Why a band cannot serve a stage, or empty.
std::string BandFault(const StageModel& band, const std::array<int, 12>& lots) {
    // Twelve int weights can add up past the int range, so the total is kept in 64 bits and
    // compared with INT32_MAX afterwards.
    long long sum = 0;
    for (const int w : lots) {
        if (w < 0) return fmt::format("stage band {} has a negative weight", band.id);
        sum += w;
    }
    // With negatives already refused, this means that all the weights are zero and no word count
    // could be drawn.
    if (sum <= 0) return fmt::format("stage band {} has no positive weight", band.id);
    if (sum > INT32_MAX) return fmt::format("stage band {} has weights too large to draw from", band.id);
    return {};
}

}  // namespace

int StageIndexConverter::GetMaxIndex(int i) const {
    // The sign is tested before the cast below, which would turn -1 into a huge unsigned index.
    if (i < 0 || i >= static_cast<int>(maxStageIndexs.size())) {
        Engine::Log::Error(fmt::format("GetMaxIndex: no puzzle count for index {}", i));
        return 0;
    }
    return maxStageIndexs[static_cast<std::size_t>(i)];
}

std::array<int, 12> StageIndexConverter::ConvertLotArray(const StageModel& m) const {
    // The position carries the meaning: lot3 at index 0 stands for kFirstWordCount words, so
    // reordering these would shift the drawn counts.
    return {m.lot3, m.lot4, m.lot5, m.lot6, m.lot7, m.lot8, m.lot9, m.lot10, m.lot11, m.lot12, m.lot13, m.lot14};
}

bool StageIndexConverter::CreateAllStageIndexData() {
    StageMaster* stages = Model::Master::CrosswordMasters::Get<StageMaster>();
    if (!stages) {
        Engine::Log::Error("CreateAllStageIndexData: the stage bands (StageMaster) are not loaded; nothing written");
        return false;
    }
    return CreateAllStageIndexData(*stages);
}

bool StageIndexConverter::CreateAllStageIndexData(StageMaster& stages) {
    // Every stage is checked before anything is drawn or written.
    for (int s = 1; s <= kStageCount; ++s) {
        const StageModel* band = stages.Get(s);
        const std::string fault =
            band ? BandFault(*band, ConvertLotArray(*band)) : std::string("no stage band holds it");
        if (!fault.empty()) {
            Engine::Log::Error(fmt::format("CreateAllStageIndexData: stage {}: {}; nothing written", s, fault));
            return false;
        }
    }
    std::vector<StageIndexModel> list;
    list.reserve(kStageCount);
    for (int s = 1; s <= kStageCount; ++s) {
        // Dereferenced without a test because the first pass found a band for each stage.
        const StageModel& band = *stages.Get(s);
        StageIndexModel row;
        row.id = s;
        // The draw yields an index into the weights: if only lot5 is positive, it is 2, and 2 + 3
        // gives 5 words.
        row.word_count = AMath::Lots(ConvertLotArray(band)) + kFirstWordCount;
        row.blank_per = AMath::Rand(band.min_blank, band.max_blank);
        list.push_back(row);
    }
    return SaveData(list);
}

bool StageIndexConverter::SaveData(const std::vector<StageIndexModel>& list) {
    // The columns are separated by tabs although the file is named .csv.
    std::string text = "id\tword_count\tblank_per\n";
    for (const auto& row : list) text += fmt::format("{}\t{}\t{}\n", row.id, row.word_count, row.blank_per);
    if (!Engine::WriteFileAtomic(Engine::Application::ResourceRoot() / "Texts" / "Word" / "StageIndexMaster.csv", text)) {
        return false;
    }
    Engine::Log::Info("Saved");
    return true;
}

}  // namespace Client::Game::Word
