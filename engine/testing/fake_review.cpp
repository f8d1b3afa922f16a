/*
 * Test double for the review flow. Request and Launch settle their result during the call, from
 * the scripted errors, and pass it to Answer, which posts it or holds it for ReleaseAll. Changing
 * the script afterwards doesn't affect answers already held.
 */
#include "engine/testing/fake_review.h"

#include <memory>

#include "engine/core/main_thread.h"

namespace Engine::Testing {

FakeReview* FakeReview::Install() {
    auto fake = std::make_unique<FakeReview>();
    FakeReview* raw = fake.get();
    Review::Use(std::move(fake));
    return raw;
}

void FakeReview::Request(std::function<void(ReviewError, ReviewInfo)> onRequested) {
    calls.emplace_back("Request");
    const ReviewError error = requestError;
    const ReviewInfo info = error == ReviewError::None ? NewInfo() : ReviewInfo{};
    // The null check sits inside the answer, so a call without a callback still counts in Held().
    Answer([onRequested = std::move(onRequested), error, info] {
        if (onRequested) onRequested(error, info);
    });
}

void FakeReview::Launch(const ReviewInfo& info, std::function<void(ReviewError)> onLaunched) {
    calls.emplace_back("Launch");
    // An invalid info wins over launchError, for example the empty one given by a failed Request.
    const ReviewError error = info.Valid() ? launchError : ReviewError::InvalidInfo;
    Answer([onLaunched = std::move(onLaunched), error] {
        if (onLaunched) onLaunched(error);
    });
}

void FakeReview::Answer(std::function<void()> answer) {
    if (holdAnswers)
        held_.push_back(std::move(answer));
    else
        MainThread::Post(std::move(answer));
}

void FakeReview::ReleaseAll() {
    while (!held_.empty()) {
        MainThread::Post(std::move(held_.front()));
        held_.pop_front();
    }
}

}  // namespace Engine::Testing
