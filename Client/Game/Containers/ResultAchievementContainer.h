#pragma once
// Achievement widgets of a result screen.
//
// ResultAchievementContainer::Play shows the wallet's coins and a bar for
// each of up to six unreached achievement keys, the most advanced first
// (progress = count / goal; a goal of 0 or less counts as done; equal
// progress keeps table order), one bar per key. With n bars, they appear
// 0.2 s apart from (6 - n) x 0.2 s on, so the last always at 1.0 s, each
// with a punch of its scale. Next vibrates briefly when the remote
// configuration's "button_vibration" is 0, then calls onClicked.
//
// AchievementContainer shows reached records one after another: the text
// "10 GET!  " and the record's comment slides in from x 710, stays 1 s and
// slides out to -710. Its owner calls OnUpdate every frame.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Model/Master/AchievementMaster.h"
#include "engine/core/object_template.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers {

class AchievementBar;

class ResultAchievementContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ResultAchievementContainer, "Client.Game.Containers.ResultAchievementContainer")

public:
    static constexpr int MaxListCount = 6;
    static constexpr float kBarInterval = 0.2f;

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::Transform> achievementRoot;
    std::shared_ptr<const Engine::ObjectTemplate> achievementBar;
    Engine::Ref<Engine::Text> coinText;
    std::function<void()> onClicked = [] {};

    void Play(std::function<void()> clicked);
    void OnClickNext();

    // The bars made by the last Play, in showing order.
    const std::vector<Engine::Ref<AchievementBar>>& bars() const { return shown; }

private:
    std::vector<Engine::Ref<AchievementBar>> shown;
};

class AchievementContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(AchievementContainer, "Client.Game.Containers.AchievementContainer")

public:
    static constexpr float kSlideX = 710;

    Engine::Ref<Engine::GameObject> backGround;
    Engine::Ref<Engine::RectTransform> textTransform;
    Engine::Ref<Engine::Text> text;
    std::deque<Model::Master::AchievementModel> achiveList;
    int step = 0;   // 0 idle, 1 showing

    void Play(const Model::Master::AchievementModel& achieve) { achiveList.push_back(achieve); }
    void OnUpdate();

private:
    Engine::Tween slide;
};

}  // namespace Client::Game::Containers
