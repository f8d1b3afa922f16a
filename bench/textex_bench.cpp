// Japanese line breaking with the real font (the game's face, kerning off).
//
// BM_TextExFormatUncached: a 400-character talk text formatted for a window
// 320 px wide at 32 px, every chunk measured (the width alternates by one
// pixel, so the kept result never serves). Target: under 2 ms.
// BM_TextExFrameUnchanged: one frame of ten talk widgets whose text and
// width stay the same, the text service ready (each formats its text every
// frame and gets the kept result). Target: under 0.1 ms.

#include <benchmark/benchmark.h>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/UI/TextEx.h"
#include "engine/core/engine.h"
#include "engine/core/utf.h"
#include "engine/prefs/prefs.h"
#include "engine/render/fonts.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

// Sentences of the game's dialogs, repeated to 400 characters, with a line feed now and then.
std::string TalkText() {
    const char* sentences[] = {
        "通信エラーが発生しました。電波環境のよい場所で再度起動してください。",
        "「ぶどう」x3を120枚で購入しますか？",
        "プレイヤー名を入力してください（後からメニュー画面から変更ができます）",
        "15〜30秒程度の短い動画広告を視聴して完全なヒントを見ますか？\n",
    };
    std::u16string text;
    for (int i = 0; text.size() < 400; ++i) text += ToUtf16(sentences[i % 4]);
    text.resize(400);
    return ToUtf8(text);
}

TextEx* Widget(const std::string& name) {
    auto* go = GameObject::Create<RectTransform>(name);
    go->GetTransformAs<RectTransform>()->SetSizeDelta({320, 800});
    go->AddComponent<Text>()->SetFontSize(32);
    return go->AddComponent<TextEx>();
}

void UseGameFont() {
    Log::SetEnabled(false);
    Fonts::SetLanguage(SystemLanguage::Japanese);
    FontMetrics::SetCurrent(Fonts::Metrics());
}

void BM_TextExFormatUncached(benchmark::State& state) {
    Testing::Harness h;
    UseGameFont();
    TextEx* widget = Widget("Talk");
    Text* text = widget->GetGameObject()->GetComponent<Text>();
    const std::string talk = TalkText();
    float width = 320;
    for (auto _ : state) {
        width = width == 320 ? 321 : 320;
        widget->SetTextWidth(width);
        benchmark::DoNotOptimize(widget->GetFormatedText(*text, talk));
    }
    state.counters["chunks"] = static_cast<double>(TextEx::GetWordList(talk).size());
}
BENCHMARK(BM_TextExFormatUncached)->Unit(benchmark::kMicrosecond);

void BM_TextExFrameUnchanged(benchmark::State& state) {
    using namespace Client::Framework;
    Testing::Harness h;
    UseGameFont();
    Prefs::UseMemory();
    Dao::Heap::Instance()->AllClear();
    Dao::MasterRegistry::RegisterFrameworkMasters();
    Dao::MasterManager::Instance()->CreateHeap("LocalizationMaster", R"([{"id":1,"key":"TALK","jp":"x","en":"x"}])",
                                                 Dao::MasterManager::gameMasterNamespace);
    Localizations::LocalizeManager::Instance()->Initialize();
    const std::string talk = TalkText();
    for (int i = 0; i < 10; ++i) Widget("Talk" + std::to_string(i))->SetText(talk);
    h.Step();
    for (auto _ : state) h.Step();
    Dao::Heap::Instance()->AllClear();
}
BENCHMARK(BM_TextExFrameUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
