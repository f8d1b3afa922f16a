/*
 * Draws a random user, by id over the whole table when no code is given and otherwise from the
 * records with that country.
 */
#include "Client/Game/Model/Master/UserMaster.h"

#include "Client/Framework/Core/AMath.h"
#include "engine/core/log.h"

namespace Client::Game::Model::Master {

using Client::Framework::Core::AMath;

UserModel* UserMaster::GetLot(const std::string& lang) {
    const auto& all = allList();
    if (lang.empty()) {
        if (all.size() < 2) {
            Engine::Log::Error("UserMaster.GetLot: fewer than two users to draw from");
            return nullptr;
        }
        // The number is looked up as an id, not used as an index: five records give the bounds 1
        // and 4.
        return Get(AMath::Rand(1, static_cast<int>(all.size()) - 1));
    }
    std::vector<UserModel*> matches;
    for (auto* record : all)
        if (record && record->country == lang) matches.push_back(record);
    if (matches.empty()) {
        Engine::Log::Error("UserMaster.GetLot: no user of country \"" + lang + "\"");
        return nullptr;
    }
    return matches[static_cast<std::size_t>(AMath::Rand(0, static_cast<int>(matches.size()) - 1))];
}

}  // namespace Client::Game::Model::Master
