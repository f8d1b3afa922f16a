/*
 * Keeps the process's one review service and supplies the form that only logs. Request posts back
 * a fresh info, and Launch accepts it by its nonzero id alone. Both answer through
 * MainThread::Post.
 */
#include "engine/platform/review.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace Engine {

namespace {
std::unique_ptr<ReviewService>& Current() {
    static std::unique_ptr<ReviewService> service = std::make_unique<LogReview>();
    return service;
}
}  // namespace

std::string_view ToString(ReviewError error) {
    switch (error) {
        case ReviewError::None: return "None";
        case ReviewError::Unavailable: return "Unavailable";
        case ReviewError::InvalidInfo: return "InvalidInfo";
        case ReviewError::Busy: return "Busy";
    }
    return "None";
}

ReviewInfo ReviewService::NewInfo() {
    // Counting starts at 1 because id 0 marks an empty info, so the first two requests carry 1 and
    // 2.
    static std::atomic<std::uint64_t> next{1};
    return {next.fetch_add(1)};
}

// The old service is destroyed here, which ends any reference taken from an earlier Get.
void Review::Use(std::unique_ptr<ReviewService> service) {
    Current() = service ? std::move(service) : std::make_unique<LogReview>();
}

ReviewService& Review::Get() { return *Current(); }

void ReviewService::Request(std::function<void(ReviewError, ReviewInfo)> onRequested) {
    if (onRequested) MainThread::Post([onRequested, info = NewInfo()] { onRequested(ReviewError::None, info); });
}

void LogReview::Launch(const ReviewInfo& info, std::function<void(ReviewError)> onLaunched) {
    if (info.Valid()) Log::Info("Review: the store would ask the player for a review now");
    // Settled before posting, since the caller's info may be gone when the callback runs.
    const ReviewError error = info.Valid() ? ReviewError::None : ReviewError::InvalidInfo;
    if (onLaunched) MainThread::Post([onLaunched, error] { onLaunched(error); });
}

}  // namespace Engine
