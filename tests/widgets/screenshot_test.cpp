// The result widgets and the loading overlay drawn offscreen with the real
// font and the UI sheet, checked by their pixels.
#include <algorithm>
#include <cmath>
#include <memory>

#include "Client/Framework/Observers/CoinEffectGenerater.h"
#include "Client/Framework/Observers/UI/LoadingContainer.h"
#include "Client/Game/Containers/AchievementBar.h"
#include "Client/Game/Containers/GaugeContainer.h"
#include "Client/Game/Containers/ScoreContainer.h"
#include "Client/Game/Containers/TelopContainer.h"
#include "Client/Scenes/LoadingOverlay.h"
#include "Client/Scenes/ResultWidgets.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "tests/support/offscreen_shot.h"
#include "tests/widgets/widgets_fixture.h"

namespace WidgetsTest {
namespace {

using namespace Client::Game::Containers;
using Client::Scenes::InstantiateTemplate;

class Shot : public TextsFixture {
protected:
    void SetUp() override {
        TextsFixture::SetUp();
        ASSERT_TRUE(Engine::Fonts::Available());
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        shot = std::make_unique<::Testing::Offscreen>();
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Engine::Camera>()->backgroundColor = {0.98f, 0.965f, 0.933f, 1};
        LoadUiSheet();
    }
    void TearDown() override {
        TextsFixture::TearDown();
        shot.reset();
        Engine::FontMetrics::SetCurrent(nullptr);
    }
    template <class T>
    T* At(const char* path, Engine::Vector2 centre) {
        T* widget = InstantiateTemplate<T>(path, canvas);
        auto* rect = widget->GetGameObject()->template GetTransformAs<Engine::RectTransform>();
        rect->SetAnchoredPosition(centre - Engine::Vector2{320, 568});   // from the canvas's middle
        return widget;
    }
    Engine::Color32 Pixel(Engine::Vector2 p) const { return ::Testing::ScreenPixel(shot->Image(), p); }
    int Count(const Engine::Rect& r, const std::function<bool(Engine::Color32)>& test) const {
        return ::Testing::CountPixels(shot->Image(), r, test);
    }
    // The leftmost and rightmost x of a row that pass a test (-1, -1: none).
    template <class Test>
    std::pair<int, int> Span(float y, float x0, float x1, Test test) const {
        std::pair<int, int> span{-1, -1};
        for (float x = x0; x < x1; ++x)
            if (test(Pixel({x, y}))) {
                if (span.first < 0) span.first = static_cast<int>(x);
                span.second = static_cast<int>(x);
            }
        return span;
    }
    static Engine::Rect ScreenOf(const Engine::Component* c) {
        return c->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    }
    static bool Orange(Engine::Color32 c) { return c.r > 200 && c.g > 100 && c.g < 190 && c.b < 90; }
    static bool Ink(Engine::Color32 c) { return c.r < 110 && c.g < 110 && c.b < 130; }
    static bool Gold(Engine::Color32 c) { return c.r > 190 && c.g > 130 && c.b < 100; }

    std::unique_ptr<::Testing::Offscreen> shot;
};

TEST_F(Shot, TheResultWidgetsWithTheClearCaptionMidwayAndCoinsInFlight) {
    auto* score = At<ScoreContainer>(Client::Scenes::kScoreTemplate, {320, 880});
    score->SetScore(12);
    auto* bar = At<AchievementBar>(Client::Scenes::kAchievementBarTemplate, {320, 300});
    bar->Initialize("達成率", 3, 4);
    auto* gauge = At<GaugeContainer>(Client::Scenes::kGaugeTemplate, {320, 140});
    gauge->SetProgress(0.5f, false);
    gauge->SetStartText("0");
    gauge->SetGoalText("4");
    auto* telops = InstantiateTemplate<TelopContainer>(Client::Scenes::kTelopTemplate, canvas);
    Engine::RectTransform* wallet = Client::Scenes::Box("Wallet", canvas, {560, 1060, 60, 60});
    h.Step();

    Client::Framework::Observerss::CoinEffectGeneraterUGUI::Create(
        Engine::Templates::Find(Client::Scenes::kCoinTemplate), canvas,
        score->GetGameObject()->GetTransformAs<Engine::RectTransform>(), wallet, 12, 50, 0.05f, 1.2f, 0, nullptr,
        nullptr, nullptr);
    h.StepSeconds(0.7f);   // the coins pick up speed
    telops->Play(TelopContainer::Telop::Clear, nullptr);
    h.StepSeconds(0.2f);   // the caption's third letter is on its way in, its fourth not yet
    shot->Keep("result_widgets.png");

    // The gauges: orange bars from the left end of their frames, half and
    // three quarters of the way along.
    for (const auto& [g, part] : {std::pair{gauge, 0.5f}, std::pair{bar->gauge.Get(), 0.75f}}) {
        const Engine::Rect frame = ScreenOf(g);
        const auto span = Span(frame.center().y, frame.xMin(), frame.xMax(), Orange);
        ASSERT_GE(span.first, 0);
        EXPECT_NEAR(span.first, frame.xMin() + 6, 3);
        EXPECT_NEAR(span.second - span.first + 1, part * (frame.width - 12), 4);
    }
    // The labels: the title, "3/4", the gauge's ends and the score in figures.
    EXPECT_GT(Count(ScreenOf(bar->titleText.Get()), Ink), 150);
    EXPECT_GT(Count(ScreenOf(bar->progressText.Get()), Ink), 100);
    EXPECT_GT(Count(ScreenOf(gauge->startText.Get()), Ink), 20);
    EXPECT_GT(Count(ScreenOf(gauge->goalText.Get()), Ink), 20);
    EXPECT_GT(Count(ScreenOf(score), Orange), 1500);

    // The caption "クリア！": ink on its left, none yet where its last letter goes.
    const Engine::Rect caption = ScreenOf(telops->telopList[2].Get());
    const float textWidth = telops->telopList[2]->text->PreferredWidth();
    const float left = caption.center().x - textWidth / 2;
    EXPECT_GT(Count({left, caption.yMin(), textWidth / 4, caption.height}, Orange), 300);
    EXPECT_EQ(Count({left + textWidth * 0.8f, caption.yMin(), textWidth * 0.2f, caption.height}, Orange), 0);

    // Coins in the air between the score and the wallet, none yet arrived.
    const Engine::Rect scoreRect = ScreenOf(score);
    EXPECT_GT(Count({0, scoreRect.yMax() + 10, 640, wallet->ScreenRect().yMin() - scoreRect.yMax() - 20}, Gold), 200);
}

TEST_F(Shot, TheLoadingOverlayDimsTheScreenUnderATurningCircle) {
    Client::Scenes::AddLoadingOverlay(canvas)->SetActive(true);
    h.Step(20);
    shot->Keep("loading_overlay.png");
    const Engine::Color32 corner = Pixel({20, 20});
    EXPECT_NEAR(corner.r, 0.98 * 255 / 2, 4);   // the paper under half-black
    // Dots round an empty middle, the brightest at the head and each next one
    // (counter-clockwise, behind it as the ring turns) fainter.
    EXPECT_NEAR(Pixel({320, 568}).r, corner.r, 2);
    const auto ring = [&](float degrees) {
        const float a = degrees * Engine::Mathf::Deg2Rad;
        return static_cast<int>(Pixel({320 + 36 * std::cos(a), 568 + 36 * std::sin(a)}).r);
    };
    // The brightest pixel of the ring within 10 degrees of an angle (a dot there).
    const auto dot = [&](float degrees) {
        int best = 0;
        for (float d = degrees - 10; d <= degrees + 10; d += 1) best = std::max(best, ring(d));
        return best;
    };
    float head = 0;
    for (float d = 0; d < 360; d += 1)
        if (ring(d) > ring(head)) head = d;
    EXPECT_GT(ring(head), 240);
    for (int k = 1; k < 8; ++k) {
        EXPECT_LT(dot(head + 45.0f * static_cast<float>(k)), dot(head + 45.0f * static_cast<float>(k - 1)) - 5) << k;
        EXPECT_GT(dot(head + 45.0f * static_cast<float>(k)), corner.r + 20) << k;
    }
    // A tenth of a second later (36 degrees on) the head has moved clockwise.
    h.Step(6);
    EXPECT_GT(dot(head - 36), 240);
    EXPECT_GT(dot(head - 36), dot(head - 36 + 45) + 5);
}

}  // namespace
}  // namespace WidgetsTest
