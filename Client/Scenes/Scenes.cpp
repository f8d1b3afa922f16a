#include "Client/Scenes/Scenes.h"

namespace Client::Scenes {

void RegisterAll() {
    RegisterBootScene();
    RegisterWordBoardTemplates();
}

}  // namespace Client::Scenes
