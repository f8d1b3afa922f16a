/*
 * Gives the player's skinned mesh renderer another main texture at start, through the material
 * that its GetMaterial call returns.
 */
#include "Client/Game/Controllers/PlayerTextureSwitcher.h"

namespace Client::Game::Controllers {

void PlayerTextureSwitcher::Start() {
    Engine::SkinnedMeshRenderer* render = _render.Get();
    if (!render) {
        Engine::Log::Warning("PlayerTextureSwitcher: no skinned mesh renderer to retexture");
        return;
    }
    render->GetMaterial()->SetMainTexture(anotherTexture);
}

}  // namespace Client::Game::Controllers
