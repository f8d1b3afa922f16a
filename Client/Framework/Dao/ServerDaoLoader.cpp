/*
 * Fetches masters over HTTP and keeps them as plain JSON files. Both save methods go through
 * Request, which checks the reply before replacing a local copy; ExistFile and LoadJson later read
 * that copy without touching the network. Initialize must come first, as it sets both URLs and the
 * folder.
 */
#include "Client/Framework/Dao/ServerDaoLoader.h"

#include <filesystem>

#include "Client/Framework/Core/Restful.h"
#include "engine/core/file_io.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/net/http.h"

namespace Client::Framework::Dao {

namespace {

// Accepts an empty array, but a single element of another kind refuses the whole text:
// [{"id":1},2] fails.
bool IsArrayOfObjects(const std::string& text) {
    const auto json = Engine::Json::Parse(text);
    if (!json.is_array()) return false;
    for (const auto& element : json)
        if (!element.is_object()) return false;
    return true;
}

}  // namespace

void ServerDaoLoader::Initialize() {
    const std::string base = Engine::Settings::Get(kBaseUrlSetting, "");
    if (base.empty()) Engine::Log::Warning("ServerDaoLoader: the setting MasterServerURL is not set; the master server cannot be reached");
    // The script name is appended as is, so the setting has to end with its own slash.
    RootMasterURL = base + "get_rootmaster.php";
    MasterURL = base + "get_master.php";
    path = LocalMasterFolder();
}

std::string ServerDaoLoader::GetFilePath(const std::string& fileName) const {
    return (std::filesystem::path(path) / (fileName + ".json")).string();
}

bool ServerDaoLoader::ExistFile(const std::string& fileName) const {
    // The error code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    const std::string file = GetFilePath(fileName);
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    const auto text = Engine::ReadFile(file);
    return text && IsUsableMasterText(*text);
}

void ServerDaoLoader::SaveRootMaster(OnCompleted onCompleted) { Request(RootMasterURL, std::string(kRootMasterName), std::move(onCompleted)); }

void ServerDaoLoader::SaveMaster(const std::string& file, OnCompleted onCompleted) { Request(MasterURL, file, std::move(onCompleted)); }

void ServerDaoLoader::Request(const std::string& url, const std::string& file, OnCompleted onCompleted) {
    // For "WordMaster" the address is MasterURL followed by "?master=WordMaster"; an empty name
    // leaves the bare URL.
    const std::string address = file.empty() ? url : url + "?" + Engine::HttpRequest::EncodeForm({{"master", file}});
    Engine::Log::Info("Load Master url => " + address);
    // The callback may outlive this loader (the Auto mode replaces it), so it
    // holds copies only.
    Core::Restful::Instance()->GET(address, [target = GetFilePath(file), onCompleted = std::move(onCompleted)](const Engine::HttpRequest& request) {
        const std::string& body = request.Text();
        // Reply bodies are not logged; their size tells enough.
        Engine::Log::Info("Load Master Loaded => " + std::to_string(body.size()) + " bytes");
        bool stored = false;
        if (!request.Error().empty() || body.empty()) {
            Engine::Log::Warning("Load Master failed => " + request.Url());
        } else if (!IsArrayOfObjects(body)) {
            Engine::Log::Error("Load Master refused, not a JSON array of objects => " + request.Url());
        } else {
            Engine::Log::Info("Save Local Master file => " + target);
            // Reached after the checks only, so a failed or refused reply leaves the older copy in
            // place.
            stored = Engine::WriteFileAtomic(target, body);
        }
        // Called on success and failure alike, because SyncServerTask waits until each store has
        // answered.
        if (onCompleted) onCompleted(stored);
    });
}

void ServerDaoLoader::LoadJson(const std::string& masterName, OnLoaded onLoaded) {
    const std::string file = GetFilePath(masterName);
    auto text = Engine::ReadFile(file);
    std::string why;
    if (!text) {
        Engine::Log::Warning("Master[" + file + "]がありません");
    } else if (!IsUsableMasterText(*text, &why)) {
        Engine::Log::Error("Master[" + file + "] is refused (" + why + "); treated as missing");
        // A refused copy is dropped so that the caller gets the same empty text as for a missing
        // file.
        text.reset();
    }
    if (onLoaded) onLoaded(text ? *text : std::string());
}

}  // namespace Client::Framework::Dao
