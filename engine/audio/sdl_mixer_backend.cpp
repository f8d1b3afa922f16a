// SDL_mixer output: one mixer channel per voice, clips decoded once and kept.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

// Voice ids are channel numbers plus one, so 0 is never a live voice and Valid rejects it. Calls
// with an id outside the allocated range do nothing.
class MixerBackend final : public AudioBackend {
public:
    ~MixerBackend() override {
        // Channels are halted before their chunks are freed, because a playing channel still reads
        // its chunk, and chunks go before the device closes. The last two calls undo
        // MakeMixerBackend in reverse order.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view Name() const override { return "sdl_mixer"; }

    // Reuses the most recently closed channel or adds one: the first voice gets channel 0 and id
    // 1.
    int OpenVoice() override {
        int channel;
        if (!free_.empty()) {
            channel = free_.back();
            free_.pop_back();
        } else {
            channel = channels_++;
            Mix_AllocateChannels(channels_);
        }
        // A reused channel still has its previous owner's volume.
        Mix_Volume(channel, MIX_MAX_VOLUME);
        return channel + 1;
    }

    void CloseVoice(int voice) override {
        if (!Valid(voice)) return;
        Mix_HaltChannel(voice - 1);
        free_.push_back(voice - 1);
    }

    void Play(int voice, const AudioClip& clip, bool loop, float volume) override {
        if (!Valid(voice)) return;
        Mix_Chunk* chunk = Load(clip);
        if (!chunk) return;
        Mix_Volume(voice - 1, ToMixer(volume));
        // -1 repeats without end; 0 plays once with no repeats.
        if (Mix_PlayChannel(voice - 1, chunk, loop ? -1 : 0) < 0)
            Log::Warning(fmt::format("Audio: can't play {}: {}", clip.name, Mix_GetError()));
    }

    void Stop(int voice) override {
        if (Valid(voice)) Mix_HaltChannel(voice - 1);
    }

    void SetVolume(int voice, float volume) override {
        if (Valid(voice)) Mix_Volume(voice - 1, ToMixer(volume));
    }

    void SetPaused(int voice, bool paused) override {
        if (!Valid(voice)) return;
        if (paused) Mix_Pause(voice - 1);
        else Mix_Resume(voice - 1);
    }

    // Mix_Playing also counts paused channels, so a paused voice still reports as sounding.
    bool Sounding(int voice) const override { return Valid(voice) && Mix_Playing(voice - 1) != 0; }

private:
    bool Valid(int voice) const { return voice >= 1 && voice <= channels_; }
    // Adding 0.5 makes the cast round to the nearest step: 0.7 of 128 is 89.6, which becomes 90.
    static int ToMixer(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

    // A relative path is under the resource root. A file that fails to load
    // is logged once and stays silent.
    Mix_Chunk* Load(const AudioClip& clip) {
        auto it = chunks_.find(clip.path);
        if (it != chunks_.end()) return it->second;
        std::filesystem::path file = clip.path;
        if (file.is_relative()) file = Application::ResourceRoot() / file;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) Log::Error(fmt::format("Audio: can't load {}: {}", file.string(), Mix_GetError()));
        // A null chunk is stored too, which keeps a failed file from being tried again on the next
        // Play.
        chunks_.emplace(clip.path, chunk);
        return chunk;
    }

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> free_;
    int channels_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> Audio::MakeMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(fmt::format("Audio: no audio system, sound is off: {}", SDL_GetError()));
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(fmt::format("Audio: no output device, sound is off: {}", Mix_GetError()));
        // Undoes SDL_InitSubSystem, since no backend will exist to do it in its destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer opens with channels of its own; dropping them makes its count match channels_,
    // which starts at 0.
    Mix_AllocateChannels(0);
    return std::make_unique<MixerBackend>();
}

}  // namespace Engine
