#pragma once
// The operating system's tracking-authorization prompt. Where the system has
// it (IsAvailable), Request shows it once and answers the status the player
// chose, on the main thread on a later frame.
//
// Status: -1 no prompt on this system; 0 not determined, 1 restricted,
// 2 denied, 3 authorized.
//
// The default form (and the desktop's, after Use(null)) has no prompt:
// IsAvailable false, OsVersion 0, Status -1, and Request answers -1 on a
// later frame. Tests install Engine::Testing::FakeTrackingPrompt.

#include <functional>
#include <memory>

namespace Engine {

class TrackingPromptService {
public:
    virtual ~TrackingPromptService() = default;
    virtual bool IsAvailable() const = 0;
    virtual float OsVersion() const = 0;   // the system's version number; 0 where unknown
    virtual int Status() const = 0;
    virtual void Request(std::function<void(int status)> onAnswered) = 0;
};

class TrackingPrompt {
public:
    static void Use(std::unique_ptr<TrackingPromptService> service);
    static TrackingPromptService& Get();
};

std::unique_ptr<TrackingPromptService> MakeDesktopTrackingPrompt();

}  // namespace Engine
