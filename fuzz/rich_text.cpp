// Rich text and its layout: the input as a Text's text, laid out in a
// wrapping box and without wrapping (the fixed font metrics).
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "fuzz/fuzz_support.h"

namespace {
Engine::Text* label = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    static Engine::Testing::Harness harness;   // lives for the whole run
    auto* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* rt = Engine::GameObject::Create<Engine::RectTransform>("Text", canvas->GetTransform())
                   ->GetTransformAs<Engine::RectTransform>();
    rt->SetSizeDelta({300, 200});
    label = rt->GetGameObject()->AddComponent<Engine::Text>();
    label->SetFontSize(20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(FuzzSupport::Text(data, size));
    (void)Engine::Text::ParseRichText(text, true, Engine::Color{0, 0, 0, 1}, 20, Engine::FontStyle::Normal);
    const bool wrap = size > 0 && (data[0] & 1);
    label->SetHorizontalOverflow(wrap ? Engine::HorizontalWrapMode::Wrap : Engine::HorizontalWrapMode::Overflow);
    label->SetVerticalOverflow(size > 0 && (data[0] & 2) ? Engine::VerticalWrapMode::Truncate : Engine::VerticalWrapMode::Overflow);
    label->SetText(text);
    (void)label->Layout();
    (void)label->PreferredWidth();
    (void)label->PreferredHeight();
    return 0;
}
