// The packaged localisation table through the start-up's master steps.
#include <optional>

#include "Client/Framework/Localizations/LocalizationMaster.h"
#include "tests/localize/localize_fixture.h"
#include "tests/support/temp_dir.h"

namespace LocalizeTest {

TEST_F(LocalizeFixture, PackagedTableFillsEveryColumnOfTheDialogLabels) {
    Testing::TempDir data;
    Engine::Application::SetPersistentDataPath(data.Path());
    MasterManager* masters = MasterManager::Instance();
    masters->serverMode = MasterManager::LoaderType::Local;
    masters->Initialize();
    // Empty means that the callback has not run yet. The loops below wait for a value, not for
    // success, so a reported failure also ends the wait and then fails the assertion.
    std::optional<bool> rootLoaded, synced;
    masters->LoadRootMaster([&](bool ok) { rootLoaded = ok; });
    for (int i = 0; i < 10 && !rootLoaded; ++i) h.Step();
    ASSERT_EQ(rootLoaded, true);
    // The order matters: the root table names the tables, the sync follows it, and LoadAll makes
    // them available to Get below.
    masters->SyncServer([&](bool ok) { synced = ok; }, true);
    for (int i = 0; i < 20 && !synced; ++i) h.Step();
    ASSERT_EQ(synced, true);
    masters->LoadAll([] {});
    Engine::Application::SetPersistentDataPath({});

    auto* table = MasterManager::Get<Client::Game::Model::Master::LocalizationMaster>();
    ASSERT_NE(table, nullptr);
    for (const char* key : {"UI_DIALOG_OK", "UI_DIALOG_YES", "UI_DIALOG_NO", "UI_DIALOG_DECIDE", "UI_DIALOG_CANCEL"}) {
        const auto* record = table->Get(key);
        ASSERT_NE(record, nullptr) << key;
        // Each label needs text in all five columns, so one language left blank fails under its
        // key.
        for (const std::string* column : {&record->jp, &record->en, &record->kr, &record->cn, &record->tw})
            EXPECT_FALSE(column->empty()) << key;
    }
    // The switch from SetUp's Japanese comes before Initialize, so the expected text is the one
    // from the kr column.
    SetDeviceLocale("ko_KR.UTF-8");
    LocalizeManager* manager = LocalizeManager::Instance();
    manager->Initialize();
    EXPECT_EQ(manager->GetText("UI_DIALOG_CANCEL"), "취소");
}

}  // namespace LocalizeTest
