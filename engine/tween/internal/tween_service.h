#pragma once
// The world's tween service: owns every tween that plays on its own and
// advances them at the frame's animate step, in the order they were made.

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/internal/tween_core.h"

namespace Engine::Detail {

class TweenService final : public WorldService {
public:
    void OnPhase(FramePhase phase) override;

    Tween Add(std::shared_ptr<TweenCore> core);
    void PauseAll();
    void RestartAll();
    void KillAll(bool complete);
    int ActiveCount() const;

    // Runs fn on a tween; a callback that throws kills that tween.
    static void Guarded(TweenCore& core, const std::function<void()>& fn);

private:
    void Advance();
    // Every tween that plays on its own and is not killed, made earlier first.
    std::vector<std::shared_ptr<TweenCore>> Live() const;

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;  // made during a walk: they join after it
    bool walking_ = false;
};

// Hands a new tween to the current world's service.
Tween Register(std::shared_ptr<TweenCore> core);

}  // namespace Engine::Detail
