#pragma once
// The content tables of the action games. Registering their classes lets the
// root master list them; only CharaMaster is listed today (the others have
// no reader yet). The start-up calls this beside RegisterCrosswordMasters.

namespace Client::Game::Model::Master {

void RegisterContentMasters();

}  // namespace Client::Game::Model::Master
