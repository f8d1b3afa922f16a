#pragma once
// A review flow for tests: records the calls, answers with the scripted
// errors on the next frame, or holds the answers until the test releases
// them.
//
//   auto* review = Engine::Testing::FakeReview::Install();
//   review->requestError = Engine::ReviewError::Unavailable;

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/review.h"

namespace Engine::Testing {

class FakeReview final : public ReviewService {
public:
    // Installs a new fake as the service; it stays valid until another
    // service is installed (the harness puts the log form back).
    static FakeReview* Install();

    void Request(std::function<void(ReviewError, ReviewInfo)> onRequested) override;
    void Launch(const ReviewInfo& info, std::function<void(ReviewError)> onLaunched) override;

    // ---- Script -------------------------------------------------------------
    ReviewError requestError = ReviewError::None;   // not None: the request gives no info
    ReviewError launchError = ReviewError::None;
    bool holdAnswers = false;

    // ---- Record -------------------------------------------------------------
    std::vector<std::string> calls;   // "Request", "Launch"

    std::size_t Held() const { return held_.size(); }
    void ReleaseAll();   // posts the held answers, oldest first

private:
    void Answer(std::function<void()> answer);

    std::deque<std::function<void()>> held_;
};

}  // namespace Engine::Testing
