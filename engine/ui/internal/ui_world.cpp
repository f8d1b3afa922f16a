/*
 * Runs the UI's per-frame work: layout, input, selectable refreshes and tint fades. The loops go
 * over copies made of Refs, and each Ref is resolved just before use, so a callback may change the
 * lists or destroy an entry. StartFade fills fading_, which the Animate phase empties and refills
 * with the graphics that are still fading.
 */
#include "engine/ui/internal/ui_world.h"

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/selectable.h"

namespace Engine::Detail {

void UIWorld::StartFade(Graphic* graphic) {
    for (auto& ref : fading_)
        if (ref.Get() == graphic) return;
    fading_.emplace_back(graphic);
}

void UIWorld::UpdateCanvases() {
    // Copy: laying out may enable or disable canvases.
    std::vector<Ref<Canvas>> list(canvases.begin(), canvases.end());
    for (auto& ref : list)
        if (Canvas* c = ref.Get()) c->UpdateRootLayout();
    std::vector<Ref<ContentSizeFitter>> fit(fitters.begin(), fitters.end());
    for (auto& ref : fit)
        if (ContentSizeFitter* f = ref.Get()) f->Fit();
    std::vector<Ref<GridLayout>> grids(layouts.begin(), layouts.end());
    for (auto& ref : grids)
        if (GridLayout* g = ref.Get()) g->Apply();
}

void UIWorld::OnPhase(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            // Layout runs before the event system so that input meets up-to-date rects; the
            // fallthrough then refreshes selectables without waiting for LateUpdate.
            UpdateCanvases();
            if (EventSystem* system = EventSystem::Current()) system->Process();
            [[fallthrough]];
        case FramePhase::LateUpdate: {
            std::vector<Ref<Selectable>> list(selectables.begin(), selectables.end());
            for (auto& ref : list)
                if (Selectable* s = ref.Get()) s->RefreshState();
            break;
        }
        case FramePhase::Animate: {
            const float scaled = Time::DeltaTime();
            const float unscaled = Time::UnscaledDeltaTime();
            std::vector<Ref<Graphic>> list;
            // Emptying fading_ first lets StepFade call StartFade without disturbing this loop.
            // Finished or destroyed graphics drop out by not being pushed back.
            list.swap(fading_);
            for (auto& ref : list)
                if (Graphic* g = ref.Get(); g && g->StepFade(scaled, unscaled)) fading_.push_back(ref);
            break;
        }
        case FramePhase::Render: UpdateCanvases(); break;
        default: break;
    }
}

}  // namespace Engine::Detail
