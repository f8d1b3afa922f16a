/*
 * Capture only starts CaptureTask, which carries the outcome in a local flag from the write to the
 * final callback.
 */
#include "Client/Framework/Core/ScreenShot.h"

#include "engine/core/application.h"
#include "engine/render/screen_capture.h"
#include "engine/resources/resources.h"

namespace Client::Framework::Core {

void ScreenShot::Awake() {
    // HasInstance is asked first because Instance() would search for or create an object when none
    // is bound.
    if (HasInstance() && Instance() != this) Engine::Destroy(this);
}

void ScreenShot::Capture(const std::string& file, BeforeCapture beforeFunc, AfterCapture afterFunc) {
    StartTask(CaptureTask(file, std::move(beforeFunc), std::move(afterFunc)));
}

// Takes its arguments by value because the task outlives the call to Capture, whose references may
// be gone after the first wait.
Engine::Task ScreenShot::CaptureTask(std::string file, BeforeCapture beforeFunc, AfterCapture afterFunc) {
    if (beforeFunc) beforeFunc();
    co_await Engine::WaitForEndOfFrame{};
    bool written = false;
    // Checked before the join, since an absolute name or ".." would lead the write out of the data
    // folder.
    if (Engine::Resources::IsSafePath(file)) {
        written = Engine::ScreenCapture::CaptureScreenshot(Engine::Application::PersistentDataPath() / file);
        if (!written) Engine::Log::Warning("ScreenShot: the capture was not written");
    } else {
        Engine::Log::Warning("ScreenShot: refused the file name");
    }
    co_await Engine::WaitForEndOfFrame{};
    co_await Engine::WaitForSeconds{kAfterDelay};
    if (afterFunc) afterFunc(written ? file : std::string());
}

}  // namespace Client::Framework::Core
