#pragma once
// The platform leaderboard: not part of this game; only the authentication
// answer is logged.

#include <cstdint>
#include <string>

namespace Client::Framework::Natives {

class RankingUtility {
public:
    static void Auth() {}
    static void ShowLeaderboardUI() {}
    static void ReportScore(const std::string& /*leader_board_id*/, std::int64_t /*score*/) {}
    // "Authenticated, checking achievements" or "Failed to authenticate".
    static void ProcessAuthentication(bool success);
};

}  // namespace Client::Framework::Natives
