// Laying out hostile rich text: 100 KB of "<size=1" repeated with a single
// '>' at the end, which reads as plain text (no tag is that long).
//
// BM_HostileRichTextParse: the tag scan alone (Text::ParseRichText).
// BM_HostileRichTextLayout: a wrapping 600 x 1000 Text laid out again per
// iteration, as after every change of its text or rect.
// Target: under 5 ms per iteration for either (a scan that looks for the
// closing '>' from every '<' took seconds).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

using namespace Engine;

namespace {

std::string HostileText() {
    std::string text;
    while (text.size() < 100 * 1024) text += "<size=1";
    return text + ">";
}

void BM_HostileRichTextParse(benchmark::State& state) {
    const std::string text = HostileText();
    for (auto _ : state) benchmark::DoNotOptimize(Text::ParseRichText(text, true, Color{0, 0, 0, 1}, 20, FontStyle::Normal));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_HostileRichTextParse)->Unit(benchmark::kMillisecond);

void BM_HostileRichTextLayout(benchmark::State& state) {
    Testing::Harness h;
    auto* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto* rt = GameObject::Create<RectTransform>("Text", canvas->GetTransform())->GetTransformAs<RectTransform>();
    rt->SetSizeDelta({600, 1000});
    auto* label = rt->GetGameObject()->AddComponent<Text>();
    label->SetFontSize(20);
    const std::string texts[2] = {HostileText(), HostileText() + "x"};
    int i = 0;
    for (auto _ : state) {
        label->SetText(texts[i ^= 1]);
        benchmark::DoNotOptimize(label->Layout().lines.size());
    }
}
BENCHMARK(BM_HostileRichTextLayout)->Unit(benchmark::kMillisecond);

}  // namespace
