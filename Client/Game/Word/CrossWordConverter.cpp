#include "Client/Game/Word/CrossWordConverter.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Client::Game::Word {

using Model::CellData;
using Model::CrossWordData;

namespace {

// The asset, or empty (logged) when it cannot be played: no asset, or fewer
// than two entries, which leave no room for one shown and one blank cell.
std::optional<QuestionWordData> LoadPlayable(const std::string& fileName) {
    auto asset = QuestionWordData::Load(fileName);
    if (!asset) return std::nullopt;
    if (asset->crossWordData.size() < 2) {
        Engine::Log::Error("Puzzle asset " + fileName + " has fewer than two cells");
        return std::nullopt;
    }
    return asset;
}

// numDisp kept between 1 and numChar - 1, clamped before it becomes an int so
// that no ratio or count can overflow the conversion (NaN gives 1).
int ClampDisp(double numDisp, int numChar) {
    if (!(numDisp >= 1.0)) return 1;
    return static_cast<int>(std::min(numDisp, static_cast<double>(numChar - 1)));
}

}  // namespace

bool CrossWordConverter::Load(const std::string& fileName, float blankRatio) {
    const auto asset = LoadPlayable(fileName);
    if (!asset) return false;
    const int numChar = static_cast<int>(asset->crossWordData.size());
    // Single precision on purpose: 60 % of 10 entries leaves 3 shown, not 4.
    const float shownShare = 1.0f - blankRatio;
    const float shown = shownShare * static_cast<float>(numChar);
    AdjustQuestion(*asset, numChar, ClampDisp(shown, numChar));
    return true;
}

bool CrossWordConverter::Load(const std::string& fileName, int numBlank) {
    const auto asset = LoadPlayable(fileName);
    if (!asset) return false;
    const int numChar = static_cast<int>(asset->crossWordData.size());
    AdjustQuestion(*asset, numChar, ClampDisp(static_cast<double>(numChar) - numBlank, numChar));
    return true;
}

void CrossWordConverter::AdjustQuestion(const QuestionWordData& asset, int numChar, int numDisp) {
    std::vector<CellData> shown;
    std::vector<CellData> blank;
    for (const auto& entry : asset.crossWordData) {
        CellData cell = entry.data;
        cell.disp = entry.type != CrossWordData::Type::Other;
        (cell.disp ? shown : blank).push_back(std::move(cell));
    }
    const auto disp = static_cast<std::size_t>(std::max(numDisp, 0));
    if (shown.size() > disp) {
        AdjustCellList(shown, blank, false, disp);
    } else {
        const auto target = static_cast<std::size_t>(std::max(numChar - numDisp, 0));
        if (blank.size() > target) AdjustCellList(blank, shown, true, target);
    }

    cellDatas.insert(cellDatas.end(), shown.begin(), shown.end());
    for (auto& cell : blank) {
        auto same = std::find_if(cellDatas.begin(), cellDatas.end(),
                                 [&](const CellData& c) { return c.x == cell.x && c.y == cell.y; });
        if (same != cellDatas.end()) {
            same->disp = false;
        } else {
            cellDatas.push_back(std::move(cell));
        }
    }
    questionDatas = asset.questionDatas;
}

// Moves uniformly drawn cells from `from` to the end of `to`, setting their
// disp, until `from` holds `keep` cells.
void CrossWordConverter::AdjustCellList(std::vector<CellData>& from, std::vector<CellData>& to, bool disp,
                                        std::size_t keep) {
    while (from.size() > keep) {
        const auto index = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(from.size())));
        from[index].disp = disp;
        to.push_back(std::move(from[index]));
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

}  // namespace Client::Game::Word
