#pragma once
// Masters from the master server.
//
// The server's base address is the setting "MasterServerURL" (ending in
// "/"); the root master comes from base + "get_rootmaster.php", every other
// master from base + "get_master.php", each asked with "?master=" and the
// percent-encoded name. A reply is stored, exactly as received, as the local
// copy "Master/<name>.json" only when the request reports no error and the
// body is a JSON array of objects; the file is replaced atomically. Anything
// else (a failed or timed-out request, an empty body, an error page, a
// truncated array, text nested deeper than Engine::Json::kMaxDepth) stores
// nothing and keeps the previous copy. A local copy that is not usable
// (IDaoLoader.h) counts as missing.

#include "Client/Framework/Dao/IDaoLoader.h"

namespace Client::Framework::Dao {

class ServerDaoLoader : public IDaoLoader {
public:
    static constexpr std::string_view kBaseUrlSetting = "MasterServerURL";

    std::string RootMasterURL;   // set by Initialize
    std::string MasterURL;
    std::string path;

    void Initialize() override;
    std::string GetFilePath(const std::string& fileName) const override;
    bool ExistFile(const std::string& fileName) const override;
    void SaveRootMaster(OnCompleted onCompleted) override;
    void SaveMaster(const std::string& file, OnCompleted onCompleted) override;
    void LoadJson(const std::string& masterName, OnLoaded onLoaded) override;

private:
    void Request(const std::string& url, const std::string& file, OnCompleted onCompleted);
};

}  // namespace Client::Framework::Dao
