#pragma once
// Base of every scene's root component. When the scene starts it runs the
// start-up sequence (Boot), then, in its callback:
//   1. the first-launch step: "StartUp" + 1 (flushed); when that makes it 1,
//      the defaults of a new installation: volumes 0.5 and not muted,
//      "FastItemCount" + 3, "Vibration" 1, "FirstInstallVersion" = the
//      application's version, 100 coins;
//   2. once per process (the static `initalized`): 60 frames a second, the
//      tweening library, localisation, the ad wrapper, the saved volumes and
//      the skin and background defaults;
//   3. the log line "SceneBase [Initialized]", the scene's Initialize, and
//      `started`.
// The callback is bound to the scene: a scene destroyed before the sequence
// ends runs none of it.
//
// Each frame, once started, OnUpdate. A pause pauses every tween and calls
// OnSuspend, started or not; the resume of a started scene restarts every
// tween from its beginning and, through Boot.Resume, calls OnResume.

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Client::Game::Scene {

class SceneBase : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(SceneBase, "Client.Game.Scene.SceneBase")

public:
    // The scene's own start; this form logs "SceneBase.Initalize". A derived
    // scene need not call it.
    void Initialize() override;
    virtual void OnUpdate() {}
    virtual void OnSuspend() {}
    virtual void OnResume() {}

    bool IsStarted() const { return started; }
    static bool IsInitalized() { return initalized; }
    // Tests: the next scene start runs the once-per-process step again.
    static void ResetInitalizedForTests() { initalized = false; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnBooted();
    static void FirstLaunch();
    static void OncePerProcess();

    static inline bool initalized = false;
    bool started = false;
};

}  // namespace Client::Game::Scene
