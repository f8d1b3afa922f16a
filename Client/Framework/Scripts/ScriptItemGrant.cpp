/*
 * Keeps one shared grant for the whole program: Install replaces it and drops the old reference,
 * while Installed lends a pointer without ownership.
 */
#include "Client/Framework/Scripts/ScriptItemGrant.h"

namespace Client::Framework::Scripts {

namespace {
std::shared_ptr<ScriptItemGrant>& Slot() {
    static std::shared_ptr<ScriptItemGrant> grant;
    return grant;
}
}  // namespace

void ScriptItemGrant::Install(std::shared_ptr<ScriptItemGrant> grant) { Slot() = std::move(grant); }

ScriptItemGrant* ScriptItemGrant::Installed() { return Slot().get(); }

}  // namespace Client::Framework::Scripts
