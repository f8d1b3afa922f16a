#pragma once
// Every game table class, added to the master registry by full class name.
// The game calls it once, before the first scene: the start-up reads the
// root master only for tables the registry knows.

namespace Client::Game::Model::Master {

void RegisterGameMasters();

}  // namespace Client::Game::Model::Master
