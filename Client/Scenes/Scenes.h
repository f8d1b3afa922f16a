#pragma once
// Scene data: the builders of every scene and the object templates, registered
// by name. The game and the tests call RegisterAll once before loading scenes.

namespace Client::Scenes {

void RegisterAll();

// One function per scene or template group (each in its own file).
void RegisterBootScene();
void RegisterWordBoardTemplates();   // the letter cell and the cursor frame (WordBoard.h)

}  // namespace Client::Scenes
