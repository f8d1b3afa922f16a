#pragma once
// Audio sources: play one clip at a time, once or looping.
//
// The play state comes from the real-time clock (the time scale does not
// slow sound): a one-shot stops playing once the clip's length has passed,
// counted from the frame after Play; a loop plays until stopped. A clip of
// unknown length (0) ends when the backend's voice ends. While the
// application is paused the clock stands and the voices are paused.
// Changing the clip stops the source. Play without a clip does nothing.
// Disabling the source stops it.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace Engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, "Engine.AudioSource")

public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    float Volume() const { return volume_; }
    void SetVolume(float volume);       // clamped to 0..1
    bool playOnAwake = true;            // Play when the source becomes enabled

    // From the beginning, also when already playing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return playing_ && !paused_; }
    float Time() const { return time_; }   // seconds into the clip
    int Voice() const { return voice_; }   // the backend's voice id

    // The audio service's clock step.
    void Advance(float seconds);
    void SetApplicationPaused(bool paused);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    int voice_ = 0;
};

}  // namespace Engine
