#pragma once
// A coin counter for achievement screens: Play(count, onUpdate,
// onCompleted) shows the container only when count > 0 (and for 0 does
// nothing else), writes the count, and flies that many coins from
// startPivot to goalPivot with the coin burst (width 50, groups 0.05 s
// apart, 1.2 s flights, after 0.5 s), calling onUpdate at each arrival and
// onCompleted after the last.

#include <functional>
#include <memory>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/core/object_template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers {

class AchievementCoinContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(AchievementCoinContainer, "Client.Game.Containers.AchievementCoinContainer")

public:
    static constexpr int AchieveScale = 10;

    Engine::Ref<Engine::Text> countText;
    Engine::Ref<Engine::RectTransform> startPivot;
    Engine::Ref<Engine::RectTransform> goalPivot;
    std::shared_ptr<const Engine::ObjectTemplate> coinPrefab;

    void Play(int getCoinCount, std::function<void()> onUpdate, std::function<void()> onCompleted);
};

}  // namespace Client::Game::Containers
