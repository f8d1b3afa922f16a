/*
 * Starts a scene in stages and holds back its frames until that is done. Start hands Boot a
 * callback; OnBooted then runs the first-launch defaults, the setup done once per process and the
 * scene's own Initialize, in that order. Update passes frames on only after both flags are set,
 * and a pause or return of the application goes to OnSuspend and OnResume.
 */
#include "Client/Game/Scene/SceneBase.h"

#include <string>

#include "Client/Framework/Ads/AdMob.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Game/GameConfig.h"
#include "engine/tween/tween.h"

namespace Client::Game::Scene {

using Framework::Core::PlayerPrefsEx;
using Key = GameConfig::SaveKey;

namespace {

std::string KeyOf(Key key) { return std::string(GameConfig::Key(key)); }

constexpr int kFrameRate = 60;
constexpr int kFirstCoins = 100;
constexpr float kFirstVolume = 0.5f;

}  // namespace

void SceneBase::Initialize() {
    Engine::Log::Info("SceneBase.Initalize");
    SystemBehaviour::Initialize();
}

void SceneBase::Start() {
    Engine::Ref<SceneBase> self(this);
    Framework::Scenes::Boot::Instance()->Initialize(std::string(GameConfig::BundleId), [self] {
        // Boot may answer after the scene has gone or begun to go, and then nothing is started.
        if (SceneBase* scene = self.Get(); scene && !scene->IsDestroying()) scene->OnBooted();
    });
}

void SceneBase::OnBooted() {
    FirstLaunch();
    if (!initalized) OncePerProcess();
    Engine::Log::Info("SceneBase [Initialized]");
    Initialize();
    // Set after Initialize, so OnUpdate can't run on a half-prepared scene.
    started = true;
}

void SceneBase::FirstLaunch() {
    // Counts every scene start, not only every process: the first gives 0 + 1 = 1 and goes on to
    // the defaults, later ones give 2 or more and leave.
    const int startUp = PlayerPrefsEx::GetInt(KeyOf(Key::StartUp), 0) + 1;
    // Stored before the gifts below, so an exit in between can't grant the items and coins twice.
    PlayerPrefsEx::SetInt(KeyOf(Key::StartUp), startUp, true);
    if (startUp > 1) return;

    auto& volume = Framework::Sounds::SoundManager::Instance()->volume;
    volume.SetBGM(kFirstVolume);
    volume.SetSE(kFirstVolume);
    volume.SetVoice(kFirstVolume);
    volume.SetMute(false);
    PlayerPrefsEx::AddInt(KeyOf(Key::FastItemCount), GameConfig::InitialFastItemCount, true);
    PlayerPrefsEx::SetInt(KeyOf(Key::Vibration), 1, true);
    PlayerPrefsEx::SetString(KeyOf(Key::FirstInstallVersion), Engine::Application::Version(), true);
    auto* coins = Framework::Servers::CoinManager::Instance();
    coins->Initialize(std::string(GameConfig::BundleId));   // already up after Boot: does nothing
    coins->Add(kFirstCoins, false);
}

void SceneBase::OncePerProcess() {
    Engine::Time::SetTargetFrameRate(kFrameRate);
    Engine::Tweens::Init();
    Framework::Localizations::LocalizeManager::Instance()->Initialize();   // ready after Boot: does nothing
    Framework::Ads::AdMob::Instance()->Initialize();

    Framework::Sounds::SoundManager::Instance()->volume.Initialize();
    const std::string cubeSheet = KeyOf(Key::CurrentCubeSheetIndex);
    // Takes over the CurrentBgSheetIndex value when the entry is 0; the block below replaces it
    // with 1 unless the first item's entry is already set.
    if (PlayerPrefsEx::GetInt(cubeSheet, 0) == 0) PlayerPrefsEx::SetInt(cubeSheet, PlayerPrefsEx::GetInt("CurrentBgSheetIndex", 0), true);
    const std::string firstCube = KeyOf(Key::BuiedCubeItem) + "1";
    if (PlayerPrefsEx::GetInt(firstCube, 0) == 0) {
        PlayerPrefsEx::SetInt(firstCube, 1, true);
        PlayerPrefsEx::SetInt(cubeSheet, 1, true);
    }
    const std::string firstBackground = KeyOf(Key::BuiedBgItem) + "1";
    if (PlayerPrefsEx::GetInt(firstBackground, 0) == 0) {
        PlayerPrefsEx::SetInt(firstBackground, 1, true);
        PlayerPrefsEx::SetInt(KeyOf(Key::CurrentBackGroundIndex), 1, true);
    }
    initalized = true;
}

void SceneBase::Update() {
    if (initalized && started) OnUpdate();
}

void SceneBase::OnApplicationPause(bool paused) {
    if (paused) {
        Engine::Tweens::PauseAll();
        OnSuspend();
        return;
    }
    if (!started) return;
    Engine::Tweens::RestartAll();
    Engine::Ref<SceneBase> self(this);
    // OnResume waits for Boot's answer, by which time the scene may be gone.
    Framework::Scenes::Boot::Instance()->Resume([self] {
        if (SceneBase* scene = self.Get()) scene->OnResume();
    });
}

}  // namespace Client::Game::Scene
