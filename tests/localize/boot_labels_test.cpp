// The boot scene shows the dialog labels in the device's language.
#include <cstdlib>
#include <filesystem>

#include "Client/Scenes/Scenes.h"
#include "engine/render/backends.h"
#include "engine/render/fonts.h"
#include "tests/localize/localize_fixture.h"
#include "tests/support/temp_dir.h"

namespace LocalizeTest {

TEST_F(LocalizeFixture, BootSceneShowsTheDialogLabelsInKorean) {
    Testing::TempDir data;
    Engine::Application::SetPersistentDataPath(data.Path());
    SetDeviceLocale("ko_KR.UTF-8");
    Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
    auto offscreen = std::make_unique<Engine::OffscreenBackend>();
    Engine::OffscreenBackend* target = offscreen.get();
    Engine::Graphics::SetBackend(std::move(offscreen));

    Client::Scenes::RegisterAll();
    ASSERT_TRUE(h.LoadScene("BootScene"));
    for (int i = 0; i < 30 && !LocalizeManager::Instance()->IsReady(); ++i) h.Step();
    ASSERT_TRUE(LocalizeManager::Instance()->IsReady());
    h.Step(2);
    auto label = [](const char* key) {
        Engine::GameObject* go = Engine::GameObject::Find(key);
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string("(none)");
    };
    EXPECT_EQ(label("UI_DIALOG_OK"), "확인");
    EXPECT_EQ(label("UI_DIALOG_CANCEL"), "취소");
    EXPECT_EQ(Engine::Fonts::Language(), Engine::SystemLanguage::Korean);   // the font took the Korean face

    ::Testing::TempDir dir;
    const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");
    EXPECT_TRUE(Engine::SavePng(target->Image(), (keep ? std::filesystem::path(keep) : dir.Path()) / "boot_ko.png"));
    Engine::Graphics::SetBackend(nullptr);
    Engine::FontMetrics::SetCurrent(nullptr);
    Engine::Application::SetPersistentDataPath({});
}

}  // namespace LocalizeTest
