/*
 * Keeps the play state of audio sources on a clock of their own and tells the current backend what
 * to sound. A source opens a voice and registers with the world's AudioService when constructed,
 * and undoes both when destroyed. The service advances the registered sources once per frame,
 * which is where loops wrap and finished clips stop. The rest holds the current backend and the
 * null backend, which records calls per voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

// Steps every source's clock at the start of each frame.
class AudioService final : public WorldService {
public:
    std::vector<AudioSource*> sources;
    bool paused = false;

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Input || paused) return;
        // Unscaled time keeps the clocks in step with the sound, which slow motion or a time scale
        // of 0 does not affect.
        const float dt = Engine::Time::UnscaledDeltaTime();
        // Over a copy: a stop may run code that adds or removes sources.
        const std::vector<AudioSource*> now = sources;
        for (AudioSource* s : now) s->Advance(dt);
    }
    void OnPause(bool p) override {
        paused = p;
        for (AudioSource* s : sources) s->SetApplicationPaused(p);
    }
};

AudioService& Service() { return World::Get().Service<AudioService>(); }

}  // namespace

AudioSource::AudioSource() : voice_(Audio::Backend().OpenVoice()) { Service().sources.push_back(this); }

AudioSource::~AudioSource() {
    if (playing_) Audio::Backend().Stop(voice_);
    Audio::Backend().CloseVoice(voice_);
    // The world may be gone before the source is. Otherwise the pointer must leave the list, or
    // the service would step a destroyed source.
    if (auto* service = World::Exists() ? World::Get().FindService<AudioService>() : nullptr) {
        auto& v = service->sources;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again lets it play on; a different one stops playback before the swap.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Audio::Backend().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Audio::Backend().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
    // On a source that is already playing this restarts the clip from 0, and it also lifts a
    // pause.
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    Audio::Backend().Play(voice_, *clip_, loop_, EffectiveVolume());
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    Audio::Backend().Stop(voice_);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    Audio::Backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    Audio::Backend().SetPaused(voice_, false);
}

void AudioSource::Advance(float seconds) {
    if (!playing_ || paused_ || !clip_) return;
    const float length = clip_->length;
    // With no known length the clock stays at 0 and the end comes from the backend instead. A
    // looping clip is left running until something stops it.
    if (length <= 0) {
        if (!loop_ && !Audio::Backend().Sounding(voice_)) Stop();
        return;
    }
    time_ += seconds;
    if (time_ < length) return;
    // Keeps the overshoot: length 2 and time 5.5 give 1.5. The backend is not told, since Play
    // already asked it to loop.
    if (loop_) time_ = std::fmod(time_, length);
    else Stop();
}

void AudioSource::SetApplicationPaused(bool paused) {
    // paused_ is not changed, so a source paused by its own Pause is skipped both ways and stays
    // paused when the application resumes.
    if (playing_ && !paused_) Audio::Backend().SetPaused(voice_, paused);
}

void AudioSource::OnEnable() {
    // Runs on each enable, not just the first; as OnDisable stops the source, the clip then begins
    // again from its start.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// ---- Backends -----------------------------------------------------------------

namespace {
std::unique_ptr<AudioBackend>& Current() {
    // Built on first use, so a source made during static initialisation still finds a backend.
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& Audio::Backend() { return *Current(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

int NullAudioBackend::OpenVoice() {
    // Ids count up from 1 and are not reused after CloseVoice.
    const int id = next_++;
    // Indexing creates the entry with default values, so Find knows the voice before its first
    // Play.
    voices_[id];
    return id;
}

void NullAudioBackend::Play(int voice, const AudioClip& clip, bool loop, float volume) {
    Voice& v = voices_[voice];
    v.clip = clip.name;
    v.loop = loop;
    v.volume = volume;
    v.paused = false;
    // Counts on across Stop and later clips, while the other fields are overwritten by each Play.
    ++v.plays;
}

void NullAudioBackend::Stop(int voice) {
    Voice& v = voices_[voice];
    v.clip.clear();
    v.paused = false;
}

bool NullAudioBackend::Sounding(int /*voice*/) const { return false; }

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace Engine
