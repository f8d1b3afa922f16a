#include "Client/Scenes/Scenes.h"

namespace Client::Scenes {

void RegisterAll() { RegisterBootScene(); }

}  // namespace Client::Scenes
