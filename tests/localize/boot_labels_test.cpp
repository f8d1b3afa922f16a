// A scene started through the scene base shows its labels in the device's
// language once the start-up has loaded the packaged texts.
#include <cstdlib>
#include <filesystem>

#include "Client/Framework/Scenes/Boot.h"
#include "Client/Game/Scene/SceneBase.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/ui/ui.h"
#include "tests/localize/localize_fixture.h"
#include "tests/support/temp_dir.h"

namespace LocalizeTest {

namespace {

// The standard dialogs' labels in a column, each bound to its key, under a
// scene root that runs the start-up.
void BuildLabelScene(Engine::Scene&) {
    Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>()->backgroundColor = Engine::Color{0.98f, 0.965f, 0.933f, 1};
    // The labels are created in the same pass as this component, so the test has to step frames
    // until the texts are ready before it reads them.
    Engine::GameObject::Create("Scene")->AddComponent<Client::Game::Scene::SceneBase>();
    Engine::GameObject* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    // Rows are 80 high and 100 apart, which leaves gaps of 20: the labels sit at 760, 660, 560,
    // 460 and 360.
    float y = 760;
    for (const char* key : {"UI_DIALOG_OK", "UI_DIALOG_YES", "UI_DIALOG_NO", "UI_DIALOG_DECIDE", "UI_DIALOG_CANCEL"}) {
        // The object is named after its key, which is how the test finds each label again.
        auto* go = Engine::GameObject::Create<Engine::RectTransform>(key, canvas->GetTransform());
        auto* rt = go->GetTransformAs<Engine::RectTransform>();
        // Both anchors are the bottom centre point, so the size delta is the full size and y
        // counts up from the canvas's lower edge.
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->SetSizeDelta({480, 80});
        rt->SetAnchoredPosition({0, y});
        y -= 100;
        auto* text = go->AddComponent<Engine::Text>();
        text->SetFontSize(48);
        text->SetColor(Engine::Color{0.2f, 0.2f, 0.25f, 1});
        text->SetAlignment(Engine::TextAnchor::MiddleCenter);
        go->AddComponent<LocalizeObserver>()->SetLocalizeKey(key);
    }
}

}  // namespace

TEST_F(LocalizeFixture, TheStartUpShowsTheDialogLabelsInKorean) {
    Testing::TempDir data;
    Engine::Application::SetPersistentDataPath(data.Path());
    // SetUp left the locale Japanese. It has to change before the scene loads, because the
    // start-up picks the language from it.
    SetDeviceLocale("ko_KR.UTF-8");
    Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
    auto offscreen = std::make_unique<Engine::OffscreenBackend>();
    // Ownership moves to Graphics below. This plain pointer is kept to read the picture and must
    // not be used once the backend is replaced.
    Engine::OffscreenBackend* target = offscreen.get();
    Engine::Graphics::SetBackend(std::move(offscreen));

    Engine::SceneRegistry::Register("Labels", BuildLabelScene);
    ASSERT_TRUE(h.LoadScene("Labels"));
    // The wait ends as soon as the manager is ready. The limit of 30 frames turns a start-up that
    // never finishes into a failed assertion instead of a hang.
    for (int i = 0; i < 30 && !LocalizeManager::Instance()->IsReady(); ++i) h.Step();
    ASSERT_TRUE(LocalizeManager::Instance()->IsReady());
    h.Step(2);
    auto label = [](const char* key) {
        Engine::GameObject* go = Engine::GameObject::Find(key);
        // A missing object yields "(none)", which fails the comparison with a readable value
        // instead of dereferencing null.
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string("(none)");
    };
    EXPECT_EQ(label("UI_DIALOG_OK"), "확인");
    EXPECT_EQ(label("UI_DIALOG_CANCEL"), "취소");
    EXPECT_EQ(Engine::Fonts::Language(), Engine::SystemLanguage::Korean);   // the font took the Korean face

    ::Testing::TempDir dir;
    // With the variable set, the picture goes to that folder and remains there. Otherwise it goes
    // to the temporary directory.
    const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");
    EXPECT_TRUE(Engine::SavePng(target->Image(), (keep ? std::filesystem::path(keep) : dir.Path()) / "boot_ko.png"));
    // The backend, font metrics, scene registry and boot state are process-wide, and the fixture's
    // TearDown does not reset them. They are put back here, after the picture is saved, so later
    // tests start from a fresh state.
    Engine::Graphics::SetBackend(nullptr);
    Engine::FontMetrics::SetCurrent(nullptr);
    Engine::World::Reset();
    Engine::SceneRegistry::Clear();
    Client::Framework::Scenes::Boot::ResetInstanceForTests();
    Client::Game::Scene::SceneBase::ResetInitalizedForTests();
    Engine::Application::SetPersistentDataPath({});
}

}  // namespace LocalizeTest
