#pragma once
// One cell of the merge table: the drag-and-drop cell's index.

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Game::Containers {

class MergeCellContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(MergeCellContainer, "Client.Game.Containers.MergeCellContainer")

public:
    int placeIndex = -1;

    using Framework::Core::SystemBehaviour::Initialize;
    void Initialize(int index) { placeIndex = index; }
};

}  // namespace Client::Game::Containers
