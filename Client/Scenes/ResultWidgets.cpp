/*
 * Builds the result screen's widgets: the coin, the progress gauge, the achievement bar, the score
 * and the animated captions. Apart from the coin, a builder puts a widget component on its object
 * and stores the parts that change later in that component's fields. BuildGauge serves both the
 * gauge template and the gauge inside the achievement bar, so the two stay alike. The captions are
 * made from one table, whose order decides their place in the container's list.
 */
#include "Client/Scenes/ResultWidgets.h"

#include <string>

#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "Client/Framework/Observers/UI/TextEffectObserver.h"
#include "Client/Game/Containers/AchievementBar.h"
#include "Client/Game/Containers/GaugeContainer.h"
#include "Client/Game/Containers/ScoreContainer.h"
#include "Client/Game/Containers/TelopContainer.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/anim/character_text_animation.h"

namespace Client::Scenes {

using Framework::Observerss::UI::TextEffectObserver;
using Game::Containers::TelopContainer;

namespace {

constexpr Engine::Color kGaugeFill{1, 0.62f, 0.16f, 1};
constexpr Engine::Color kScoreInk{0.95f, 0.5f, 0.08f, 1};
constexpr Engine::Vector2 kGaugeSize{440, 40};
constexpr float kGaugeInset = 6;   // the bar inside the frame's rim
// The gauge's height less the inset above and below: 40 - 2 * 6 = 28. It is a number of its own,
// so change it together with kGaugeSize or kGaugeInset.
constexpr float kBarHeight = 28;
constexpr Engine::FontStyle kBold = Engine::FontStyle::Bold;

Engine::GameObject* MakeCoin(Engine::Transform* parent) {
    Engine::RectTransform* rect = Pinned("Coin", parent, {0.5f, 0.5f}, {64, 64});
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(UiSprite("coin"));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return rect->GetGameObject();
}

// The gauge in a rect of its parent (the template's root, or a part of the bar).
Game::Containers::GaugeContainer* BuildGauge(Engine::RectTransform* root) {
    auto* gauge = root->GetGameObject()->AddComponent<Game::Containers::GaugeContainer>();
    Engine::RectTransform* frame = Stretched("Frame", root);
    SlicedImage(frame->GetGameObject(), "gauge_frame")->SetRaycastTarget(false);

    // Stretched across the frame less its rim, scaled from its left edge.
    Engine::RectTransform* bar = NewRect("Bar", frame);
    // With anchors on both edges the size delta counts from the frame's width: 440 - 12 = 428, so
    // the bar runs from 6 to 434. The pivot on the left keeps that end at 6 when the bar is
    // scaled; at an x scale of 0.5 it ends at 6 + 214 = 220.
    bar->SetAnchors({0, 0.5f}, {1, 0.5f});
    bar->SetPivot({0, 0.5f});
    bar->SetSizeDelta({-2 * kGaugeInset, kBarHeight});
    bar->SetAnchoredPosition({kGaugeInset, 0});
    Engine::Image* fill = SlicedImage(bar->GetGameObject(), "gauge_bar");
    fill->SetColor(kGaugeFill);
    fill->SetRaycastTarget(false);
    // The field takes the bar's rect transform and not its Image, because the level is shown by
    // scale, not by a fill amount.
    gauge->barImage = bar;

    gauge->startText =
        Label(Pinned("StartText", root, {0, 0}, {160, 30}, {0, -4}), 22, kInk, Engine::TextAnchor::UpperLeft, kBold);
    // With the pivot at the top, the offset of -4 applies to the label's top edge, so it hangs
    // from 4 to 34 below the gauge instead of lying over it. The goal text mirrors this at the
    // right end.
    gauge->startText->GetRectTransform()->SetPivot({0, 1});
    gauge->goalText =
        Label(Pinned("GoalText", root, {1, 0}, {160, 30}, {0, -4}), 22, kInk, Engine::TextAnchor::UpperRight, kBold);
    gauge->goalText->GetRectTransform()->SetPivot({1, 1});
    return gauge;
}

Engine::GameObject* MakeGauge(Engine::Transform* parent) {
    return BuildGauge(Pinned("Gauge", parent, {0.5f, 0.5f}, kGaugeSize))->GetGameObject();
}

Engine::GameObject* MakeAchievementBar(Engine::Transform* parent) {
    Engine::RectTransform* root = Pinned("AchievementBar", parent, {0.5f, 0.5f}, {520, 120});
    SlicedImage(root->GetGameObject(), "banner")->SetRaycastTarget(false);
    auto* bar = root->GetGameObject()->AddComponent<Game::Containers::AchievementBar>();
    bar->titleText =
        Label(Pinned("Title", root, {0, 1}, {300, 44}, {36, -18}), 30, kInk, Engine::TextAnchor::MiddleLeft, kBold);
    bar->progressText = Label(Pinned("Progress", root, {1, 1}, {160, 44}, {-36, -18}), 30, kInk,
                              Engine::TextAnchor::MiddleRight, kBold);
    // The gauge is built in place as a child of the bar, not copied from kGaugeTemplate, so it
    // does not depend on that template being registered. Its 440 in a bar of 520 leaves 40 on each
    // side.
    Engine::RectTransform* gauge = Pinned("Gauge", root, {0.5f, 0}, kGaugeSize, {0, 22});
    bar->gauge = BuildGauge(gauge);
    return root->GetGameObject();
}

Engine::GameObject* MakeScore(Engine::Transform* parent) {
    Engine::RectTransform* root = Pinned("Score", parent, {0.5f, 0.5f}, {240, 140});
    auto* score = root->GetGameObject()->AddComponent<Game::Containers::ScoreContainer>();
    score->scoreText = Label(Stretched("ScoreText", root), 112, kScoreInk, Engine::TextAnchor::MiddleCenter, kBold);
    // A new copy shows 0 until a score is set.
    score->scoreText->SetText("0");
    return root->GetGameObject();
}

// One row of the caption table. The pointers refer to string literals, so the table can be
// constexpr and nothing has to own the texts.
struct Caption {
    const char* name;
    const char* key;
    const char* sceneText;   // until the text service is ready
    Engine::Color colour;
};

// In Telop order.
constexpr Caption kCaptions[] = {
    {"Start", "TELOP_START", "スタート！", {0.18f, 0.5f, 0.95f, 1}},
    {"Failed", "TELOP_FAILED", "しっぱい…", {0.42f, 0.45f, 0.55f, 1}},
    {"Clear", "TELOP_CLEAR", "クリア！", {1, 0.5f, 0.08f, 1}},
    {"Perfect", "TELOP_PERFECT", "パーフェクト！", {0.93f, 0.7f, 0.05f, 1}},
    {"Retry", "TELOP_RETRY", "リトライ", {0.2f, 0.62f, 0.9f, 1}},
};

TextEffectObserver* MakeCaption(const Caption& caption, Engine::RectTransform* parent) {
    Engine::RectTransform* rect = Pinned(caption.name, parent, {0.5f, 0.5f}, {600, 160});
    Engine::GameObject* go = rect->GetGameObject();
    Engine::Text* text = Label(rect, 96, caption.colour, Engine::TextAnchor::MiddleCenter, kBold);
    text->SetText(caption.sceneText);
    go->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(caption.key);
    auto* animation = go->AddComponent<Engine::CharacterTextAnimation>();
    // The whole caption takes (letters - 1) * delay + duration. The five letters of the Start
    // scene text need 4 * 0.08 + 0.3 = 0.62 seconds, the last one starting at 0.32; a longer
    // translation takes longer.
    animation->characterDelay = kCaptionCharacterDelay;
    animation->characterDuration = kCaptionCharacterSeconds;
    animation->startScale = 2;
    animation->startAlpha = 0;
    animation->startOffset = {0, 40};
    // OutBack runs a little past its end value and returns, which gives each letter a small bounce
    // as it lands.
    animation->ease = Engine::Ease::OutBack;
    auto* observer = go->AddComponent<TextEffectObserver>();
    observer->text = text;
    observer->animator = animation;
    // The handler holds a Ref and checks it on each call, so a completion that comes after the
    // observer is gone does nothing.
    animation->onCompleted = [caption = Engine::Ref<TextEffectObserver>(observer)] {
        if (TextEffectObserver* c = caption.Get()) c->OnCompleted();
    };
    go->SetActive(false);
    return observer;
}

Engine::GameObject* MakeTelops(Engine::Transform* parent) {
    Engine::RectTransform* root = Stretched("TelopContainer", parent);
    auto* telops = root->GetGameObject()->AddComponent<TelopContainer>();
    // A caption's index in telopList is its row in kCaptions, from 0 for Start to 4 for Retry.
    // Reordering the table changes which caption an index gives.
    for (const Caption& caption : kCaptions) telops->telopList.emplace_back(MakeCaption(caption, root));
    return root->GetGameObject();
}

}  // namespace

void RegisterResultWidgetTemplates() {
    Engine::Templates::Register(kCoinTemplate, MakeCoin);
    Engine::Templates::Register(kGaugeTemplate, MakeGauge);
    Engine::Templates::Register(kAchievementBarTemplate, MakeAchievementBar);
    Engine::Templates::Register(kScoreTemplate, MakeScore);
    Engine::Templates::Register(kTelopTemplate, MakeTelops);
}

}  // namespace Client::Scenes
