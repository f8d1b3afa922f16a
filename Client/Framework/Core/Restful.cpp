/*
 * Passes each request to a runner from GetFreeObject; the active flag of the runner's object marks
 * it busy, set here and cleared by Rest at the end.
 */
#include "Client/Framework/Core/Restful.h"

namespace Client::Framework::Core {

std::shared_ptr<Engine::HttpRequest> Restful::GET(const std::string& url, Rest::Callback callback) {
    return GetFreeObject()->Get(url, std::move(callback));
}

std::shared_ptr<Engine::HttpRequest> Restful::POST(const std::string& url, const Engine::HttpForm& post,
                                                   Rest::Callback callback, std::size_t maxReplyBytes) {
    Engine::Log::Info("Post Create:" + url);
    return GetFreeObject()->Post(url, post, std::move(callback), maxReplyBytes);
}

Rest* Restful::GetFreeObject() {
    for (const auto& rest : restObjectList) {
        // A runner whose component or object is gone is passed over but stays in the list.
        if (Engine::GameObject* go = rest ? rest->GetGameObject() : nullptr; go && !go->ActiveSelf()) {
            // Activated before it is returned, so a second request in the same frame can't pick it
            // too.
            go->SetActive(true);
            return rest.Get();
        }
    }
    Engine::GameObject* go = Engine::GameObject::Create("Rest" + std::to_string(restObjectList.size()), GetTransform());
    Rest* rest = go->AddComponent<Rest>();
    restObjectList.emplace_back(rest);
    return rest;
}

}  // namespace Client::Framework::Core
