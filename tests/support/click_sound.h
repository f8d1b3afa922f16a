#pragma once
// The packaged effect "click" registered with the sound manager on the null
// audio backend, and how many effects have been started since.

#include <gtest/gtest.h>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "engine/audio/audio.h"
#include "engine/testing/harness.h"

namespace Testing {

class ClickSound {
public:
    // Loads "click" (a few frames of the harness).
    explicit ClickSound(Engine::Testing::Harness& h) {
        Engine::Audio::SetBackend(nullptr);
        backend_ = dynamic_cast<Engine::NullAudioBackend*>(&Engine::Audio::Backend());
        auto* sound = Client::Framework::Sounds::SoundManager::Instance();
        sound->LoadSE({"click"});
        bool loaded = false;
        Client::Framework::Core::ResourceManager::Instance()->ResourcesLoaded([&] { loaded = true; });
        for (int i = 0; i < 10 && !loaded; ++i) h.Step();
        EXPECT_TRUE(loaded);
        sound->SetSE({"click"});
        EXPECT_TRUE(sound->SEClip.at("click"));
    }
    // Effects started on the effect channels so far (only "click" is registered).
    int Plays() const {
        auto* sound = Client::Framework::Sounds::SoundManager::Instance();
        int plays = 0;
        for (int i = 0; i < Client::Framework::Sounds::SoundManager::SEBankCount; ++i)
            if (const auto* voice = backend_->Find(sound->SEsource(i)->Voice())) plays += voice->plays;
        return plays;
    }

private:
    Engine::NullAudioBackend* backend_ = nullptr;
};

}  // namespace Testing
