#include "Client/Framework/Actors/BaseFSM.h"

#include <fmt/format.h>

#include "Client/Framework/Actors/Base3DActor.h"
#include "engine/core/log.h"

namespace Client::Framework::Actors {

void BaseFSM::OnStart(Base3DActor* self) {
    // Every cube logs its changes: skip the formatting when nothing is written.
    if (!stateLog || !logging || !Engine::Log::Enabled()) return;
    Log(fmt::format("{} : {}", self ? self->uniqId : 0, ClassName()));
}

void BaseFSM::Log(const std::string& str) {
    if (logging) Engine::Log::Info(str);
}

}  // namespace Client::Framework::Actors
