/*
 * Writes the outcome of a platform authentication to the log and keeps no state.
 */
#include "Client/Framework/Natives/RankingUtility.h"

#include "engine/core/log.h"

namespace Client::Framework::Natives {

void RankingUtility::ProcessAuthentication(bool success) {
    Engine::Log::Info(success ? "Authenticated, checking achievements" : "Failed to authenticate");
}

}  // namespace Client::Framework::Natives
