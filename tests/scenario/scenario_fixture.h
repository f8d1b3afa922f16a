#pragma once
// A root canvas with an event system and the scenario templates registered,
// frames of 1/60 s, and helpers to step until something holds.

#include <gtest/gtest.h>

#include <functional>

#include "Client/Scenes/ScriptLayer.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/ui_canvas.h"

namespace ScenarioTest {

class ScenarioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Client::Scenes::RegisterScriptLayerTemplates();
        canvas = Testing::BuildCanvas();
        h.Step();
    }
    void TearDown() override { Engine::World::Reset(); }

    // Steps until pred holds (at most `frames` frames); false if it never did.
    bool StepUntil(const std::function<bool()>& pred, int frames = 240) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            h.Step();
        }
        return pred();
    }

    static bool InState(Engine::Component* dialog, const char* state) {
        auto* animator = dialog->GetGameObject()->GetComponent<Engine::Animator>();
        return animator && animator->IsInState(state);
    }

    Engine::Testing::Harness h;
    Engine::LogCapture log;
    Engine::RectTransform* canvas = nullptr;
};

}  // namespace ScenarioTest
