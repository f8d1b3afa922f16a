/*
 * Derives everything about a player's rank from one saved integer, with no cached state. AddPoint
 * rewrites that total, and the point queries read it back and locate it on the ladder at each
 * call. The look of a rank is computed separately from a rank number the caller passes in.
 */
#include "Client/Game/Controllers/RankManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"

namespace Client::Game::Controllers {

using Client::Framework::Core::PlayerPrefsEx;

namespace {

constexpr const char* kTotalCoinKey = "TotalCoin";

int Clamped(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

// The points at which rank r begins.
std::int64_t RankStart(int rank) { return std::int64_t{25} * rank * (rank - 1); }

}  // namespace

const std::array<Engine::Color32, RankManager::MaxRankLevel + 1>& RankManager::rankColors() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::array<Engine::Color32, MaxRankLevel + 1> colors{{
        {255, 255, 255, 255},
        {196, 112, 34, 255},
        {192, 192, 192, 255},
        {255, 215, 0, 255},
        {134, 249, 255, 255},
        {209, 0, 211, 255},
        {211, 0, 0, 255},
    }};
    return colors;
}

int RankManager::GetCurrentPoint() { return PlayerPrefsEx::GetInt(kTotalCoinKey, 0); }

// The sum is formed in 64 bits, so it cannot overflow before Clamped narrows it. A negative point
// lowers the total, even below zero.
void RankManager::AddPoint(int point) {
    PlayerPrefsEx::SetInt(kTotalCoinKey, Clamped(std::int64_t{GetCurrentPoint()} + point), true);
}

// A boundary belongs to the higher rank: 149 points give rank 2, 150 give rank 3.
int RankManager::GetRank(int currentPoint) {
    for (int r = 1; r < MaxRank; ++r)
        if (currentPoint < RankStart(r + 1)) return r;
    return MaxRank;
}

// Rank 18 has no upper end, so from 8551 points this exceeds GetRankUpPoint(18), 900.
int RankManager::GetCurrentPointInRank() {
    const int current = GetCurrentPoint();
    return Clamped(current - RankStart(GetRank(current)));
}

int RankManager::GetRankUpPoint(int currentRank) { return Clamped(std::int64_t{RankUpPointInterval} * currentRank); }

int RankManager::GetStarCount(int rank) { return rank < 4 ? rank : rank % StarCount; }

int RankManager::GetRankLevel(int rank) { return rank / 4 + 1; }

Engine::Color32 RankManager::GetRankColor(int rank) {
    // The clamp guards the array for ranks GetRank never returns: 24 would give index 7.
    return rankColors()[static_cast<std::size_t>(std::clamp(rank / 4 + 1, 0, MaxRankLevel))];
}

std::string RankManager::GetStarImage(int rank) { return "rank" + std::to_string(GetStarCount(rank)); }

std::shared_ptr<Engine::Sprite> RankManager::GetStarSprite(int rank) {
    const std::string name = GetStarImage(rank);
    return Client::Framework::Core::ResourceManager::Instance()->GetSprite("City/Sprites/" + name, name);
}

}  // namespace Client::Game::Controllers
