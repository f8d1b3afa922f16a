/*
 * Copies packaged texts into wrapped local files and reads them back. SaveMaster does its writing
 * in a callback once the resource is loaded. ExistFile and LoadJson share ReadCopy, so both judge
 * a copy by the same tests. Initialize has to run first, because it sets the folder the paths are
 * built from.
 */
#include "Client/Framework/Dao/ResoucesDaoLoader.h"

#include <filesystem>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "engine/core/file_io.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace Client::Framework::Dao {

using Core::PlayerPrefsEx;
using Core::ResourceManager;

void ResoucesDaoLoader::Initialize() { savePath = LocalMasterFolder(); }

std::string ResoucesDaoLoader::GetFilePath(const std::string& fileName) const {
    // The name gets no extension, while ServerDaoLoader adds ".json" in the same folder, so the
    // plain server copies and these wrapped ones stay apart.
    return (std::filesystem::path(savePath) / fileName).string();
}

// Silent, because a missing copy is an ordinary answer during a sync.
bool ResoucesDaoLoader::ExistFile(const std::string& fileName) const { return ReadCopy(fileName, false).has_value(); }

void ResoucesDaoLoader::SaveRootMaster(OnCompleted onCompleted) { SaveMaster(std::string(kRootMasterName), std::move(onCompleted)); }

void ResoucesDaoLoader::SaveMaster(const std::string& file, OnCompleted onCompleted) {
    const std::string resourcePath = std::string(LoadResourcesPath) + "/" + file;
    ResourceManager* resources = ResourceManager::Instance();
    resources->LoadTextAssets({resourcePath});
    // The target path is worked out now and captured by value, so the callback does not need this
    // loader to be alive.
    resources->ResourcesLoaded([resourcePath, file, target = GetFilePath(file), onCompleted = std::move(onCompleted)] {
        Engine::Log::Info("resouces Loaded:" + resourcePath);
        std::string text;
        if (auto asset = ResourceManager::Instance()->Get<Engine::TextAsset>(resourcePath)) {
            text = asset->text;
            if (Engine::Log::Enabled()) Engine::Log::Info("Asset json:" + Engine::Json::PreviewText(text));
        } else {
            Engine::Log::Warning("Master[" + file + ".json]がありません");
        }
        // An empty text short-circuits the write and leaves an earlier copy untouched. True means
        // written; whether the text is usable is decided by ReadCopy.
        const bool stored = !text.empty() && Engine::WriteFileAtomic(target, PlayerPrefsEx::Serialize(text));
        if (onCompleted) onCompleted(stored);
    });
}

void ResoucesDaoLoader::LoadJson(const std::string& masterName, OnLoaded onLoaded) {
    const auto text = ReadCopy(masterName, true);
    // Runs inside the call, which MasterManager relies on when it collects the text in a local.
    if (onLoaded) onLoaded(text ? *text : std::string());
}

std::optional<std::string> ResoucesDaoLoader::ReadCopy(const std::string& fileName, bool logWhy) const {
    const std::string path = GetFilePath(fileName);
    const auto wrapped = Engine::ReadFile(path);
    if (!wrapped) {
        if (logWhy) Engine::Log::Warning("Master[" + path + "]がありません");
        return std::nullopt;
    }
    auto text = PlayerPrefsEx::Deserialize(*wrapped);
    if (!text) {
        if (logWhy) Engine::Log::Error("Master[" + path + "] does not unwrap; treated as missing");
        return std::nullopt;
    }
    std::string why;
    if (!IsUsableMasterText(*text, &why)) {
        if (logWhy) Engine::Log::Error("Master[" + path + "] is refused (" + why + "); treated as missing");
        return std::nullopt;
    }
    return text;
}

}  // namespace Client::Framework::Dao
