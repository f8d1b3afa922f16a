/*
 * Checks AudioSource against two backends. Most tests run on the null backend, whose voice records
 * show what the source passed on, while the harness's frames move the playing time, so a clip's
 * end can be placed on an exact frame. The last test plays a packaged sound through the real mixer
 * on a dummy device. Both backends are installed globally, so each user puts the default back when
 * done.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

std::shared_ptr<const AudioClip> Clip(const std::string& name, float length) {
    return std::make_shared<const AudioClip>(AudioClip{name, "Sounds/SE/" + name + ".wav", length});
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        // Passing null selects the default backend, which these tests need to be the null one; the
        // cast would give a null pointer for another type.
        Audio::SetBackend(nullptr);
        backend = dynamic_cast<NullAudioBackend*>(&Audio::Backend());
    }
    ~AudioTest() override { Audio::SetBackend(nullptr); }

    AudioSource* MakeSource() {
        auto* s = GameObject::Create("Sound")->AddComponent<AudioSource>();
        // Cleared so that a source sounds only when its test calls Play.
        s->playOnAwake = false;
        return s;
    }

    Testing::Harness h;   // 1/60 s frames
    NullAudioBackend* backend;
};

TEST_F(AudioTest, OneShotStopsPlayingAtTheEndOfItsClip) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("click", 0.5f));
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(backend->Find(s->Voice())->clip, "click");
    // 29 frames are about 0.483 s, just short of the clip's 0.5 s.
    h.Step(29);
    EXPECT_TRUE(s->IsPlaying());
    h.Step(1);   // 30 frames of 1/60 s: the clip's half second is over
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(backend->Find(s->Voice())->clip, "");
}

TEST_F(AudioTest, LoopPlaysOnPastItsLengthUntilStopped) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("main", 0.25f));
    s->SetLoop(true);
    s->Play();
    h.Step(60);
    EXPECT_TRUE(s->IsPlaying());
    // One second is four rounds of the 0.25 s clip; the time wraps at each round instead of adding
    // up.
    EXPECT_LT(s->Time(), 0.25f);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(backend->Find(s->Voice())->loop);
}

TEST_F(AudioTest, FirstIdleChannelTakesTheNextEffect) {
    std::vector<AudioSource*> channels;
    for (int i = 0; i < 8; ++i) channels.push_back(MakeSource());
    // Puts the clip on the lowest-numbered channel that is not playing and returns its index, or
    // -1 without touching a channel when all are busy.
    const auto playOnFirstIdle = [&](const std::shared_ptr<const AudioClip>& clip) -> int {
        for (int i = 0; i < 8; ++i) {
            if (channels[static_cast<std::size_t>(i)]->IsPlaying()) continue;
            channels[static_cast<std::size_t>(i)]->SetClip(clip);
            channels[static_cast<std::size_t>(i)]->Play();
            return i;
        }
        return -1;
    };
    const auto longClip = Clip("coin", 10);
    const auto shortClip = Clip("put", 0.1f);
    EXPECT_EQ(playOnFirstIdle(longClip), 0);
    EXPECT_EQ(playOnFirstIdle(shortClip), 1);
    EXPECT_EQ(playOnFirstIdle(longClip), 2);
    h.Step(6);   // the short one has ended: its channel is the first idle one again
    EXPECT_EQ(playOnFirstIdle(longClip), 1);
    // Channels 0 to 2 now hold 10 s clips, so the next five calls fill 3 to 7 in order.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(playOnFirstIdle(longClip), 3 + i);
    EXPECT_EQ(playOnFirstIdle(longClip), -1);   // all eight busy
}

TEST_F(AudioTest, MuteAndVolumeReachTheVoice) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("click", 1));
    s->SetVolume(0.5f);
    s->Play();
    EXPECT_FLOAT_EQ(backend->Find(s->Voice())->volume, 0.5f);
    s->SetMute(true);
    EXPECT_FLOAT_EQ(backend->Find(s->Voice())->volume, 0.0f);
    EXPECT_TRUE(s->IsPlaying());   // muted sources play on silently
    // Muting silences the voice but leaves the source's own volume alone, so unmuting can restore
    // 0.5.
    EXPECT_FLOAT_EQ(s->Volume(), 0.5f);
    s->SetMute(false);
    EXPECT_FLOAT_EQ(backend->Find(s->Voice())->volume, 0.5f);
    // Volumes are clamped to the range 0 to 1.
    s->SetVolume(2);
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    s->SetVolume(-1);
    EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
}

TEST_F(AudioTest, PlayRestartsAndClipChangesStop) {
    AudioSource* s = MakeSource();
    s->Play();   // no clip: nothing
    EXPECT_FALSE(s->IsPlaying());
    s->SetClip(Clip("click", 1));
    s->Play();
    // Half a second in, so that a time of zero after the second Play proves a restart.
    h.Step(30);
    s->Play();
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    EXPECT_EQ(backend->Find(s->Voice())->plays, 2);
    s->SetClip(Clip("wrong", 1));
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsAndDisablingStops) {
    auto* go = GameObject::Create("Music");
    // Inactive while it is set up, so the clip is already there when activation looks for
    // something to play. playOnAwake keeps its default here.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Clip("main", 5));
    go->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    go->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, PauseHoldsTheClock) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("click", 0.5f));
    s->Play();
    s->Pause();
    // A full second, twice the clip's length: without the pause it would have ended.
    h.Step(60);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(backend->Find(s->Voice())->paused);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    World::Get().SetPaused(true);   // the application pause holds it too
    h.Step(60);
    World::Get().SetPaused(false);
    EXPECT_TRUE(s->IsPlaying());
    // The whole half second is still left after both pauses, so it takes 30 frames to end.
    h.Step(30);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, ClipOfUnknownLengthEndsWithItsVoice) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("stream", 0));
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    h.Step(1);   // the null backend's voices of unknown length end at once
    EXPECT_FALSE(s->IsPlaying());
}

// The real mixer on SDL's dummy output device, with packaged sounds loaded
// through the resources.
TEST(MixerBackend, PlaysPackagedSoundsOnAChannelPerSource) {
    // Has to be set before the mixer is made, as SDL reads it when it opens the audio device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = Audio::MakeMixerBackend();
    ASSERT_TRUE(mixer);
    // Taken before the move below empties the pointer; valid until the backend is replaced at the
    // end.
    AudioBackend* out = mixer.get();
    Audio::SetBackend(std::move(mixer));
    {
        // Scoped so that the harness goes before the mixer does.
        Testing::Harness h;
        auto click = Resources::LoadAudioClip("Sounds/SE/click");
        ASSERT_TRUE(click);
        ASSERT_GT(click->length, 0.0f);
        auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
        auto* effect = GameObject::Create("Effect")->AddComponent<AudioSource>();
        EXPECT_NE(music->Voice(), effect->Voice());
        effect->SetClip(click);
        effect->Play();
        EXPECT_TRUE(out->Sounding(effect->Voice()));
        EXPECT_FALSE(out->Sounding(music->Voice()));
        // The extra 0.05 s leaves room for the mixer, which plays in real time buffers, to finish
        // the sound.
        h.StepSeconds(click->length + 0.05f);
        EXPECT_FALSE(effect->IsPlaying());
        EXPECT_FALSE(out->Sounding(effect->Voice()));

        // Must exist before Play, which logs the failed load.
        LogCapture cap;
        music->SetClip(std::make_shared<const AudioClip>(AudioClip{"none", "Sounds/BGM/none.wav", 0}));
        music->Play();
        EXPECT_TRUE(cap.Contains("Audio: can't load"));
        h.Step();
        EXPECT_FALSE(music->IsPlaying());   // nothing sounds, and its length is unknown
    }
    Audio::SetBackend(nullptr);
}

}  // namespace
