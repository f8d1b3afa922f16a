/*
 * Measures how long the program takes from the start of main to the first frame that shows a
 * playable puzzle, prints one line and quits. InstallStartupProbe stores the start time and hooks
 * the window's creation; from then on OnPhase watches the frame phases and notes when the boot
 * scene has started and when MainScene is active. The report is written at the end of the frame
 * whose present step found the puzzle ready.
 */
#include "app/StartupProbe.h"

#include <cstdio>
#include <optional>
#include <string>

#include "Client/Game/Scene/BootScene.h"
#include "Client/Game/Scene/MainScene.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "engine/platform/desktop_shell.h"

namespace App {

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// An empty cell list doesn't count as ready, even in the Idle state, since there would be no board
// to show.
bool PuzzleReady() {
    const auto* scene = Engine::FindObjectOfType<Client::Game::Scene::MainScene>();
    return scene && scene->CurrentStateName() == "Idle" && scene->wordController &&
           !scene->wordController->GetCellDataList().empty();
}

const char* TypeName(Engine::GuiElementType type) {
    switch (type) {
        case Engine::GuiElementType::Box: return "Box";
        case Engine::GuiElementType::Label: return "Label";
        case Engine::GuiElementType::Button: return "Button";
        case Engine::GuiElementType::TextField: return "TextField";
        case Engine::GuiElementType::Texture: return "Texture";
    }
    return "?";
}

// This frame's GUI elements after their count, each as its type and its
// text in brackets: "gui 2: Texture[] Box[Mem: 0.00MB FPS: 0.0 fps]".
std::string GuiTexts() {
    const auto& elements = Engine::Gui::Elements();
    std::string out = "gui " + std::to_string(elements.size()) + ":";
    for (const auto& e : elements) {
        // A copy, so that replacing line breaks leaves the element's own text alone.
        std::string text = e.text;
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';   // the probe writes one line
        out.append(" ").append(TypeName(e.type)).append("[").append(text).append("]");
    }
    return out;
}

bool BootStarted() {
    const auto* boot = Engine::FindObjectOfType<Client::Game::Scene::BootScene>();
    return boot && boot->IsStarted();
}

class StartupProbe final : public Engine::WorldService {
public:
    Clock::time_point mainStart;
    std::optional<Clock::time_point> window;

    void OnPhase(Engine::FramePhase phase) override {
        // Phases may still arrive after Quit is called; this keeps the line from being printed
        // twice.
        if (done_) return;
        const Clock::time_point now = Clock::now();
        // Each time is latched at the first phase that sees its condition, so its precision is the
        // gap between two phases.
        if (!booted_ && BootStarted()) booted_ = now;
        if (!loaded_ && Engine::SceneLoader::ActiveScene().Name() == "MainScene") loaded_ = now;
        // Idle seen by the frame's present step: that frame shows the board.
        if (phase == Engine::FramePhase::Present && loaded_ && PuzzleReady()) ready_ = true;
        if (phase != Engine::FramePhase::EndOfFrame || !ready_) return;
        done_ = true;
        // A missing mark falls back to the one before it, which makes its span 0.0 and adds the
        // time to the next span. The four spans therefore add up to the total: marks at 0, 120,
        // 200, 900 and 1000 ms give 120, 80, 700 and 100.
        const Clock::time_point windowAt = window.value_or(mainStart);
        const Clock::time_point bootAt = booted_.value_or(windowAt);
        std::printf("startup-probe: total %.1f ms; window %.1f ms; start-up %.1f ms; boot fade %.1f ms; scene build %.1f ms; %s\n",
                    Milliseconds(mainStart, now), Milliseconds(mainStart, windowAt), Milliseconds(windowAt, bootAt),
                    Milliseconds(bootAt, *loaded_), Milliseconds(*loaded_, now), GuiTexts().c_str());
        std::fflush(stdout);
        Engine::Application::Quit();
    }

private:
    std::optional<Clock::time_point> booted_;
    std::optional<Clock::time_point> loaded_;
    bool ready_ = false;
    bool done_ = false;
};

}  // namespace

// Call this before the window is created, or the hook misses it and the window span reads 0.0.
void InstallStartupProbe(Clock::time_point mainStart) {
    auto& probe = Engine::World::Get().Service<StartupProbe>();
    probe.mainStart = mainStart;
    Engine::DesktopShell::SetWindowHook([](void*) { Engine::World::Get().Service<StartupProbe>().window = Clock::now(); });
}

}  // namespace App
