/*
 * Gives sprite animation tests a clean start. SetUp empties the sprite cache that animations share
 * and only then loads the effect sheet. A test builds its object with Animation, its model with
 * Frames, and reads back through Shown the name of the sprite the renderer now holds. The cache
 * outlives a test object, so TearDown clears it again and the next test finds nothing of this one.
 */
#pragma once
// A fresh world with the packaged effect sheet loaded ("hit_0".."hit_7",
// "arrow_0".."arrow_3") and empty process-wide animation tables; a sprite
// animation on an object with a sprite renderer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Observers/SpriteAnimation.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace SpriteAnimTest {

using Client::Framework::Core::ResourceManager;
using Client::Framework::Observers::SpriteAnimation;
using Model = Client::Framework::Dao::Model::SpriteAnimationModel;
using PlayType = Model::PlayType;

inline const char* kEffectSheet = "Sprites/Effect";

class SpriteAnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteAnimation::ClearSpriteCache();
        ResourceManager::Instance()->LoadSpriteSheets({kEffectSheet});   // the first path loads at once
    }
    void TearDown() override { SpriteAnimation::ClearSpriteCache(); }

    static SpriteAnimation* Animation(const std::string& name = "Effect") {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::SpriteRenderer>();
        // Added after the renderer, so the object already has one when the animation arrives.
        auto* animation = go->AddComponent<SpriteAnimation>();
        animation->SetSpriteSheet(kEffectSheet);
        return animation;
    }
    // "hit_0" .. "hit_<count - 1>".
    static std::vector<std::string> Hits(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back("hit_" + std::to_string(i));
        return names;
    }
    static std::shared_ptr<Model> Frames(PlayType type, int count, float interval = 0.1f) {
        return std::make_shared<Model>("frames", interval, type, false, false, Hits(count));
    }
    static std::string Shown(const SpriteAnimation* animation) {
        const auto& sprite = animation->GetComponent<Engine::SpriteRenderer>()->sprite;
        // A renderer without a sprite reads as "", so tests compare names without a null check;
        // the renderer itself must exist.
        return sprite ? sprite->name : "";
    }

    // Members are built before SetUp runs, so the harness is up when the sheet is loaded.
    Engine::Testing::Harness h;
    Engine::LogCapture log;
};

}  // namespace SpriteAnimTest
