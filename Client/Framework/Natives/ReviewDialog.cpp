#include "Client/Framework/Natives/ReviewDialog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/platform/review.h"

namespace Client::Framework {

namespace {

// An answer the flow waits for; the service's callback fills it.
struct ReviewAnswer {
    bool done = false;
    Engine::ReviewError error = Engine::ReviewError::None;
    Engine::ReviewInfo info;
};

}  // namespace

// Request, then launch. The answers are shared with the callbacks, so one
// that arrives after the task has ended writes only into its own block.
Engine::Task ReviewDialog::RequestReview() {
    auto request = std::make_shared<ReviewAnswer>();
    Engine::Review::Get().Request([request](Engine::ReviewError error, Engine::ReviewInfo info) {
        request->error = error;
        request->info = info;
        request->done = true;
    });
    // Awaited by name: g++ 12 destroys a temporary awaiter's captures twice.
    Engine::WaitUntil requested{[answer = request.get()] { return answer->done; }};
    co_await requested;
    if (request->error != Engine::ReviewError::None) {
        Engine::Log::Info("Review request Error:" + std::string(Engine::ToString(request->error)));
        co_return;
    }

    auto launch = std::make_shared<ReviewAnswer>();
    Engine::Review::Get().Launch(request->info, [launch](Engine::ReviewError error) {
        launch->error = error;
        launch->done = true;
    });
    Engine::WaitUntil launched{[answer = launch.get()] { return answer->done; }};
    co_await launched;
    if (launch->error != Engine::ReviewError::None)
        Engine::Log::Info("Review launch Error:" + std::string(Engine::ToString(launch->error)));
}

void ReviewDialog::Execute(int count) {
    if (std::find(reviewTimingList.begin(), reviewTimingList.end(), count) == reviewTimingList.end()) return;
    Engine::Log::Info("ReviewDialog.Execute");
    StartTask(RequestReview());
}

void ReviewDialog::_ExecuteAndroid() { StartTask(RequestReview()); }

}  // namespace Client::Framework
