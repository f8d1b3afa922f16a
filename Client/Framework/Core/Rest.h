#pragma once
// One runner of the HTTP request pool: carries one request at a time, waits
// for it once a frame for at most TIME_OUT seconds of game time, hands it to
// the callback whatever its outcome (one or two frames after it finished,
// never inside the call that started it) and then deactivates its object,
// which makes it free again. A timed-out request is not cancelled.

#include <functional>
#include <memory>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/net/http.h"

namespace Client::Framework::Core {

class Rest : public SystemBehaviour {
    ENGINE_COMPONENT(Rest, "Client.Framework.Core.Rest")

public:
    using Callback = std::function<void(const Engine::HttpRequest&)>;

    static constexpr float TIME_OUT = 5.0f;

    std::shared_ptr<Engine::HttpRequest> Get(const std::string& url, Callback callback);
    // maxReplyBytes: the longest reply accepted (Engine::HttpRequest::kNoReplyLimit: any).
    std::shared_ptr<Engine::HttpRequest> Post(const std::string& url, const Engine::HttpForm& post, Callback callback,
                                              std::size_t maxReplyBytes = Engine::HttpRequest::kNoReplyLimit);

    Engine::Task WaitForRequest(std::shared_ptr<Engine::HttpRequest> request, Callback callback);
    // Ends one frame after the request finished, or one frame after timeout
    // seconds of scaled time went by without it (logging "TimeOut").
    Engine::Task ResponceCheckForTimeOutWWW(std::shared_ptr<Engine::HttpRequest> request, float timeout);
};

}  // namespace Client::Framework::Core
