#pragma once
// The three ways a manager is reached through a static Instance().
//
// GameSingleton<T>  a component kept across scene loads: adopts the first
//                   active T of the loaded scenes or creates an object named
//                   after T; never runs Initialize() (the start-up does).
// SceneSingleton<T> the same per scene, not kept across loads; runs
//                   Initialize() every time it binds (once per scene).
// Singleton<T>      a plain object made on first use, never replaced.
//
// T names itself with ENGINE_COMPONENT (its full name is logged).

#include <memory>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Framework::Core {

namespace Detail {

// Shared by both component singletons: logs the bound object's name.
class SingletonBehaviour : public SystemBehaviour {
public:
    void Initialize() override {
        if (auto* go = GetGameObject()) Engine::Log::Info(go->Name() + " is Initialized");
    }
};

// The first active T of the loaded scenes, or a new object named after T.
template <class T>
T* FindOrCreate(bool logMissing) {
    if (T* found = Engine::FindObjectOfType<T>()) return found;
    if (logMissing) Engine::Log::Info(std::string(T::kFullName) + "is nothing");
    return Engine::GameObject::Create(std::string(T::kSimpleName))->template AddComponent<T>();
}

}  // namespace Detail

template <class T>
class GameSingleton : public Detail::SingletonBehaviour {
public:
    static T* Instance() {
        if (T* bound = instance.Get(); bound && !bound->IsDestroying()) return bound;
        Engine::Log::Info("create SingletonBehaviour<" + std::string(T::kFullName) + ">");
        T* found = Detail::FindOrCreate<T>(true);
        Engine::DontDestroyOnLoad(found->GetGameObject());
        instance = found;
        return found;
    }
    static bool HasInstance() { return static_cast<bool>(instance); }

private:
    static inline Engine::Ref<T> instance;
};

template <class T>
class SceneSingleton : public Detail::SingletonBehaviour {
public:
    static T* Instance() {
        if (T* bound = instance.Get(); bound && !bound->IsDestroying()) return bound;
        T* found = Detail::FindOrCreate<T>(false);
        instance = found;
        static_cast<SystemBehaviour*>(found)->Initialize();
        return found;
    }
    static bool HasInstance() { return static_cast<bool>(instance); }

private:
    static inline Engine::Ref<T> instance;
};

template <class T>
class Singleton {
public:
    static T* Instance() {
        if (!instance) instance = std::make_unique<T>();
        return instance.get();
    }
    // Tests only: forgets the object so the next Instance() makes a new one.
    static void ResetInstanceForTests() { instance.reset(); }

private:
    static inline std::unique_ptr<T> instance;
};

}  // namespace Client::Framework::Core
