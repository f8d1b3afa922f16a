#pragma once
// Audio output: the backend interface, the null backend and the current
// backend.
//
// Each AudioSource owns one voice of the backend for its lifetime (the SDL
// backend gives every voice a mixer channel of its own, so a music source and
// eight effect sources are a music channel and eight effect channels). The
// sources keep their play state from the clock; backends only make the
// sound, so every backend shows the same state. The null backend plays
// nothing and is the default.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace Engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    virtual int OpenVoice() = 0;                 // a voice id > 0
    virtual void CloseVoice(int voice) = 0;
    // Starts the clip from its beginning; volume 0..1 (0 while muted).
    virtual void Play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    // Whether the voice still sounds; asked only for clips of unknown length
    // (0), which end when their voice does.
    virtual bool Sounding(int voice) const = 0;
};

// Keeps what each voice was told, for tests.
class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        std::string clip;     // name of the clip playing, "" when stopped
        bool loop = false;
        float volume = 1;
        bool paused = false;
        int plays = 0;        // Play calls so far
    };

    std::string_view Name() const override { return "null"; }
    int OpenVoice() override;
    void CloseVoice(int voice) override { voices_.erase(voice); }
    void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override { voices_[voice].volume = volume; }
    void SetPaused(int voice, bool paused) override { voices_[voice].paused = paused; }
    bool Sounding(int voice) const override;   // a clip of unknown length ends at once

    const Voice* Find(int voice) const;

private:
    std::unordered_map<int, Voice> voices_;
    int next_ = 1;
};

class Audio {
public:
    static AudioBackend& Backend();
    // Replaces the backend (null: the null backend). Sources made before keep
    // their voices on the old one, so set the backend before making sources.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // SDL_mixer on the default output device; null, with a log line, when no
    // device can be opened.
    static std::unique_ptr<AudioBackend> MakeMixerBackend();
};

}  // namespace Engine
