#pragma once
// An empty scene component that marks where a scene's maps are loaded.

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Framework::Tiled {

class Loader : public Core::SystemBehaviour {
    ENGINE_COMPONENT(Loader, "Client.Framework.Tiled.Loader")
};

}  // namespace Client::Framework::Tiled
