#pragma once
// The store's in-app review flow: ask for the flow first, then launch it with
// what the request gave. The store decides whether the player sees anything;
// the game never learns the player's answer.
//
//   Engine::Review::Get().Request([](Engine::ReviewError error, Engine::ReviewInfo info) {
//       if (error == Engine::ReviewError::None) Engine::Review::Get().Launch(info, [](Engine::ReviewError) {});
//   });
//
// Both answers come on the main thread on a later frame, never inside the
// call. Launch with an empty info answers InvalidInfo.
//
// Until a form is installed (and after Use(null)) the log-only form answers:
// requests succeed, and a launch writes one log line and completes on the
// next frame. The executable installs the desktop form:
//   - a launch opens a modal card over everything, above the placeholder ads:
//     "このゲームを楽しんでいますか？" with "評価する" and "あとで" (in English
//     when the system language is not Japanese); the card takes every tap;
//   - "評価する" opens the store page given at install through
//     Application::OpenURL, only when it is an https address (else logged);
//     either button closes the card, and the launch completes then; while
//     it is up no key reaches the game, and Escape answers "あとで";
//   - within 24 hours of the last card shown (the time is kept under the
//     preference key "Engine.DesktopReview.LastShown") no card is shown and
//     the launch completes on the next frame; a last time in the future
//     (the clock was set back) does not hold the card back;
//   - a launch while the card is up answers Busy.
// Tests install Engine::Testing::FakeReview.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class ReviewError { None, Unavailable, InvalidInfo, Busy };
std::string_view ToString(ReviewError error);   // "None", "Unavailable", ...

// What a successful request hands to Launch.
struct ReviewInfo {
    std::uint64_t id = 0;   // 0: none
    bool Valid() const { return id != 0; }
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    // This form: succeeds with a new info on a later frame.
    virtual void Request(std::function<void(ReviewError, ReviewInfo)> onRequested);
    virtual void Launch(const ReviewInfo& info, std::function<void(ReviewError)> onLaunched) = 0;

protected:
    static ReviewInfo NewInfo();   // a process-wide unique info
};

class Review {
public:
    static void Use(std::unique_ptr<ReviewService> service);
    static ReviewService& Get();
};

class LogReview final : public ReviewService {
public:
    void Launch(const ReviewInfo& info, std::function<void(ReviewError)> onLaunched) override;
};

// storeUrl: the game's store page ("https://...?id=<bundle id>").
std::unique_ptr<ReviewService> MakeDesktopReview(std::string storeUrl);

}  // namespace Engine
