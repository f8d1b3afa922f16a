// Drawing the puzzle board offscreen: a 12 x 8 board of letter cells above a
// stock of 30 tiles, each a sliced sprite with a kana, on a 640 x 1136
// canvas, drawn with the real font into the offscreen image.
//
// BM_BoardFrame: one frame of the built board per iteration (the draw list
// from the canvas, then the software renderer).
// BM_BoardBuildAndFrame: the board built from nothing and drawn once per
// iteration (the tear-down is not timed).
// Counter budget_pct: the time per iteration as a share of a 60 fps frame
// (16.7 ms).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>

#include "engine/core/engine.h"
#include "engine/render/backends.h"
#include "engine/render/fonts.h"
#include "engine/resources/resources.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

using namespace Engine;

namespace {

constexpr int kColumns = 12, kRows = 8, kTiles = 30;
constexpr double kFrameBudget = 1.0 / 60.0;
const char* const kKana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ", "ん"};

const std::map<std::string, std::shared_ptr<Sprite>>& Sprites() {
    static const auto sprites = [] {
        Application::SetDataPath(KANAGRID_SOURCE_DIR);
        std::map<std::string, std::shared_ptr<Sprite>> m;
        auto sheet = Resources::LoadAll<Sprite>("Sprites/Ui");
        if (!sheet) std::abort();
        for (auto& s : *sheet) m[s->name] = s;
        return m;
    }();
    return sprites;
}

void Cell(Transform* parent, const std::shared_ptr<Sprite>& sprite, Rect r, const char* kana) {
    auto* rt = GameObject::Create<RectTransform>("Cell", parent)->GetTransformAs<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.position());
    auto* image = rt->GetGameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    auto* label = GameObject::Create<RectTransform>("Text", rt)->GetTransformAs<RectTransform>();
    label->SetAnchors({0, 0}, {1, 1});
    label->SetSizeDelta({0, 0});
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetText(kana);
    text->SetFontSize(static_cast<int>(r.width) / 2);
    text->SetColor(Color{0.2f, 0.2f, 0.3f, 1});
    text->SetAlignment(TextAnchor::MiddleCenter);
}

void BuildBoard() {
    GameObject* c = GameObject::Create<RectTransform>("Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<CanvasScaler>();
    Transform* root = c->GetTransform();
    const float cell = 50;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            Cell(root, Sprites().at("cell"), {20 + x * cell, 1000 - y * cell, cell, cell}, kKana[(x + y * kColumns) % 16]);
    for (int i = 0; i < kTiles; ++i)
        Cell(root, Sprites().at("tile"), {20 + (i % 10) * 60.0f, 300 - (i / 10) * 64.0f, 56, 56}, kKana[i % 16]);
}

void SetUpDrawing() {
    FontMetrics::SetCurrent(Fonts::Metrics());
    Graphics::SetBackend(std::make_unique<OffscreenBackend>());
}

void Report(benchmark::State& state, double seconds) {
    const double perIteration = seconds / static_cast<double>(state.iterations());
    state.counters["budget_pct"] = perIteration / kFrameBudget * 100.0;
}

void BM_BoardFrame(benchmark::State& state) {
    Log::SetEnabled(false);
    Testing::Harness h;
    SetUpDrawing();
    BuildBoard();
    h.Step(2);   // uploads and line textures made once
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        h.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds);
    Graphics::SetBackend(nullptr);
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond);

void BM_BoardBuildAndFrame(benchmark::State& state) {
    Log::SetEnabled(false);
    SetUpDrawing();
    double seconds = 0;
    for (auto _ : state) {
        auto h = std::make_unique<Testing::Harness>();
        World::Get().Service<RenderService>();   // the fresh world draws
        const auto start = std::chrono::steady_clock::now();
        BuildBoard();
        h->Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
    Report(state, seconds);
    Graphics::SetBackend(nullptr);
}
BENCHMARK(BM_BoardBuildAndFrame)->Unit(benchmark::kMillisecond);

}  // namespace
