#pragma once
// A slider of the authoring scene with its number: each frame the slider's
// value, truncated toward zero, is written into numText as decimal text.

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Client::Game::Word::Viewer {

class ParamSliderViewer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ParamSliderViewer, "Client.Game.Word.Viewer.ParamSliderViewer")

public:
    Engine::Ref<Engine::Text> numText;
    Engine::Ref<Engine::Slider> slider;

    // The slider's value truncated toward zero; 0 without a slider.
    int GetValue() const;

protected:
    void Update() override;
};

}  // namespace Client::Game::Word::Viewer
