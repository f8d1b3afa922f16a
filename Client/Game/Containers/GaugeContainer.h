#pragma once
// A progress bar: the bar's rectangle scaled along x from its pivot (put it
// on the bar's left edge), with a start and a goal label.
//
// SetProgress(per, animation): per clamped to 0..1 (NaN counts as 0) becomes
// the bar's scale (per, 1, 1), through a 0.5 s scale tween or at once. Each
// call replaces a tween still running from an earlier one.

#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers {

class GaugeContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(GaugeContainer, "Client.Game.Containers.GaugeContainer")

public:
    static constexpr float kTweenSeconds = 0.5f;

    Engine::Ref<Engine::RectTransform> barImage;
    Engine::Ref<Engine::Text> startText;
    Engine::Ref<Engine::Text> goalText;

    void SetProgress(float per, bool animation);
    void SetActive(bool sw) override;
    void SetStartText(const std::string& str);
    void SetGoalText(const std::string& str);

private:
    Engine::Tween tween;
};

}  // namespace Client::Game::Containers
