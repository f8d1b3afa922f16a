#pragma once
// The achievement, collection and gacha tables in the master registry.

namespace Client::Game::Model::Master {

// Adds AchievementMaster, CollectionMaster, GachaMaster and GachaLotMaster
// (by full class name).
void RegisterMetaMasters();

}  // namespace Client::Game::Model::Master
