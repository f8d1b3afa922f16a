#pragma once
// Screen captures to a PNG file in the player's data folder.
//
// Capture(file, beforeFunc, afterFunc), over frames:
//   1. beforeFunc() (the caller may hide what the picture must not show);
//   2. at the end of that frame, the frame just drawn is written to file,
//      a name relative to the persistent data folder;
//   3. at the end of the next frame, then 0.3 seconds later, afterFunc(file).
// A capture that fails (no frame drawn yet, a name that is empty, absolute
// or holds "..", a backslash or NUL, a file that can't be written) is
// logged and answers afterFunc("") at the same moment.
//
// One instance: a second copy removes itself as it comes into being.

#include <functional>
#include <string>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Core {

class ScreenShot : public GameSingleton<ScreenShot> {
    ENGINE_COMPONENT(ScreenShot, "Client.Framework.Core.ScreenShot")

public:
    using BeforeCapture = std::function<void()>;
    using AfterCapture = std::function<void(const std::string& file)>;

    static constexpr float kAfterDelay = 0.3f;

    void Capture(const std::string& file, BeforeCapture beforeFunc, AfterCapture afterFunc);

protected:
    void Awake() override;

private:
    static Engine::Task CaptureTask(std::string file, BeforeCapture beforeFunc, AfterCapture afterFunc);
};

}  // namespace Client::Framework::Core
