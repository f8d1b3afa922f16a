#include "Client/Framework/Vender/CoroutineCommon.h"

namespace Client::Framework::Vender {

namespace {

Engine::Ref<Client::CoroutineCommonHost> g_host;

Engine::Task OneFrameThen(std::function<void()> act) {
    co_await Engine::NextFrame{};
    act();
}

Engine::Task SecondsThen(float seconds, std::weak_ptr<Engine::Detail::Life> owner, bool bound,
                         std::function<void()> act) {
    co_await Engine::WaitForSeconds{seconds};
    if (bound) {
        auto life = owner.lock();
        if (!life || !life->alive) co_return;
    }
    act();
}

}  // namespace

Client::CoroutineCommonHost* CoroutineCommon::Host() {
    if (!g_host) {
        Engine::GameObject* go = Engine::GameObject::Create("CoroutineCommon");
        Engine::DontDestroyOnLoad(go);
        g_host = go->AddComponent<Client::CoroutineCommonHost>();
    }
    return g_host.Get();
}

void CoroutineCommon::CallWaitForOneFrame(std::function<void()> act) { Host()->StartTask(OneFrameThen(std::move(act))); }

void CoroutineCommon::CallWaitForSeconds(float seconds, std::function<void()> act) {
    if (seconds <= 0.0f) {
        act();
        return;
    }
    Host()->StartTask(SecondsThen(seconds, {}, false, std::move(act)));
}

void CoroutineCommon::CallWaitForSeconds(const Engine::Object* owner, float seconds, std::function<void()> act) {
    if (!owner || !owner->LifeToken()->alive || owner->IsDestroying()) return;
    if (seconds <= 0.0f) {
        act();
        return;
    }
    Host()->StartTask(SecondsThen(seconds, owner->LifeToken(), true, std::move(act)));
}

}  // namespace Client::Framework::Vender
