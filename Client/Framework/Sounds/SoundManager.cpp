/*
 * Plays music and effects through audio sources that it adds to its own object. Names are first
 * registered with a clip by SetBGM and SetSE; PlayBGM and PlaySE look the name up and put its clip
 * on a channel. Functions that need a channel go through MakeChannels, so they also work if Awake
 * has not run yet. Update runs once a frame, passing volume settings on to the channels and
 * counting down the entries by which PlaySE refuses quick repeats.
 */
#include "Client/Framework/Sounds/SoundManager.h"

#include "Client/Framework/Core/ResourceManager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Client::Framework::Sounds {

std::string SoundManager::BGMResourcePath(const std::string& name) {
    return std::string(SoundBasePath) + "/" + std::string(BGMPath) + "/" + name;
}

std::string SoundManager::SEResourcePath(const std::string& name) {
    return std::string(SoundBasePath) + "/" + std::string(SEPath) + "/" + name;
}

void SoundManager::Awake() { MakeChannels(); }

void SoundManager::MakeChannels() {
    // Returns early once the music channel and all the effect channels exist, which lets the other
    // methods call this freely.
    if (bgmSource && seSources.size() == SEBankCount) return;
    Engine::GameObject* go = GetGameObject();
    // Without an object no channel is made; the accessors then return null, which their callers
    // check for.
    if (!go) return;
    auto* music = go->AddComponent<Engine::AudioSource>();
    music->playOnAwake = false;
    music->SetLoop(true);
    bgmSource = music;
    // Emptied first so that a rebuild ends with exactly SEBankCount entries instead of adding to
    // older ones.
    seSources.clear();
    for (int i = 0; i < SEBankCount; ++i) {
        auto* effect = go->AddComponent<Engine::AudioSource>();
        effect->playOnAwake = false;
        effect->SetLoop(false);
        seSources.emplace_back(effect);
    }
}

Engine::AudioSource* SoundManager::BGMsource() {
    MakeChannels();
    return bgmSource.Get();
}

Engine::AudioSource* SoundManager::SEsource(int index) {
    MakeChannels();
    // Valid indices are 0 to 7; any other gives null.
    if (index < 0 || index >= static_cast<int>(seSources.size())) return nullptr;
    return seSources[static_cast<std::size_t>(index)].Get();
}

void SoundManager::LoadBGM(const std::vector<std::string>& bgm_files) {
    for (const std::string& name : bgm_files) Core::ResourceManager::Instance()->LoadAudioClips({BGMResourcePath(name)});
}

void SoundManager::LoadSE(const std::vector<std::string>& se_files) {
    for (const std::string& name : se_files) Core::ResourceManager::Instance()->LoadAudioClips({SEResourcePath(name)});
}

void SoundManager::Register(std::unordered_map<std::string, Clip>& clips, const std::vector<std::string>& names,
                            std::string (*path)(const std::string&)) {
    Core::ResourceManager* resources = Core::ResourceManager::Instance();
    // The resource cache is asked only for names not yet in the map, so registering a list again
    // leaves existing entries alone, and a name listed twice is looked up once.
    for (const std::string& name : names)
        if (!clips.contains(name)) clips.emplace(name, resources->Get<Engine::AudioClip>(path(name)));
}

void SoundManager::SetBGM(const std::vector<std::string>& voice_files) { Register(BGM, voice_files, &BGMResourcePath); }
void SoundManager::SetSE(const std::vector<std::string>& se_files) { Register(SEClip, se_files, &SEResourcePath); }

void SoundManager::PlayBGM(const std::string& file, bool force) {
    auto it = BGM.find(file);
    if (it == BGM.end()) {
        Engine::Log::Warning("BGM[" + file + "] がありません");
        return;
    }
    Engine::AudioSource* music = BGMsource();
    if (!music) return;
    // Compares clips, not names or the playing state: without force, a clip that is still set on
    // the channel is not started again.
    if (!force && music->Clip() == it->second) return;
    currentBGM = file;
    music->SetClip(it->second);
    music->Play();
}

void SoundManager::StopBGM() {
    if (Engine::AudioSource* music = BGMsource()) {
        music->Stop();
        // Clearing the clip matters to PlayBGM: if it stayed set, asking for the same music after
        // a stop would count as already on the channel and stay silent unless forced.
        music->SetClip(nullptr);
    }
}

void SoundManager::FadeOutBGM(float /*interval*/) {}

void SoundManager::PlaySE(const std::string& file, int intervalFrame) {
    auto it = SEClip.find(file);
    if (it == SEClip.end()) {
        Engine::Log::Warning("SE[" + file + "] がありません");
        return;
    }
    // With an interval of 0 the guard is neither read nor set, so such a play goes through even
    // while an entry for the same effect is counting down.
    if (intervalFrame > 0) {
        if (playingSEDict.contains(file)) return;   // a repeat inside its interval
        playingSEDict.emplace(file, intervalFrame);
    }
    MakeChannels();
    for (auto& ref : seSources) {
        Engine::AudioSource* channel = ref.Get();
        // The search starts from the first channel each time, and a playing channel is never cut
        // off for a new effect.
        if (!channel || channel->IsPlaying()) continue;
        channel->SetClip(it->second);
        channel->Play();
        return;
    }
    // Every channel busy: the effect is dropped (its interval entry stays).
}

void SoundManager::StopSE() {
    MakeChannels();
    for (auto& ref : seSources) {
        if (Engine::AudioSource* channel = ref.Get()) {
            channel->Stop();
            channel->SetClip(nullptr);
        }
    }
}

void SoundManager::Update() {
    for (int& counter : seIntervals) counter = std::max(0, counter - 1);
    // Channels get new settings only in steps where volume.update is set. Mute is shared, while
    // music and effects each have their own level.
    if (volume.update) {
        if (Engine::AudioSource* music = BGMsource()) {
            music->SetMute(volume.mute);
            music->SetVolume(volume.bgm);
        }
        // BGMsource above has already run MakeChannels, so the list can be walked directly.
        for (auto& ref : seSources) {
            if (Engine::AudioSource* channel = ref.Get()) {
                channel->SetMute(volume.mute);
                channel->SetVolume(volume.se);
            }
        }
    }
    // Over a copy of the names: entries go while the walk runs.
    std::vector<std::string> names;
    names.reserve(playingSEDict.size());
    for (const auto& [name, frames] : playingSEDict) names.push_back(name);
    for (const std::string& name : names) {
        auto entry = playingSEDict.find(name);
        // An entry of 3 goes to 2, then 1, and is erased in the third step, after which PlaySE
        // accepts the effect again.
        if (--entry->second <= 0) playingSEDict.erase(entry);
    }
}

}  // namespace Client::Framework::Sounds
