#pragma once
// The engine component an observer wraps: fetched from the observer's own
// object on first use, kept as a weak handle, and fetched again once the
// kept one has been destroyed.

#include "engine/core/engine.h"

namespace Client::Framework::Core {

template <class T>
T* CachedComponent(Engine::Ref<T>& cache, const Engine::Component& owner) {
    if (!cache) cache = owner.GetComponent<T>();
    return cache.Get();
}

}  // namespace Client::Framework::Core
