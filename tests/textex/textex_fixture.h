#pragma once
// TextEx widgets in a fresh world: a text widget of a given width under no
// canvas (its rect is its size), measured with the fixed metrics unless a
// test installs the real font's; the localisation fixture's save store,
// tables and device language.

#include <string>
#include <vector>

#include "Client/Framework/UI/TextEx.h"
#include "engine/render/fonts.h"
#include "tests/localize/localize_fixture.h"

namespace TextExTest {

// The face the real-font cases pin: kana 32, digits 20, space 9 at 32 px.
inline const char* kIpaexGothic = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

class TextExFixture : public LocalizeTest::LocalizeFixture {
protected:
    void TearDown() override {
        Engine::FontMetrics::SetCurrent(nullptr);
        Engine::Fonts::SetFontPath({});
        LocalizeFixture::TearDown();
    }

    // A widget `width` wide whose Text has the font size; with the fixed
    // metrics at size 10 a kana is 10 wide, a Latin letter, digit or space 5.
    static TextEx* Widget(float width, int fontSize = 10, const std::string& name = "TextEx") {
        auto* go = Engine::GameObject::Create<Engine::RectTransform>(name);
        go->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({width, 200});
        go->AddComponent<Engine::Text>()->SetFontSize(fontSize);
        return go->AddComponent<TextEx>();
    }
    static Engine::Text* TextOf(TextEx* widget) { return widget->GetGameObject()->GetComponent<Engine::Text>(); }
    static std::string Format(TextEx* widget, const std::string& msg) { return widget->GetFormatedText(*TextOf(widget), msg); }
    // The real face at kerning off, as the game measures.
    static void UseIpaexGothic() {
        Engine::Fonts::SetFontPath(kIpaexGothic);
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
    }
};

// Chunks joined with " · " for readable failures.
inline std::string Joined(const std::vector<std::string>& chunks) {
    std::string out;
    for (const std::string& c : chunks) out += (out.empty() ? "" : " · ") + c;
    return out;
}

}  // namespace TextExTest
