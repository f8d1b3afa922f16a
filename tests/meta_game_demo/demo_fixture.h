#pragma once
// The debug scene MetaGameDemo loaded as the player meets it: the packaged
// Japanese texts, the game's tables, the desktop store's purchase modal, a
// temporary data folder and the offscreen backend. Start() waits until the
// scene has started and closes the login calendar its start shows; Part finds
// a named object under a named root.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Client/Framework/Scenes/Boot.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Dialog/LoginBonusDialog.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/SceneBase.h"
#include "Client/Scenes/MetaGameDemo.h"
#include "Client/Scenes/Scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/purchase_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/fonts.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/offscreen_shot.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/temp_dir.h"

namespace Testing {

// The first object of that name under the root named rootName.
inline Engine::RectTransform* DemoPart(const std::string& rootName, const std::string& name) {
    Engine::GameObject* root = Engine::GameObject::Find(rootName);
    if (!root) return nullptr;
    for (auto* t : root->GetComponentsInChildren<Engine::RectTransform>(true))
        if (t->GetGameObject()->Name() == name) return t;
    return nullptr;
}

// A tap in the middle of rect (a failure when there is none).
inline void TapRect(Engine::Testing::Harness& h, Engine::RectTransform* rect) {
    ASSERT_NE(rect, nullptr);
    h.Tap(rect->ScreenRect().center());
}

class MetaGameDemoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Engine::Application::SetPersistentDataPath(data.Path());
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        Client::Game::Model::Master::RegisterGameMasters();
        Engine::SceneRegistry::Clear();
        Client::Scenes::RegisterAll();
        Engine::PurchaseStore::Use(Engine::MakeDesktopPurchaseStore(Engine::MakePurchaseModal()));
        shot.emplace();
        ASSERT_TRUE(h.LoadScene("MetaGameDemo"));
        demo = Engine::FindObjectOfType<Client::Scenes::MetaGameDemo>();
        ASSERT_NE(demo, nullptr);
    }
    void TearDown() override {
        Engine::World::Reset();
        shot.reset();
        Engine::PurchaseStore::Use(nullptr);
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        Client::Game::Scene::SceneBase::ResetInitalizedForTests();
        Engine::SceneRegistry::Clear();
        Engine::Time::SetTargetFrameRate(-1);
        Engine::FontMetrics::SetCurrent(nullptr);
        Engine::Application::SetPersistentDataPath({});
    }

    bool StepUntil(const std::function<bool()>& done) { return h.StepUntil(done); }
    // The scene started, and the login calendar its start shows closed.
    void Start() {
        ASSERT_TRUE(StepUntil([this] { return demo->IsStarted(); }));
        CloseCalendar();
    }
    void CloseCalendar() {
        auto* root = Part("Canvas", "LoginBonusDialog");
        ASSERT_NE(root, nullptr);
        auto* calendar = root->GetGameObject()->GetComponent<Client::Game::Dialog::LoginBonusDialog>();
        ASSERT_TRUE(StepUntil([&] { return Animated(calendar->GetGameObject()); }));
        TapPart(Part("LoginBonusDialog", "CloseButton"));
        ASSERT_TRUE(StepUntil([&] { return !calendar->IsActive(); }));
    }
    // Waits for the OK dialog, keeps its message, presses OK.
    std::string PressOk() {
        auto* ok = Client::Framework::UI::Dialog::DialogManager::Instance()->okDialog.Get();
        EXPECT_TRUE(StepUntil([&] { return Animated(ok->GetGameObject()); }));
        const std::string message = ok->messageText->GetText();
        TapPart(Part("DialogManager", "OkButton"));
        EXPECT_TRUE(StepUntil([&] { return !ok->IsActive(); }));
        return message;
    }
    static Engine::RectTransform* Part(const std::string& rootName, const std::string& name) {
        return DemoPart(rootName, name);
    }
    void TapPart(Engine::RectTransform* rect) { TapRect(h, rect); }
    bool Animated(Engine::GameObject* go) const {
        auto* animator = go->GetComponent<Engine::Animator>();
        return go->ActiveSelf() && animator->GetCurrentStateInfo().name == "Open" &&
               animator->GetCurrentStateInfo().normalizedTime >= 1;
    }

    Testing::PackagedTexts texts;   // Japanese, the framework's tables registered
    Testing::TempDir data;
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    std::optional<Testing::Offscreen> shot;
    Client::Scenes::MetaGameDemo* demo = nullptr;
};

}  // namespace Testing

#endif  // KANAGRID_DEBUG
