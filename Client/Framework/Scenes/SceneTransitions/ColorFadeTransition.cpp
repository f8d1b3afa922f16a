#include "Client/Framework/Scenes/SceneTransitions/ColorFadeTransition.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/math/mathf.h"

namespace Client::Framework::Scenes::SceneTransitions {

float ColorFadeTransition::AdvanceClock() {
    CurrentTime = std::min(CurrentTime + Engine::Time::DeltaTime(), TargetTime);
    // Clamping to TargetTime makes the two equal at the end, which is how the
    // scene manager sees the fade complete.
    return TargetTime > 0 ? Engine::Mathf::Clamp01(CurrentTime / TargetTime) : 1.0f;
}

void ColorFadeTransition::OnFadeIn() { fadeAlpha = Engine::Mathf::Lerp(1, 0, AdvanceClock()); }

void ColorFadeTransition::OnFadeOut() { fadeAlpha = Engine::Mathf::Lerp(0, 1, AdvanceClock()); }

void ColorFadeTransition::OnGUI() {
    Engine::Gui::SetDepth(-1000);
    Engine::Gui::SetColor(CoverColor());
    Engine::Gui::DrawTexture(Engine::Rect{0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())},
                             Engine::Gui::WhiteTexture());
}

}  // namespace Client::Framework::Scenes::SceneTransitions
