// Music and effect channels on the null backend with test clips of known
// length, the saved volumes, and the real mixer on SDL's dummy driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/resources/resource_folder.h"

namespace SoundTest {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Core::ResourceManager;
using Client::Framework::Sounds::SoundManager;
using Client::Framework::Sounds::SoundVolume;

// A silent 8-bit mono WAV of 1000 bytes a second: `ms` bytes of samples.
std::string Wav(std::uint32_t ms) {
    // Little-endian bytes, as RIFF wants them: each cast to char keeps the low eight bits of the
    // shifted value, so 1000 (0x3E8) becomes E8 03 00 00.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the fmt chunk with its
    // header, 8 of the data header and the samples, so 36 + ms.
    std::string wav = "RIFF" + u32(36 + ms) + "WAVE";
    // In order: 16 bytes of format data, PCM, one channel, 1000 samples a second, 1000 bytes a
    // second, one byte per sample frame, 8 bits. With these rates a byte of data lasts one
    // millisecond.
    wav += "fmt " + u32(16) + u16(1) + u16(1) + u32(1000) + u32(1000) + u16(1) + u16(8);
    // 8-bit WAV samples are unsigned, so silence is the midpoint 0x80 and not 0.
    wav += "data" + u32(ms) + std::string(ms, '\x80');
    return wav;
}

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        // The cast below expects this call to leave a NullAudioBackend in place. With another
        // backend it would give null, and the counting helpers would dereference it.
        Engine::Audio::SetBackend(nullptr);
        backend = dynamic_cast<Engine::NullAudioBackend*>(&Engine::Audio::Backend());
        // 2000 bytes at 1000 a second are 2 s, which is 120 frames at 60 a second.
        folder.Write("Sounds/SE/long.wav", Wav(2000));    // 120 frames
        folder.Write("Sounds/SE/short.wav", Wav(100));    // 6 frames
        folder.Write("Sounds/BGM/theme.wav", Wav(1000));
    }
    // gtest runs this before the fixture's members are destroyed, so the world is reset while the
    // folder, the harness and the log capture still exist.
    void TearDown() override { Engine::World::Reset(); }

    // The manager with the test clips loaded and registered.
    SoundManager* Ready() {
        // The order matters: load, step until the callback reports the load done, then register. A
        // name registered before its clip is loaded stays without one, as
        // UnknownAndUnloadedNamesPlayNothing shows.
        SoundManager* sound = SoundManager::Instance();
        sound->LoadSE({"long", "short"});
        sound->LoadBGM({"theme"});
        bool loaded = false;
        ResourceManager::Instance()->ResourcesLoaded([&] { loaded = true; });
        // Ten frames at most, so a load that does not finish ends in the failed expectation below
        // and not in an endless loop.
        for (int i = 0; i < 10 && !loaded; ++i) h.Step();
        EXPECT_TRUE(loaded);
        sound->SetSE({"long", "short"});
        sound->SetBGM({"theme"});
        return sound;
    }
    // Play calls on the effect channels so far, and how many channels play.
    int EffectPlays(SoundManager* sound) const {
        int plays = 0;
        // Adding up over the channels makes the count independent of which channel took an effect.
        // A dropped effect adds nothing, while a restart on a busy channel would.
        for (int i = 0; i < SoundManager::SEBankCount; ++i) plays += backend->Find(sound->SEsource(i)->Voice())->plays;
        return plays;
    }
    static int EffectsPlaying(SoundManager* sound) {
        int playing = 0;
        // IsPlaying adds 0 or 1.
        for (int i = 0; i < SoundManager::SEBankCount; ++i) playing += sound->SEsource(i)->IsPlaying();
        return playing;
    }
    int MusicPlays(SoundManager* sound) const { return backend->Find(sound->BGMsource()->Voice())->plays; }

    ResourcesTest::ResourceFolder folder;
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    Engine::NullAudioBackend* backend = nullptr;
};

TEST_F(SoundFixture, AnIntervalRefusesRepeatsUntilItsFramesHaveRun) {
    SoundManager* sound = Ready();
    sound->PlaySE("short", 5);
    sound->PlaySE("short", 5);
    EXPECT_EQ(EffectPlays(sound), 1);
    h.Step(4);
    // Four frames on, the request is still refused. That refusal must not start the interval
    // afresh, because the request one frame later has to pass.
    sound->PlaySE("short", 5);
    EXPECT_EQ(EffectPlays(sound), 1);
    h.Step();
    sound->PlaySE("short", 5);
    EXPECT_EQ(EffectPlays(sound), 2);
}

TEST_F(SoundFixture, EightChannelsAtMostTheNinthEffectIsDropped) {
    SoundManager* sound = Ready();
    // No frame runs inside the loop, so none of these 2 s clips can end and free a channel.
    // Without an interval argument the same name may repeat within a frame.
    for (int i = 0; i < 9; ++i) sound->PlaySE("long");
    EXPECT_EQ(EffectsPlaying(sound), 8);
    // Eight calls and not nine: the last request did not cut off a running effect to take its
    // channel.
    EXPECT_EQ(EffectPlays(sound), 8);
    // Once one is free again, the next takes it.
    sound->SEsource(3)->Stop();
    sound->PlaySE("short");
    // Channel 3 was the one free channel, so the new clip has to be found there.
    EXPECT_EQ(sound->SEsource(3)->Clip()->name, "short");
    sound->StopSE();
    EXPECT_EQ(EffectsPlaying(sound), 0);
    // StopSE also takes the clip off the channel; it does more than halt playback.
    EXPECT_EQ(sound->SEsource(0)->Clip(), nullptr);
}

TEST_F(SoundFixture, MusicGoesOnUnlessForcedAndStartsAgainAfterAStop) {
    SoundManager* sound = Ready();
    sound->PlayBGM("theme", false);
    h.Step(10);
    // An unforced request for the track already playing changes nothing: still one play call, and
    // the position has run on for ten frames, about 0.17 s.
    sound->PlayBGM("theme", false);
    EXPECT_EQ(MusicPlays(sound), 1);
    EXPECT_GT(sound->BGMsource()->Time(), 0.1f);
    // The forced request starts the same track over, which shows as a second play call and a
    // position of exactly 0.
    sound->PlayBGM("theme", true);
    EXPECT_EQ(MusicPlays(sound), 2);
    EXPECT_EQ(sound->BGMsource()->Time(), 0.0f);
    EXPECT_EQ(sound->currentBGM, "theme");
    // The theme lasts 1 s or 60 frames, so 120 frames go past its end twice over.
    h.Step(120);   // past its length: a loop
    EXPECT_TRUE(sound->BGMsource()->IsPlaying());

    sound->StopBGM();
    EXPECT_FALSE(sound->BGMsource()->IsPlaying());
    EXPECT_EQ(sound->BGMsource()->Clip(), nullptr);
    // After the stop even an unforced request for the same name must start playback, so StopBGM
    // may not leave the track counted as running.
    sound->PlayBGM("theme", false);
    EXPECT_TRUE(sound->BGMsource()->IsPlaying());
    EXPECT_EQ(MusicPlays(sound), 3);
}

TEST_F(SoundFixture, UnknownAndUnloadedNamesPlayNothing) {
    SoundManager* sound = SoundManager::Instance();
    sound->SetSE({"short"});   // registered before its load: without a clip, for good
    sound->LoadSE({"short"});
    h.Step(2);
    // By now the load has had two frames, yet registering the name again does not replace the
    // empty entry from before.
    sound->SetSE({"short"});
    sound->PlaySE("short");
    sound->PlaySE("never");
    sound->PlayBGM("never", true);
    EXPECT_EQ(EffectPlays(sound), 0);
    EXPECT_EQ(MusicPlays(sound), 0);
    // A name that was not registered is logged when played. "short" is registered without a clip,
    // so it stays silent in the log too.
    EXPECT_EQ(log.Count("SE[never] がありません"), 1);
    EXPECT_EQ(log.Count("BGM[never] がありません"), 1);
    EXPECT_EQ(log.Count("SE[short] がありません"), 0);
}

TEST_F(SoundFixture, NamesFromDataFormNoPathOutsideTheSoundFolders) {
    // This file really exists where "Sounds/SE/../../x" would lead, so the null results below come
    // from the refusal and not from a missing file.
    folder.Write("x.wav", Wav(100));
    SoundManager* sound = SoundManager::Instance();
    sound->LoadSE({"../../x"});
    sound->LoadBGM({"../x", "a\\b"});
    h.Step(3);
    // One refusal for each of the three names; a backslash is refused just like "..".
    EXPECT_EQ(log.Count("Resource path refused"), 3);
    sound->SetSE({"../../x"});
    // Registering still makes an entry for the refused name, with a null clip. Without the entry,
    // at() would throw.
    EXPECT_EQ(sound->SEClip.at("../../x"), nullptr);
    EXPECT_EQ(ResourceManager::Instance()->Get<Engine::AudioClip>("Sounds/SE/../../x"), nullptr);
    sound->PlaySE("../x");
    EXPECT_EQ(log.Count("SE[../x] がありません"), 1);
    EXPECT_EQ(EffectPlays(sound), 0);
}

TEST_F(SoundFixture, PlayInTheFrameOfTheFirstInstanceIsHeard) {
    // Loaded directly and without a frame step, so the clip must be available as soon as this call
    // returns.
    ResourceManager::Instance()->LoadAudioClips({"Sounds/SE/short"});
    SoundManager* sound = SoundManager::Instance();
    sound->SetSE({"short"});
    // No frame has run since Instance() created the manager, so its channels have to be usable at
    // once, with looping set for the music alone.
    sound->PlaySE("short");
    EXPECT_EQ(EffectPlays(sound), 1);
    EXPECT_TRUE(sound->SEsource(0)->IsPlaying());
    EXPECT_TRUE(sound->BGMsource()->Loop());
    EXPECT_FALSE(sound->SEsource(0)->Loop());
}

TEST_F(SoundFixture, VolumesSaveTheirPercentClampedAndReadBack) {
    SoundVolume& volume = SoundManager::Instance()->volume;
    struct Case {
        float set;
        int saved;
        float kept;
    };
    // The percentage is cut off, not rounded: 0.53f is slightly below 0.53, so times 100 it gives
    // 52, while the volume in use stays 0.53. Values are clamped to 0..1 before both uses, and NaN
    // counts as 0.
    for (const Case& c : {Case{0.53f, 52, 0.53f}, Case{0.5f, 50, 0.5f}, Case{1.7f, 100, 1.0f},
                          Case{std::nanf(""), 0, 0.0f}, Case{-3.0f, 0, 0.0f}, Case{INFINITY, 100, 1.0f}}) {
        volume.SetBGM(c.set);
        volume.SetSE(c.set);
        volume.SetVoice(c.set);
        // The default of -1 tells a key that was not written from a saved 0.
        EXPECT_EQ(PlayerPrefsEx::GetInt("SoundBGMVolume", -1), c.saved) << c.set;
        EXPECT_EQ(PlayerPrefsEx::GetInt("SoundSEVolume", -1), c.saved) << c.set;
        EXPECT_EQ(PlayerPrefsEx::GetInt("SoundVoiceVolume", -1), c.saved) << c.set;
        EXPECT_EQ(volume.BGM(), c.kept) << c.set;
    }
    // Written past the volume object, so Update has to fetch them: 52 becomes 0.52, and the
    // out-of-range 250 and -5 are clamped to 1 and 0.
    PlayerPrefsEx::SetInt("SoundBGMVolume", 52, true);
    PlayerPrefsEx::SetInt("SoundSEVolume", 250, true);
    PlayerPrefsEx::SetInt("SoundVoiceVolume", -5, true);
    // Cleared first, so that the last check proves Update sets it.
    volume.update = false;
    volume.Update();
    EXPECT_FLOAT_EQ(volume.BGM(), 0.52f);
    EXPECT_EQ(volume.SE(), 1.0f);
    EXPECT_EQ(volume.Voice(), 0.0f);
    EXPECT_TRUE(volume.update);
}

TEST_F(SoundFixture, SavedMuteOutlastsATemporaryUnmute) {
    SoundVolume& volume = SoundManager::Instance()->volume;
    volume.SetMute(true);
    EXPECT_EQ(PlayerPrefsEx::GetInt("SoundMute", -1), 1);
    EXPECT_TRUE(log.Contains("Set Mute : True"));
    volume.SetTempMute(false);
    // Mute holds while either the saved or the temporary flag is set, so clearing the temporary
    // one cannot lift a saved mute.
    EXPECT_TRUE(volume.Mute());

    volume.SetMute(false);
    volume.SetTempMute(true);
    EXPECT_TRUE(volume.Mute());
    volume.SetTempMute(false);
    EXPECT_FALSE(volume.Mute());
    // The temporary mute in between left the saved value at 0.
    EXPECT_EQ(PlayerPrefsEx::GetInt("SoundMute", -1), 0);
}

TEST_F(SoundFixture, VolumeChangesReachEveryChannelInTheNextFrame) {
    SoundManager* sound = Ready();
    sound->PlayBGM("theme");
    sound->PlaySE("long");
    sound->volume.SetBGM(0.25f);
    sound->volume.SetSE(0.75f);
    EXPECT_EQ(sound->BGMsource()->Volume(), 1.0f);   // not before the frame step
    // The setters change the volume object alone; the frame step carries the values to the
    // channels, idle ones included, and on to the backend voices.
    h.Step();
    EXPECT_EQ(sound->BGMsource()->Volume(), 0.25f);
    EXPECT_EQ(backend->Find(sound->BGMsource()->Voice())->volume, 0.25f);
    for (int i = 0; i < SoundManager::SEBankCount; ++i) EXPECT_EQ(sound->SEsource(i)->Volume(), 0.75f) << i;
    EXPECT_EQ(backend->Find(sound->SEsource(0)->Voice())->volume, 0.75f);

    sound->volume.SetMute(true);
    h.Step();
    EXPECT_TRUE(sound->BGMsource()->Mute());
    // Muting silences the voice at the backend and leaves the channel's own volume as it was.
    EXPECT_EQ(backend->Find(sound->BGMsource()->Voice())->volume, 0.0f);
    EXPECT_EQ(backend->Find(sound->SEsource(0)->Voice())->volume, 0.0f);
    EXPECT_EQ(sound->SEsource(0)->Volume(), 0.75f);   // kept for the unmute
}

// The real mixer on SDL's dummy output: the packaged music loop and "click".
TEST(SoundMixer, PackagedMusicLoopsAndTheClickPlays) {
    // Has to be set before the mixer backend is made. The last argument replaces a driver already
    // named in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = Engine::Audio::MakeMixerBackend();
    ASSERT_TRUE(mixer);
    // The move below hands ownership to Engine::Audio, so this plain pointer is for use only while
    // that backend stays set.
    Engine::AudioBackend* out = mixer.get();
    Engine::Audio::SetBackend(std::move(mixer));
    {
        Engine::Prefs::UseMemory();
        Engine::Testing::Harness h;
        SoundManager* sound = SoundManager::Instance();
        sound->LoadBGM({"main"});
        sound->LoadSE({"click"});
        bool loaded = false;
        ResourceManager::Instance()->ResourcesLoaded([&] { loaded = true; });
        for (int i = 0; i < 10 && !loaded; ++i) h.Step();
        // Stops here on failure, because the code below reads through the clip found by
        // SEClip.at().
        ASSERT_TRUE(loaded);
        sound->SetBGM({"main"});
        sound->SetSE({"click"});
        sound->PlayBGM("main");
        sound->PlaySE("click");
        EXPECT_TRUE(out->Sounding(sound->BGMsource()->Voice()));
        EXPECT_TRUE(out->Sounding(sound->SEsource(0)->Voice()));
        const float clickLength = sound->SEClip.at("click")->length;
        ASSERT_GT(clickLength, 0.0f);
        // The length comes from the clip itself, so another "click" needs no change here; 0.05 s
        // more carries the step past its end.
        h.StepSeconds(clickLength + 0.05f);
        EXPECT_FALSE(sound->SEsource(0)->IsPlaying());
        EXPECT_TRUE(sound->BGMsource()->IsPlaying());
        EXPECT_TRUE(out->Sounding(sound->BGMsource()->Voice()));
        // The world goes while the mixer is still the current backend, and the harness goes at the
        // end of this block, both before the backend is changed below.
        Engine::World::Reset();
    }
    Engine::Audio::SetBackend(nullptr);
}

}  // namespace SoundTest
