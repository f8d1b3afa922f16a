#pragma once
// Music and sound effects by clip name: one looping music channel and eight
// effect channels, all audio sources on the manager's own object, made when
// the manager is added (so a play in the frame of the first Instance() is
// heard).
//
// Clips are packaged audio under "Sounds/BGM/<name>" and "Sounds/SE/<name>",
// loaded through the resource cache: LoadBGM / LoadSE ask for them, and once
// ResourceManager::ResourcesLoaded has run, SetBGM / SetSE register each name
// with its cached clip (a name once registered keeps its clip, or its missing
// clip, for the process). Names may come from data; the resource layer
// refuses paths with "..", a backslash, NUL or a leading "/".
//
// Playing a name never registered logs "BGM[<name>] がありません" or
// "SE[<name>] がありません" and plays nothing; a name registered without a
// clip plays nothing. With every effect channel busy a new effect is dropped.
// An effect played with intervalFrame n > 0 refuses repeats until n frame
// steps of the manager have run.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Sounds/SoundVolume.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace Client::Framework::Sounds {

class SoundManager : public Core::GameSingleton<SoundManager> {
    ENGINE_COMPONENT(SoundManager, "Client.Framework.Sounds.SoundManager")

public:
    static constexpr int SEBankCount = 8;
    static constexpr std::string_view SoundBasePath = "Sounds";
    static constexpr std::string_view BGMPath = "BGM";
    static constexpr std::string_view SEPath = "SE";

    using Clip = std::shared_ptr<const Engine::AudioClip>;

    std::unordered_map<std::string, Clip> BGM;      // music name -> clip (null: registered without one)
    std::unordered_map<std::string, Clip> SEClip;   // effect name -> clip
    std::string currentBGM;                         // the music last started
    std::map<std::string, int> playingSEDict;       // effect -> frames its repeats are refused
    std::array<int, SEBankCount> seIntervals{};     // counted down each frame, read by nothing
    SoundVolume volume;

    void LoadBGM(const std::vector<std::string>& bgm_files);
    void SetBGM(const std::vector<std::string>& voice_files);
    // Starts the music from its beginning; without force, music already on
    // the channel goes on undisturbed.
    void PlayBGM(const std::string& file, bool force = false);
    void StopBGM();                      // stops and clears the music channel
    void FadeOutBGM(float interval);     // does nothing
    void LoadSE(const std::vector<std::string>& se_files);
    void SetSE(const std::vector<std::string>& se_files);
    // On the first effect channel that is not playing.
    void PlaySE(const std::string& file, int intervalFrame = 0);
    void StopSE();                       // stops and clears every effect channel

    // The channels, in their fixed order.
    Engine::AudioSource* BGMsource();
    Engine::AudioSource* SEsource(int index);

    // The music and effect resource paths of a clip name.
    static std::string BGMResourcePath(const std::string& name);
    static std::string SEResourcePath(const std::string& name);

protected:
    void Awake() override;
    // The per-frame step: interval counters, volumes, the repeat guard.
    void Update() override;

private:
    void MakeChannels();
    void Register(std::unordered_map<std::string, Clip>& clips, const std::vector<std::string>& names,
                  std::string (*path)(const std::string&));

    Engine::Ref<Engine::AudioSource> bgmSource;
    std::vector<Engine::Ref<Engine::AudioSource>> seSources;
};

}  // namespace Client::Framework::Sounds
