// The runner model's texture switch: its own material takes the other
// texture when the object starts; the shared one is left alone.
#include <gtest/gtest.h>

#include <memory>

#include "Client/Game/Controllers/PlayerTextureSwitcher.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/testing/harness.h"

namespace {

using Client::Game::Controllers::PlayerTextureSwitcher;

TEST(PlayerTextureSwitcher, TheModelsOwnMaterialTakesTheOtherTextureAtStart) {
    Engine::Testing::Harness h;
    auto shared = std::make_shared<Engine::Material>();
    auto first = std::make_shared<Engine::Texture>(Engine::Texture{1, 1, "first", {0, 0, 0, 255}});
    auto other = std::make_shared<Engine::Texture>(Engine::Texture{1, 1, "other", {255, 255, 255, 255}});
    shared->SetMainTexture(first);

    Engine::GameObject* model = Engine::GameObject::Create("Player");
    auto* render = model->AddComponent<Engine::SkinnedMeshRenderer>();
    render->SetSharedMaterial(shared);
    auto* switcher = model->AddComponent<PlayerTextureSwitcher>();
    // Both fields are filled before the first step, since the switch happens when the component
    // starts.
    switcher->_render = render;
    switcher->anotherTexture = other;
    EXPECT_EQ(render->SharedMaterial()->MainTexture(), first);   // nothing before the start
    h.Step();
    // SharedMaterial() now answers the renderer's own material, while the handle kept in shared
    // still shows the first texture; a switch that wrote to the shared material would fail the
    // second check.
    EXPECT_EQ(render->SharedMaterial()->MainTexture(), other);
    EXPECT_EQ(shared->MainTexture(), first);
}

TEST(PlayerTextureSwitcher, WithoutARendererItLogsAndDoesNothing) {
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    // _render is left unset, and the start comes with the step below, so the capture has to exist
    // before that step to hold the line.
    Engine::GameObject::Create("Player")->AddComponent<PlayerTextureSwitcher>();
    h.Step();
    EXPECT_TRUE(log.Contains("PlayerTextureSwitcher: no skinned mesh renderer"));
}

}  // namespace
