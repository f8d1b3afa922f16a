/*
 * Photographs character models one at a time by switching their objects on and off around a screen
 * capture. Both requests hide the characters, set the shared shooting flag and go through
 * ScreenShot, which frames the target and starts the Capture task. Capture reports back through
 * the callback it was handed, and that callback either ends the request or moves curShotCharaList
 * on to its next entry. The flag is cleared only at the end of that chain, so each path must reach
 * its callback.
 */
#include "Client/Game/Tools/ScreenShotTool.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture.h"

namespace {

// "/", "\", NUL and control characters become "_".
std::string FileNamePart(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        // Through a signed char the bytes of a UTF-8 name from 0x80 up would be negative, count as
        // below 0x20 and be replaced.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
    }
    return out;
}

bool IsFile(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

void ScreenShotTool::SetRootContainer(const std::vector<Engine::Transform*>& containers) {
    rootContainerList.assign(containers.begin(), containers.end());
}

Engine::Vector3 ScreenShotTool::FramingPoint(const Engine::Transform& target) {
    const auto renderers = target.GetGameObject()->GetComponentsInChildren<Engine::Renderer>(true);
    const Engine::Vector3 at = target.Position();
    if (renderers.empty()) return {at.x, 0, 0};
    // Starting at the infinities lets the first renderer set all three values. Bounds of y 0 to 2
    // and 1 to 3 give top 3, bottom 0 and a middle of 1.5.
    float front = -std::numeric_limits<float>::infinity();
    float top = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    for (const Engine::Renderer* r : renderers) {
        const Engine::Bounds b = r->Bounds();
        front = std::max(front, b.center.z + b.Size().z / 2);
        top = std::max(top, b.Max().y);
        bottom = std::min(bottom, b.Min().y);
    }
    return {at.x, (top + bottom) / 2, front};
}

std::string ScreenShotTool::ShotFileName(const Engine::Transform& target) {
    const Engine::Transform* parent = target.Parent();
    const std::string parentName = parent ? parent->GetGameObject()->Name() : std::string();
    return FileNamePart(parentName) + "_" + FileNamePart(target.GetGameObject()->Name()) + ".png";
}

void ScreenShotTool::ShowAll(bool show) {
    for (const auto& container : rootContainerList) {
        if (!container) continue;
        // Hiding walks the active characters; showing takes the inactive ones too.
        for (Engine::Animator* a : container->GetGameObject()->GetComponentsInChildren<Engine::Animator>(show))
            a->GetGameObject()->SetActive(show);
    }
}

bool ScreenShotTool::Busy(const char* request) const {
    if (shooting) Engine::Log::Warning(std::string("ScreenShotTool: ") + request + " refused: a shot is running");
    return shooting;
}

void ScreenShotTool::TestScreenShot() {
    if (Busy("TestScreenShot")) return;
    if (!fiestTargetGameObject) {
        Engine::Log::Warning("ScreenShotTool: TestScreenShot without a target");
        return;
    }
    shotFiles.clear();
    // Comes before ScreenShot, which activates its target; hiding afterwards would also hide a
    // target that stands in a container.
    ShowAll(false);
    shooting = true;
    ScreenShot(fiestTargetGameObject->GetTransform(), [this] {
        ShowAll(true);
        shooting = false;
    });
}

void ScreenShotTool::AllScreenShot() {
    if (Busy("AllScreenShot")) return;
    shotFiles.clear();
    curShotCharaList.clear();
    for (const auto& container : rootContainerList) {
        if (!container) continue;
        for (Engine::Animator* a : container->GetGameObject()->GetComponentsInChildren<Engine::Animator>(true)) {
            a->GetGameObject()->SetActive(false);
            curShotCharaList.emplace_back(a->GetTransform());
        }
    }
    if (curShotCharaList.empty()) return;
    shooting = true;
    ShootNext();
}

// Shoots the front entry and is called again from that shot's callback, so the next shot starts
// only after the one before it has finished or timed out.
void ScreenShotTool::ShootNext() {
    // Characters destroyed while waiting are passed over.
    std::erase_if(curShotCharaList, [](const auto& t) { return !t; });
    if (curShotCharaList.empty()) {
        ShowAll(true);
        shooting = false;
        return;
    }
    ScreenShot(curShotCharaList.front().Get(), [this] {
        if (curShotCharaList.empty()) return;
        // The character may have been destroyed during its shot; the entry is erased either way,
        // so the chain moves on.
        if (Engine::Transform* shot = curShotCharaList.front().Get()) shot->GetGameObject()->SetActive(false);
        curShotCharaList.erase(curShotCharaList.begin());
        ShootNext();
    });
}

void ScreenShotTool::ScreenShot(Engine::Transform* target, std::function<void()> callBack) {
    if (!target) {
        Engine::Log::Warning("ScreenShotTool: ScreenShot without a target");
        // Called without a target too, so a caller waiting for the end of the shot isn't left
        // hanging.
        if (callBack) callBack();
        return;
    }
    target->GetGameObject()->SetActive(true);
    if (camera) camera->GetTransform()->SetPosition(FramingPoint(*target) + cameraOffset);
    StartTask(Capture(ShotFileName(*target), std::move(callBack)));
}

// Takes both arguments by value, because the coroutine outlives the call that started it.
Engine::Task ScreenShotTool::Capture(std::string file, std::function<void()> callBack) {
    co_await Engine::WaitForEndOfFrame{};
    std::error_code ec;
    // A picture left from an earlier run would end the wait below before the new one was written.
    std::filesystem::remove(file, ec);
    Engine::ScreenCapture::CaptureScreenshot(file);
    float waited = 0;
    while (!IsFile(file) && waited < kWaitLimitSeconds) {
        co_await Engine::NextFrame{};
        // Unscaled time lets the limit run out even while the time scale is 0.
        waited += Engine::Time::UnscaledDeltaTime();
    }
    if (IsFile(file)) shotFiles.push_back(file);
    else Engine::Log::Warning("待機時間が上限に達しました！正常にスクリーンショットが保存できていません！");
    if (callBack) callBack();
}
