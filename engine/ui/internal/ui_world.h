#pragma once
// The UI's per-world state: the enabled canvases, event systems,
// selectables, content size fitters and grid layouts, and the graphics whose
// tint is fading.
//
// Frame steps: at Input the root canvases follow the screen and the current
// event system handles the pointer and keys; at Animate tint fades advance;
// at LateUpdate selectables re-check their state (interactable flags and
// canvas groups changed during Update); at Render the canvases follow the
// screen once more. Each time the canvases follow the screen, the fitters
// fit their elements and then the grid layouts place their children (after
// the roots, each in the order they were enabled).

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Engine {
class Canvas;
class ContentSizeFitter;
class EventSystem;
class Graphic;
class GridLayout;
class Selectable;
}  // namespace Engine

namespace Engine::Detail {

class UIWorld : public WorldService {
public:
    static UIWorld& Get() { return World::Get().Service<UIWorld>(); }
    // Null when there is no world or no UI in it yet (for hooks that must not
    // create one, such as OnDisable during a teardown).
    static UIWorld* Find() { return World::Exists() ? World::Get().FindService<UIWorld>() : nullptr; }

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

    std::vector<Canvas*> canvases;          // enabled, in enable order
    std::vector<EventSystem*> eventSystems; // enabled, the last one is current
    std::vector<Selectable*> selectables;
    std::vector<ContentSizeFitter*> fitters;
    std::vector<GridLayout*> layouts;

    void StartFade(Graphic* graphic);
    void UpdateCanvases();
    void OnPhase(FramePhase phase) override;

private:
    std::vector<Ref<Graphic>> fading_;
};

}  // namespace Engine::Detail
