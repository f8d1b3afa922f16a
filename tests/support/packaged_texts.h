#pragma once
// For one scope: the device language set through LC_ALL and the packaged
// localisation table registered with the framework's tables. The caller
// starts the text service (LocalizeManager::Instance()->Initialize()) in its
// world. At the end the heap is emptied, the font face is the Japanese one
// again and LC_ALL is as it was.

#include <cstdlib>
#include <optional>
#include <string>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "engine/render/fonts.h"
#include "engine/resources/resources.h"

namespace Testing {

class PackagedTexts {
public:
    explicit PackagedTexts(const char* locale = "ja_JP.UTF-8") {
        using namespace Client::Framework::Dao;
        if (const char* lc = std::getenv("LC_ALL")) savedLcAll_ = lc;
        ::setenv("LC_ALL", locale, 1);
        Heap::Instance()->AllClear();
        MasterRegistry::RegisterFrameworkMasters();
        const auto table = Engine::Resources::LoadText("Texts/Master/LocalizationMaster");
        loaded_ = table && MasterManager::Instance()->CreateHeap("LocalizationMaster", table->text,
                                                                 MasterManager::gameMasterNamespace);
    }
    ~PackagedTexts() {
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Engine::Fonts::SetLanguage(Engine::SystemLanguage::Japanese);
        if (savedLcAll_) ::setenv("LC_ALL", savedLcAll_->c_str(), 1);
        else ::unsetenv("LC_ALL");
    }
    PackagedTexts(const PackagedTexts&) = delete;
    PackagedTexts& operator=(const PackagedTexts&) = delete;

    bool Loaded() const { return loaded_; }

private:
    std::optional<std::string> savedLcAll_;
    bool loaded_ = false;
};

}  // namespace Testing
