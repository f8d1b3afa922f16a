#pragma once
// A fresh world with an in-memory save store, the framework's tables
// registered and the device language set through LC_ALL; helpers to register
// a localisation table and to make text widgets bound to a key.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/fonts.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace LocalizeTest {

using Client::Framework::Dao::Heap;
using Client::Framework::Dao::MasterManager;
using Client::Framework::Dao::MasterRegistry;
using Client::Framework::Localizations::LocalizeManager;
using Client::Framework::Localizations::LocalizeObserver;

// The dialog labels in all five columns.
inline const char* kDialogTable = R"([
{"id":1,"key":"UI_DIALOG_OK","jp":"OK","en":"OK","kr":"확인","cn":"确定","tw":"確定"},
{"id":2,"key":"UI_DIALOG_YES","jp":"はい","en":"Yes","kr":"예","cn":"是","tw":"是"},
{"id":3,"key":"UI_DIALOG_CANCEL","jp":"キャンセル","en":"Cancel","kr":"취소","cn":"取消","tw":"取消"}
])";

class LocalizeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* lc = std::getenv("LC_ALL")) savedLcAll = lc;
        SetDeviceLocale("ja_JP.UTF-8");
        Engine::Prefs::UseMemory();
        Heap::Instance()->AllClear();
        MasterRegistry::RegisterFrameworkMasters();
    }
    void TearDown() override {
        Engine::World::Reset();
        Heap::Instance()->AllClear();
        Engine::Fonts::SetLanguage(Engine::SystemLanguage::Japanese);
        if (savedLcAll) setenv("LC_ALL", savedLcAll->c_str(), 1);
        else unsetenv("LC_ALL");
    }

    static void SetDeviceLocale(const char* locale) { setenv("LC_ALL", locale, 1); }
    static bool LoadTable(const std::string& json) {
        return MasterManager::Instance()->CreateHeap("LocalizationMaster", json, MasterManager::gameMasterNamespace);
    }
    // A fresh manager (a new process as far as it knows), initialised.
    static LocalizeManager* Start() {
        Engine::World::Reset();
        LocalizeManager* manager = LocalizeManager::Instance();
        manager->Initialize();
        return manager;
    }
    // A text widget showing sceneText until its key's text is written.
    static LocalizeObserver* Widget(const std::string& name, const std::string& sceneText) {
        Engine::GameObject* go = Engine::GameObject::Create<Engine::RectTransform>(name);
        go->AddComponent<Engine::Text>()->SetText(sceneText);
        return go->AddComponent<LocalizeObserver>();
    }
    static std::string Shown(LocalizeObserver* widget) {
        return widget->GetGameObject()->GetComponent<Engine::Text>()->GetText();
    }

    std::optional<std::string> savedLcAll;
    Engine::Testing::Harness h;
    Engine::LogCapture log;
};

}  // namespace LocalizeTest
