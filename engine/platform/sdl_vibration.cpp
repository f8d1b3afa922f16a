// The desktop vibration: a log line, a rumble of the attached game
// controllers and a short nudge of the game view.
#include <SDL.h>

#include <algorithm>
#include <fmt/format.h>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/vibration.h"
#include "engine/render/graphics.h"

namespace Engine {

namespace {

constexpr float kNudgePixels = 3.0f;
constexpr Uint16 kRumbleStrength = 0xC000;

// Holds the view nudged until the last vibration's end (real time); a world
// reset ends it.
class ViewNudgeService final : public WorldService {
public:
    ~ViewNudgeService() override {
        if (active_) Graphics::SetViewNudge({0, 0});
    }

    void Hold(int milliseconds) {
        const float end = Time::UnscaledTime() + static_cast<float>(milliseconds) / 1000.0f;
        end_ = active_ ? std::max(end_, end) : end;
        active_ = true;
        Graphics::SetViewNudge({kNudgePixels, 0});
    }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Render || !active_ || Time::UnscaledTime() < end_) return;
        active_ = false;
        Graphics::SetViewNudge({0, 0});
    }

private:
    bool active_ = false;
    float end_ = 0;
};

class DesktopVibration final : public VibrationService {
public:
    ~DesktopVibration() override {
        // After SDL_Quit the controllers are gone already.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
            for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    }

    void Vibrate(int milliseconds) override {
        if (milliseconds <= 0) return;
        Log::Info(fmt::format("Vibrate {} ms", milliseconds));
        Rumble(milliseconds);
        World::Get().Service<ViewNudgeService>().Hold(milliseconds);
    }

private:
    // Rumbles every attached controller; opens the ones attached since the
    // last call and forgets the detached ones.
    void Rumble(int milliseconds) {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {   // no window (headless, or after the shell quit)
            controllers_.clear();
            return;
        }
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            if (!warned_) Log::Warning(fmt::format("Vibration: no game controller support: {}", SDL_GetError()));
            warned_ = true;
            return;
        }
        std::erase_if(controllers_, [](SDL_GameController* c) {
            if (SDL_GameControllerGetAttached(c)) return false;
            SDL_GameControllerClose(c);
            return true;
        });
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            const bool open = std::any_of(controllers_.begin(), controllers_.end(), [id](SDL_GameController* c) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
            });
            if (open) continue;
            if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
        }
        for (SDL_GameController* c : controllers_)
            SDL_GameControllerRumble(c, kRumbleStrength, kRumbleStrength, static_cast<Uint32>(milliseconds));
    }

    std::vector<SDL_GameController*> controllers_;
    bool warned_ = false;
};

}  // namespace

std::unique_ptr<VibrationService> MakeDesktopVibration() { return std::make_unique<DesktopVibration>(); }

}  // namespace Engine
