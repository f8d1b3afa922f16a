/*
 * Runs actions later as coroutines on one shared host object, made on first use. The unbound and
 * owner-bound calls share the same two coroutines. An owner is checked at the call and, if there
 * is a wait, again after it.
 */
#include "Client/Framework/Vender/CoroutineCommon.h"

namespace Client::Framework::Vender {

namespace {

Engine::Ref<Client::CoroutineCommonHost> g_host;

// Unbound calls have no owner (an empty handle that is never checked).
bool Gone(const Engine::Object* owner) { return !owner || !owner->LifeToken()->alive || owner->IsDestroying(); }

// The parameters are taken by value because the coroutine outlives the call; references to the
// caller's variables would dangle after the wait.
Engine::Task OneFrameThen(Engine::Ref<const Engine::Object> owner, bool bound, std::function<void()> act) {
    co_await Engine::NextFrame{};
    // bound is needed because an empty handle alone cannot tell "no owner given" from "owner
    // destroyed".
    if (bound && Gone(owner.Get())) co_return;
    act();
}

Engine::Task SecondsThen(float seconds, Engine::Ref<const Engine::Object> owner, bool bound, std::function<void()> act) {
    co_await Engine::WaitForSeconds{seconds};
    if (bound && Gone(owner.Get())) co_return;
    act();
}

}  // namespace

Client::CoroutineCommonHost* CoroutineCommon::Host() {
    // The handle also becomes empty if the host is destroyed, and a new one is then made.
    if (!g_host) {
        Engine::GameObject* go = Engine::GameObject::Create("CoroutineCommon");
        Engine::DontDestroyOnLoad(go);
        g_host = go->AddComponent<Client::CoroutineCommonHost>();
    }
    return g_host.Get();
}

void CoroutineCommon::CallWaitForOneFrame(std::function<void()> act) {
    Host()->StartTask(OneFrameThen({}, false, std::move(act)));
}

void CoroutineCommon::CallWaitForOneFrame(const Engine::Object* owner, std::function<void()> act) {
    if (Gone(owner)) return;
    Host()->StartTask(OneFrameThen(owner, true, std::move(act)));
}

void CoroutineCommon::CallWaitForSeconds(float seconds, std::function<void()> act) {
    if (seconds <= 0.0f) {
        act();
        return;
    }
    Host()->StartTask(SecondsThen(seconds, {}, false, std::move(act)));
}

void CoroutineCommon::CallWaitForSeconds(const Engine::Object* owner, float seconds, std::function<void()> act) {
    // Comes before the zero-delay case, so a destroyed owner stops an immediate action too.
    if (Gone(owner)) return;
    if (seconds <= 0.0f) {
        act();
        return;
    }
    Host()->StartTask(SecondsThen(seconds, owner, true, std::move(act)));
}

}  // namespace Client::Framework::Vender
