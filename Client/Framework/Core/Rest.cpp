/*
 * Get and Post differ only in how the request is made: both start WaitForRequest, which waits in
 * ResponceCheckForTimeOutWWW, runs the callback and then frees the runner.
 */
#include "Client/Framework/Core/Rest.h"

namespace Client::Framework::Core {

std::shared_ptr<Engine::HttpRequest> Rest::Get(const std::string& url, Callback callback) {
    auto request = Engine::HttpRequest::Get(url);
    StartTask(WaitForRequest(request, std::move(callback)));
    return request;
}

std::shared_ptr<Engine::HttpRequest> Rest::Post(const std::string& url, const Engine::HttpForm& post, Callback callback,
                                                std::size_t maxReplyBytes) {
    auto request = Engine::HttpRequest::PostForm(url, post, maxReplyBytes);
    StartTask(WaitForRequest(request, std::move(callback)));
    return request;
}

Engine::Task Rest::WaitForRequest(std::shared_ptr<Engine::HttpRequest> request, Callback callback) {
    // Ends the same way on completion and on timeout, so the callback has to look at the request
    // to tell them apart.
    co_await ResponceCheckForTimeOutWWW(request, TIME_OUT);
    Engine::Log::Info("Rest WaitForRequest : " + GetGameObject()->Name());
    if (callback) callback(*request);
    callback = nullptr;
    // Comes after the callback: until then the object counts as busy, so a request started inside
    // the callback through Restful gets another runner.
    SetActive(false);
}

Engine::Task Rest::ResponceCheckForTimeOutWWW(std::shared_ptr<Engine::HttpRequest> request, float timeout) {
    const float start = Engine::Time::TimeSinceStart();
    while (!request->IsDone()) {
        if (Engine::Time::TimeSinceStart() - start >= timeout) {
            Engine::Log::Warning("TimeOut");
            break;
        }
        co_await Engine::NextFrame{};
    }
    // A request already done on entry skips the loop, and this wait alone delays its callback.
    co_await Engine::NextFrame{};
}

}  // namespace Client::Framework::Core
