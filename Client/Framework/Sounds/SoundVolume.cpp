/*
 * Holds the setters and the reload behind the volumes and the mute flag. The three volume setters
 * differ just in field and key and meet in SetVolume; Update runs the other way, from the store to
 * the fields. Everything here that changes a field also raises `update`, the one sign of a change.
 */
#include "Client/Framework/Sounds/SoundVolume.h"

#include <algorithm>
#include <cmath>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "engine/core/log.h"

namespace Client::Framework::Sounds {

namespace {
using Core::PlayerPrefsEx;

constexpr const char* kBGMKey = "SoundBGMVolume";
constexpr const char* kSEKey = "SoundSEVolume";
constexpr const char* kVoiceKey = "SoundVoiceVolume";
constexpr const char* kMuteKey = "SoundMute";

// NaN needs its own test: std::clamp compares, each comparison with NaN is false, and NaN would
// come back out and reach the cast to int.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// The saved percent as a volume; a percent outside 0..100 is clamped.
float ReadVolume(const char* key) { return static_cast<float>(std::clamp(PlayerPrefsEx::GetInt(key, 0), 0, 100)) * 0.01f; }
}  // namespace

void SoundVolume::SetVolume(float& field, float value, const char* key) {
    field = Clamp01(value);
    update = true;
    // In single precision, as the saved form has always been (0.53 gives 52).
    const float percent = field * 100.0f;
    PlayerPrefsEx::SetInt(key, static_cast<int>(percent), true);
}

void SoundVolume::SetBGM(float value) { SetVolume(bgm, value, kBGMKey); }
void SoundVolume::SetSE(float value) { SetVolume(se, value, kSEKey); }
void SoundVolume::SetVoice(float value) { SetVolume(voice, value, kVoiceKey); }

void SoundVolume::SetMute(bool value) {
    Engine::Log::Info(std::string("Set Mute : ") + (value ? "True" : "False"));
    mute = value;
    update = true;
    PlayerPrefsEx::SetInt(kMuteKey, value ? 1 : 0, true);
}

void SoundVolume::SetTempMute(bool active) {
    // On release the mute stays just when the saved flag is 1 and the sound is muted now, so a
    // mute the player saved outlasts the temporary one.
    const bool next = active || (PlayerPrefsEx::GetInt(kMuteKey, 0) == 1 && mute);
    if (next == mute) return;
    mute = next;
    update = true;
}

void SoundVolume::Update() {
    bgm = ReadVolume(kBGMKey);
    se = ReadVolume(kSEKey);
    voice = ReadVolume(kVoiceKey);
    mute = PlayerPrefsEx::GetInt(kMuteKey, 0) == 1;
    update = true;
}

}  // namespace Client::Framework::Sounds
