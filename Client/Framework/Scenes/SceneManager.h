#pragma once
// Every scene change of the game: cover the screen with a named transition,
// load the target scene in the frame the cover is complete, and uncover the
// screen when the new scene asks for it (FadeIn).
//
//   SceneManager::Instance()->Load("MainScene");   // 0.25 s white fade
//   ...the new scene, once ready:
//   SceneManager::Instance()->FadeIn();
//
// The manager and its transitions survive scene loads. After a completed
// fade-out the cover stays up (and stays current) until FadeIn.
//
// Without a transition of the given name (logged) nothing can be faded: Load
// and FadeOut load at once, FadeIn ends at once, IsFading() is false.

#include <string>
#include <string_view>
#include <unordered_map>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Scenes/SceneTransitions/SceneTransition.h"

namespace Client::Framework::Scenes {

class SceneManager : public Core::GameSingleton<SceneManager> {
    ENGINE_COMPONENT(SceneManager, "Client.Framework.Scenes.SceneManager")

public:
    using SceneTransition = SceneTransitions::SceneTransition;

    enum class Step { Idle = 0, Fading = 1, FadeOut = 2, FadeIn = 3 };

    static constexpr std::string_view DefaultTransitionPath = "Client/Scripts/Framework/Scene/SceneTransitions/";
    static constexpr std::string_view DefaultTransitionName = "ColorFadeTransition";
    static constexpr float DefaultFadeTime = 0.25f;

    // Once per process: adds the child "ColorFadeTransition" (active, clear)
    // unless the manager already has it.
    void Initialize() override;

    // ---- Scene changes ------------------------------------------------------
    // Fades out, then loads targetScene. While a fade-out is already running
    // the scene is loaded at once and that fade-out runs on. An unknown scene
    // name is logged and changes nothing.
    void Load(const std::string& targetScene, float fade_time = DefaultFadeTime,
              const std::string& transitionName = std::string(DefaultTransitionName));
    // Covers (FadeOut) or uncovers (FadeIn) the screen over fade_time seconds;
    // a negative time reuses the transition's previous length. Either one
    // interrupts a running fade of the other kind, restarting from its start.
    // FadeIn forgets a scene that a running fade-out was going to load.
    void FadeOut(float fade_time = DefaultFadeTime, const std::string& transitionName = std::string(DefaultTransitionName));
    void FadeIn(float fade_time = DefaultFadeTime, const std::string& transitionName = std::string(DefaultTransitionName));
    // True while the current transition's fade has not reached its length.
    bool IsFading() const;

    // A direct child of the manager's object with that name and a transition
    // on it, remembered by name; null (logged) when there is none.
    SceneTransition* GetTransition(const std::string& transitionName);

    // ---- State (the cover's drawing and tests) ------------------------------
    Step CurrentStep() const { return step; }
    SceneTransition* CurrentTransition() const { return currentTransition.Get(); }
    const std::string& TargetSceneName() const { return targetSceneName; }

protected:
    // A second manager (placed in scene data) removes itself.
    void Start() override;
    void Update() override;

private:
    // Makes the named transition current (deactivating another current one);
    // null when there is none.
    SceneTransition* BeginFade(const std::string& transitionName);
    void _fadeOut();
    void _fadeIn();
    // Requests the load of targetSceneName and forgets it, so no later fade
    // loads it a second time.
    void _loadScene();

    Engine::Ref<SceneTransition> currentTransition;
    std::string targetSceneName;
    std::unordered_map<std::string, Engine::Ref<SceneTransition>> transitions;
    Step step = Step::Idle;
};

}  // namespace Client::Framework::Scenes
