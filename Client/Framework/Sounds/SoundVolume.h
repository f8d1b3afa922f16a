#pragma once
// The music, effect and voice volumes and the mute flag, saved in the save
// store and marked for the sound manager to apply.
//
// Volumes are 0..1; a value outside is clamped and NaN counts as 0, before it
// is kept or saved. Each is saved as its integer percent (value x 100 in
// single precision, truncated: 0.53 saves 52) under "SoundBGMVolume",
// "SoundSEVolume" and "SoundVoiceVolume", flushed at once; the mute flag as
// 1 or 0 under "SoundMute". Every change sets `update`, which is never
// cleared: once set, the manager applies the values in every frame. The
// voice volume is kept and saved; no channel uses it.

namespace Client::Framework::Sounds {

class SoundVolume {
public:
    enum class SaveKey { SoundBGMVolume, SoundSEVolume, SoundVoiceVolume, SoundMute };   // member names are the keys

    float bgm = 0;
    float se = 0;
    float voice = 0;
    bool mute = false;
    bool update = false;

    float BGM() const { return bgm; }
    void SetBGM(float value);
    float SE() const { return se; }
    void SetSE(float value);
    float Voice() const { return voice; }
    void SetVoice(float value);
    bool Mute() const { return mute; }
    // Logs "Set Mute : True" or "Set Mute : False", keeps and saves the flag.
    void SetMute(bool value);
    // A mute that is not saved (while a video ad plays): true mutes; false
    // unmutes only when the saved flag is not 1. Sets update when the flag changes.
    void SetTempMute(bool active);

    void Initialize() { Update(); }
    // Reloads all four from the save store (percent x 0.01, clamped to 0..100;
    // absent entries 0; muted when "SoundMute" is 1) and sets update.
    void Update();

private:
    void SetVolume(float& field, float value, const char* key);
};

}  // namespace Client::Framework::Sounds
