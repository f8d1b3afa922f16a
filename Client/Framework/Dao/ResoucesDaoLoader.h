#pragma once
// Masters from the packaged resources "Texts/Master/<name>".
//
// SaveMaster loads the packaged text through the resource cache (a frame or
// more later) and stores it wrapped (PlayerPrefsEx::Serialize) as the local
// copy "Master/<name>", replacing the file atomically; a missing or empty
// packaged text stores nothing. A local copy that does not unwrap, or whose
// text is not usable (IDaoLoader.h), counts as missing: ExistFile answers
// false and LoadJson "".

#include <optional>

#include "Client/Framework/Dao/IDaoLoader.h"

namespace Client::Framework::Dao {

class ResoucesDaoLoader : public IDaoLoader {
public:
    static constexpr std::string_view LoadResourcesPath = "Texts/Master";

    std::string savePath;   // set by Initialize

    void Initialize() override;
    std::string GetFilePath(const std::string& fileName) const override;
    bool ExistFile(const std::string& fileName) const override;
    // The root master is copied again at every start.
    void SaveRootMaster(OnCompleted onCompleted) override;
    void SaveMaster(const std::string& file, OnCompleted onCompleted) override;
    void LoadJson(const std::string& masterName, OnLoaded onLoaded) override;

private:
    // The unwrapped local copy, or nothing when it is missing or corrupt;
    // logs only when logWhy is set.
    std::optional<std::string> ReadCopy(const std::string& fileName, bool logWhy) const;
};

}  // namespace Client::Framework::Dao
