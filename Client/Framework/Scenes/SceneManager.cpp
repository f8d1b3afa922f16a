/*
 * Drives scene changes as a small state machine. Load stores the target name and starts a
 * fade-out; Update then steps the current transition once a frame until its two times are equal,
 * and only then is the scene requested. step selects the direction, currentTransition the cover,
 * and an empty targetSceneName means there is nothing to load, so a plain FadeOut just covers the
 * screen.
 */
#include "Client/Framework/Scenes/SceneManager.h"

#include <fmt/format.h>

#include "Client/Framework/Scenes/SceneTransitions/ColorFadeTransition.h"

namespace Client::Framework::Scenes {

namespace {

// A direct child only: transition names are not paths.
Engine::Transform* DirectChild(Engine::Transform* parent, std::string_view name) {
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Engine::Transform* child = parent->GetChild(i);
        if (!child->GetGameObject()->IsDestroying() && child->GetGameObject()->Name() == name) return child;
    }
    return nullptr;
}

}  // namespace

void SceneManager::Initialize() {
    GameSingleton<SceneManager>::Initialize();
    // Either test is enough to skip creation, so a repeated call adds no second default child.
    if (currentTransition || DirectChild(cachedTransform(), DefaultTransitionName)) return;
    Engine::GameObject* go = Engine::GameObject::Create(std::string(DefaultTransitionName), cachedTransform());
    go->AddComponent<SceneTransitions::ColorFadeTransition>();
}

void SceneManager::Start() {
    // Returning here also keeps the duplicate's object from being marked to survive scene loads.
    if (Instance() != this) {
        Engine::Destroy(this);
        return;
    }
    Engine::DontDestroyOnLoad(cachedGameObject());
}

void SceneManager::Update() {
    if (step == Step::FadeIn) _fadeIn();
    else if (step == Step::FadeOut) _fadeOut();
}

void SceneManager::Load(const std::string& targetScene, float fade_time, const std::string& transitionName) {
    if (!Engine::SceneRegistry::Has(targetScene)) {
        Engine::Log::Error(fmt::format("SceneManager.Load: no scene named \"{}\"", targetScene));
        return;
    }
    targetSceneName = targetScene;
    // _loadScene empties the target name, so when the running fade-out completes it finds nothing
    // left to load.
    if (step == Step::FadeOut) {
        _loadScene();
        return;
    }
    FadeOut(fade_time, transitionName);
}

SceneManager::SceneTransition* SceneManager::BeginFade(const std::string& transitionName) {
    SceneTransition* next = GetTransition(transitionName);
    // A cover that is used again is not switched off in between, as when a fade-in follows a
    // fade-out with the same transition.
    if (SceneTransition* current = currentTransition.Get(); current && current != next) current->SetActive(false);
    currentTransition = next;
    if (next) next->SetActive(true);
    return next;
}

void SceneManager::FadeOut(float fade_time, const std::string& transitionName) {
    // Set before the branch: without a transition, _fadeOut returns step to Idle inside this call,
    // and a later assignment would undo that.
    step = Step::FadeOut;
    if (SceneTransition* t = BeginFade(transitionName)) t->StartFadeOut(fade_time);
    else _fadeOut();  // nothing to cover with: complete at once
}

void SceneManager::FadeIn(float fade_time, const std::string& transitionName) {
    targetSceneName.clear();
    step = Step::FadeIn;
    if (SceneTransition* t = BeginFade(transitionName)) t->StartFadeIn(fade_time);
    else _fadeIn();
}

bool SceneManager::IsFading() const {
    const SceneTransition* t = currentTransition.Get();
    return t && t->IsFading();
}

SceneManager::SceneTransition* SceneManager::GetTransition(const std::string& transitionName) {
    // A remembered transition that no longer exists reads as empty, and the children are searched
    // again.
    if (auto it = transitions.find(transitionName); it != transitions.end() && it->second) return it->second.Get();
    Engine::Transform* child = DirectChild(cachedTransform(), transitionName);
    SceneTransition* transition = child ? child->GetComponent<SceneTransition>() : nullptr;
    if (!transition) {
        Engine::Log::Error("[" + transitionName + "]がありません");
        return nullptr;
    }
    Engine::DontDestroyOnLoad(child->GetGameObject());
    transitions[transitionName] = transition;
    return transition;
}

void SceneManager::_fadeOut() {
    if (SceneTransition* t = currentTransition.Get()) {
        t->OnFadeOut();
        // With a 0.25 s ColorFadeTransition and frames of 0.1 s, CurrentTime goes 0.1, 0.2, 0.25,
        // so the third step passes this test and loads.
        if (t->IsFading()) return;
    }
    // Complete: the cover stays current and up over the new scene.
    _loadScene();
    step = Step::Idle;
}

void SceneManager::_fadeIn() {
    if (SceneTransition* t = currentTransition.Get()) {
        t->OnFadeIn();
        if (t->IsFading()) return;
        t->SetActive(false);
    }
    // The next fade then starts with no current cover, and IsFading() is false until it does.
    currentTransition.Reset();
    step = Step::Idle;
    targetSceneName.clear();
}

void SceneManager::_loadScene() {
    if (targetSceneName.empty()) return;
    // The name is moved to a local and the member cleared explicitly, because a moved-from string
    // is not guaranteed to be empty.
    const std::string name = std::move(targetSceneName);
    targetSceneName.clear();
    Engine::SceneLoader::LoadScene(name);
}

}  // namespace Client::Framework::Scenes
