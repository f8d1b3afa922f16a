#pragma once
// The process-wide HTTP request pool. Each request runs on a free runner
// (Rest) living on a child object of the pool's object; the pool grows to
// the largest number of requests in flight at once and never shrinks. The
// request is returned at once; the callback gets it exactly once, on the
// main thread, when it finished or timed out (Rest).

#include <string>
#include <vector>

#include "Client/Framework/Core/Rest.h"
#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Core {

class Restful : public GameSingleton<Restful> {
    ENGINE_COMPONENT(Restful, "Client.Framework.Core.Restful")

public:
    std::shared_ptr<Engine::HttpRequest> GET(const std::string& url, Rest::Callback callback);
    // Logs "Post Create:" and the URL (never the fields). A reply longer
    // than maxReplyBytes fails (Engine::HttpRequest::kNoReplyLimit: any).
    std::shared_ptr<Engine::HttpRequest> POST(const std::string& url, const Engine::HttpForm& post, Rest::Callback callback,
                                              std::size_t maxReplyBytes = Engine::HttpRequest::kNoReplyLimit);

    // The first runner whose object is inactive, activated; else a new runner
    // on a new child object "Rest" + the number of runners before it.
    Rest* GetFreeObject();

private:
    std::vector<Engine::Ref<Rest>> restObjectList;
};

}  // namespace Client::Framework::Core
