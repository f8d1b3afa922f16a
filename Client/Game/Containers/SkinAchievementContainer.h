#pragma once
// The animal unlock banner: a sliding panel with the animal's thumbnail, the
// localised "COLLECTION_ACHIEVE_GET" and a light turning behind it.
//
// Play(prefabName, onCompleted): the thumbnail of that name on
// "City/Sprites/AnimalThumbnailSheet"; root shown, backRoot from (0, 50) to
// (0, -100) in 0.5 s, 3 s held, back in 0.5 s; root hidden, then
// onCompleted. A Play while one runs waits for it: every call's onCompleted
// runs once, in order. The light turns -360 degrees every 6 s from the first
// Play on, for as long as the banner lives.

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers {

class SkinAchievementContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(SkinAchievementContainer, "Client.Game.Containers.SkinAchievementContainer")

public:
    static constexpr std::string_view kSheet = "City/Sprites/AnimalThumbnailSheet";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHoldSeconds = 3;
    static constexpr float kTurnSeconds = 6;

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::RectTransform> backRoot;
    Engine::Ref<Engine::Transform> circleTransform;
    Engine::Ref<Engine::Image> animalImage;
    Engine::Ref<Engine::Text> text;
    bool initialize = false;

    void Play(const std::string& prefabName, std::function<void()> onCompleted);
    bool IsPlaying() const { return playing; }

private:
    void Begin(const std::string& prefabName);
    void Finished();

    std::deque<std::pair<std::string, std::function<void()>>> waiting;   // the running one first
    bool playing = false;
    Engine::Tween turning;
    Engine::Tween slide;
};

}  // namespace Client::Game::Containers
