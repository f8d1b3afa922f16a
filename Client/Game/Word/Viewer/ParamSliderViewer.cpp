#include "Client/Game/Word/Viewer/ParamSliderViewer.h"

#include <cmath>
#include <string>

namespace Client::Game::Word::Viewer {

int ParamSliderViewer::GetValue() const {
    const Engine::Slider* s = slider.Get();
    if (!s) return 0;
    // A slider keeps its value between its ends; a range set beyond the int
    // range still must not make the conversion undefined.
    const float value = std::trunc(s->Value());
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<int>(value);
}

void ParamSliderViewer::Update() {
    if (Engine::Text* text = numText.Get()) text->SetText(std::to_string(GetValue()));
}

}  // namespace Client::Game::Word::Viewer
