#pragma once
// A looping flip-book on a UI image: a character picture of a scenario.
//
// Play() restarts at frame 0 without changing the picture; every frame
// while playing the frame time adds up, and once it reaches `interval` the
// next frame shows (after the last, frame 0) and the count restarts from 0.
// Stop() stops and shows frame 0.
//
// An interval of 0 or less steps one frame per update. An empty list stays
// still (logged at Play). A frame without a sprite, or no image, draws
// nothing.

#include <memory>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/image.h"

namespace Client::Game::Containers::Scripts {

class ScriptCharaContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ScriptCharaContainer, "Client.Game.Containers.Scripts.ScriptCharaContainer")

public:
    Engine::Ref<Engine::Image> image;
    std::vector<std::shared_ptr<Engine::Sprite>> animationList;   // the frames
    float interval = 0;                                            // seconds per frame
    bool play = false;
    int currentFrame = 0;
    float currentInterval = 0;   // seconds since the last frame step

    virtual void Play();
    virtual void Stop();

protected:
    void Update() override;

private:
    void Show(int frame);
};

}  // namespace Client::Game::Containers::Scripts
