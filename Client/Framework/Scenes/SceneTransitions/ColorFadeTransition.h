#pragma once
// A full-screen cover of one colour whose opacity moves linearly in (scaled)
// time: clear to opaque on a fade-out, opaque to clear on a fade-in.

#include "Client/Framework/Scenes/SceneTransitions/SceneTransition.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Client::Framework::Scenes::SceneTransitions {

class ColorFadeTransition : public SceneTransition {
    ENGINE_COMPONENT(ColorFadeTransition, "Client.Framework.Scenes.SceneTransitions.ColorFadeTransition")

public:
    Engine::Vector3 FadeColor{1, 1, 1};  // red, green, blue of the cover
    float fadeAlpha = 0;                 // opacity of the cover, 0 (clear) to 1

    // Advance CurrentTime by the frame's scaled time, never past TargetTime,
    // and set the opacity from the fraction elapsed. A fade of length 0 is
    // complete at its first step (fraction 1).
    void OnFadeIn() override;
    void OnFadeOut() override;

    // The colour the cover is drawn in: FadeColor with fadeAlpha.
    Engine::Color CoverColor() const { return {FadeColor.x, FadeColor.y, FadeColor.z, fadeAlpha}; }

protected:
    // Draws the cover over the whole screen in CoverColor(), above every other
    // GUI element (the fade cover goes last).
    void OnGUI() override;

private:
    float AdvanceClock();  // the fraction of the fade elapsed after this frame
};

}  // namespace Client::Framework::Scenes::SceneTransitions
