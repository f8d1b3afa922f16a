#pragma once
// Rank points: a saved point total ("TotalCoin"), the rank it reaches on a
// ladder of 18 ranks where rank r spans 50 x r points (rank r begins at
// 25 x r x (r - 1)), and the look of a rank: stars, level, colour and the
// star sprite.

#include <array>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/resources/sprite.h"

namespace Client::Game::Controllers {

class RankManager {
public:
    static constexpr int RankUpPointInterval = 50;
    static constexpr int StarCount = 3;
    static constexpr int MaxRankLevel = 6;
    static constexpr int MaxRank = 18;

    enum class SaveKey { TotalCoin = 0 };

    // By level index 0 to MaxRankLevel.
    static const std::array<Engine::Color32, MaxRankLevel + 1>& rankColors();

    static int GetCurrentPoint();
    // Adds to the saved total (flushed); a sum beyond the int range stops at its end.
    static void AddPoint(int point);

    // The smallest rank r from 1 to 17 with currentPoint < 25 x r x (r + 1);
    // 18 when there is none (so negative totals are rank 1).
    static int GetRank(int currentPoint);
    // The points gathered since the current rank began.
    static int GetCurrentPointInRank();
    // The width of a rank: 50 x currentRank.
    static int GetRankUpPoint(int currentRank);

    static int GetStarCount(int rank);            // rank below 4: rank; else rank % 3
    static int GetRankLevel(int rank);            // rank / 4 + 1
    // rankColors at rank / 4 + 1, the index kept within 0 to MaxRankLevel.
    static Engine::Color32 GetRankColor(int rank);
    static std::string GetStarImage(int rank);    // "rank" + GetStarCount(rank)
    // The sprite GetStarImage(rank) on the sheet "City/Sprites/" + that name,
    // once the sheet is loaded by the resource manager; null before.
    static std::shared_ptr<Engine::Sprite> GetStarSprite(int rank);
};

}  // namespace Client::Game::Controllers
