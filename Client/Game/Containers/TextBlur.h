#pragma once
// A text echo: four copies of the base text spring from it one after
// another, each growing and fading.
//
// At Start the copies are made: children with a text, at the centre, scale
// 1, hidden. SetText(str) writes the base text and gives every copy its
// colour, font, size, alignment, rect size and text. Play(), when idle, does
// the same with the base's own text and starts an echo; during one it does
// nothing. Each frame of an echo (game time):
//   1. While emitting, every 0.1 s (the first at once) the next copy shows
//      at scale 1 and alpha 1; after the fourth, emitting stops.
//   2. Every copy shown so far loses 2 alpha per second and, while its alpha
//      stays above 0, grows by (1.5, 2) scale per second and keeps the base's
//      text; one whose alpha would reach 0 hides.
//   3. Once emitting has stopped and no copy shows, the widget is idle.
// So copies show at 0, 0.1, 0.2 and 0.3 s, and the echo ends at about 0.8 s.

#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/text.h"

namespace Client {

class TextBlur : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(TextBlur, "Client.TextBlur")

public:
    static constexpr int BlurCount = 4;
    static constexpr float Interval = 0.1f;

    Engine::Ref<Engine::Text> baseText;   // the text on this object when unset
    std::vector<Engine::Ref<Engine::Text>> blurTextList;
    int step = 0;                         // 0 idle, 1 emitting, 2 fading
    float time = 0;
    int currentIndex = 0;

    void SetText(const std::string& str);
    void Play();
    bool IsPlaying() const { return step != 0; }
    Engine::Text* text();

protected:
    void Start() override;
    void Update() override;

private:
    void MakeCopies();
    void CopyBase();
};

}  // namespace Client
