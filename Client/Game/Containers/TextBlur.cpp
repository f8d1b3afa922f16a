/*
 * Runs an echo effect as a small state machine over a set of child texts that is built once and
 * reused. Start and SetText prepare the copies, Play refreshes them and sets the machine going,
 * and Update takes step from 1 to 2 and back to 0. currentIndex counts the copies released so far
 * and bounds the loop that fades them, while a copy's own active flag tells whether it is still
 * fading.
 */
#include "Client/Game/Containers/TextBlur.h"

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace Client {

// Looked up on first use and kept in baseText. The result can be null, so callers test it.
Engine::Text* TextBlur::text() {
    if (!baseText) baseText = GetComponent<Engine::Text>();
    return baseText.Get();
}

void TextBlur::Start() {
    MakeCopies();
    CopyBase();
}

void TextBlur::MakeCopies() {
    // A filled list means the copies exist, so Start, SetText and Play can all call this without
    // adding a second set.
    if (!blurTextList.empty()) return;
    for (int i = 0; i < BlurCount; ++i) {
        auto* go = Engine::GameObject::Create<Engine::RectTransform>("Blur" + std::to_string(i), GetTransform());
        auto* rect = go->GetTransformAs<Engine::RectTransform>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetLocalScale(Engine::Vector3::One());
        auto* copy = go->AddComponent<Engine::Text>();
        copy->SetRaycastTarget(false);
        blurTextList.emplace_back(copy);
        go->SetActive(false);
    }
}

void TextBlur::CopyBase() {
    const Engine::Text* base = text();
    if (!base) return;
    const Engine::RectTransform* baseRect = base->GetRectTransform();
    for (const auto& ref : blurTextList) {
        Engine::Text* copy = ref.Get();
        if (!copy) continue;
        copy->SetColor(base->GetColor());
        copy->SetFontSize(base->FontSize());
        copy->SetFont(base->Font());
        copy->SetFontStyle(base->GetFontStyle());
        copy->SetAlignment(base->Alignment());
        // The same wrapping, so a copy lays its lines out as the base does.
        copy->SetHorizontalOverflow(base->HorizontalOverflow());
        copy->SetVerticalOverflow(base->VerticalOverflow());
        // Both anchors of a copy sit at one point, so its size delta is its full size.
        if (baseRect) copy->GetRectTransform()->SetSizeDelta(baseRect->Size());
        copy->SetText(base->GetText());
    }
}

void TextBlur::SetText(const std::string& str) {
    if (Engine::Text* base = text()) base->SetText(str);
    MakeCopies();
    CopyBase();
}

void TextBlur::Play() {
    if (step != 0) return;
    MakeCopies();
    CopyBase();
    step = 1;
    // From 0 the first subtraction in Update already reaches the limit, so no interval passes
    // before the first copy.
    time = 0;
    currentIndex = 0;
}

void TextBlur::Update() {
    if (step == 0) return;
    const float dt = Engine::Time::DeltaTime();
    const int count = static_cast<int>(blurTextList.size());
    if (step == 1) {
        time -= dt;
        if (time <= 0) {
            // The interval restarts in full and drops any overshoot, so a 0.25 s frame still
            // releases just one copy.
            time = Interval;
            if (currentIndex < count) {
                if (Engine::Text* copy = blurTextList[static_cast<std::size_t>(currentIndex)].Get()) {
                    copy->GetGameObject()->SetActive(true);
                    // An earlier echo left the scale grown, and CopyBase brought in the base's
                    // alpha, so both are reset here.
                    copy->GetTransform()->SetLocalScale(Engine::Vector3::One());
                    Engine::Color c = copy->GetColor();
                    c.a = 1;
                    copy->SetColor(c);
                }
            }
            // Counts on even when the copy is gone, so a missing copy can't stall the echo.
            if (++currentIndex >= count) step = 2;
        }
    }
    const Engine::Text* base = text();
    bool showing = false;
    for (int i = 0; i < currentIndex && i < count; ++i) {
        Engine::Text* copy = blurTextList[static_cast<std::size_t>(i)].Get();
        if (!copy || !copy->GetGameObject()->ActiveSelf()) continue;
        Engine::Color c = copy->GetColor();
        c.a -= 2 * dt;
        if (c.a <= 0) {
            copy->GetGameObject()->SetActive(false);
            continue;
        }
        copy->SetColor(c);
        Engine::Transform* t = copy->GetTransform();
        t->SetLocalScale(t->LocalScale() + Engine::Vector3{1.5f, 2, 0} * dt);
        if (base) copy->SetText(base->GetText());
        showing = true;
    }
    // An empty screen alone isn't the end: one frame of 0.5 s fades out a copy while others still
    // wait to be released.
    if (step == 2 && !showing) {
        currentIndex = 0;
        step = 0;
    }
}

}  // namespace Client
