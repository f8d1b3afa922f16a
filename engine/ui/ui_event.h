#pragma once
// UI events: a list of listeners that a widget invokes (a button's onClick,
// a slider's onValueChanged).
//
//   button->onClick.AddListener([this] { OnClickNext(); });
//   slider->onValueChanged.AddListener(this, [this](float v) { Show(v); });
//
// Listeners run in the order they were added. A listener added with an owner
// object is skipped and dropped once the owner is gone, so an event that
// outlives a scene never calls into a destroyed object. Listeners added or
// removed while the event runs take effect from the next Invoke.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

template <class... Args>
class UIEvent {
public:
    using Function = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Function fn) { return Add(std::move(fn), {}, false); }
    ListenerId AddListener(const Object* owner, Function fn) {
        return owner ? Add(std::move(fn), owner->LifeToken(), true) : 0;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    // Listeners whose owner still exists.
    int ListenerCount() const {
        int n = 0;
        for (const auto& l : listeners_) n += l.Live() ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        // Copy: a listener may add or remove listeners (or destroy the widget).
        std::vector<Listener> snapshot = listeners_;
        std::erase_if(listeners_, [](const Listener& l) { return !l.Live(); });
        for (const auto& l : snapshot)
            if (l.Live() && l.fn) l.fn(args...);
    }

private:
    struct Listener {
        ListenerId id;
        Function fn;
        std::weak_ptr<Detail::Life> owner;
        bool owned;
        bool Live() const {
            if (!owned) return true;
            auto life = owner.lock();
            return life && life->alive;
        }
    };

    ListenerId Add(Function fn, std::weak_ptr<Detail::Life> owner, bool owned) {
        listeners_.push_back({++nextId_, std::move(fn), std::move(owner), owned});
        return nextId_;
    }

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 0;
};

}  // namespace Engine
