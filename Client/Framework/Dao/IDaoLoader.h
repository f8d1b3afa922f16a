#pragma once
// Where master texts come from and where their local copies live.
//
// A loader keeps one local copy per master in the folder "Master" of the
// player's data folder and refreshes it from its source (packaged resources
// or the master server). Master names reach a loader only after the master
// manager has accepted them (letters, digits and underscores naming a
// registered table class), so they are safe as file names.
//
// Save callbacks arrive on the main thread, never more than once; false means
// nothing was stored and the previous copy, if any, is still in place.
// LoadJson hands the text over before it returns: the copy's JSON text, or ""
// when there is no usable copy (logged).
//
// A usable copy is a JSON array within the engine's depth limit
// (Engine::Json::Parse); any other copy (damaged, or nested so deep that it
// was refused) counts as missing: ExistFile answers false, LoadJson "", and
// the next sync stores it again.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/application.h"

namespace Client::Framework::Dao {

inline constexpr std::string_view kRootMasterName = "RootMaster";

// The folder of the local copies: the player's data folder + "Master".
inline std::string LocalMasterFolder() { return (Engine::Application::PersistentDataPath() / "Master").string(); }

// Whether text is a usable local copy; why, when given, gets the reason it is not.
bool IsUsableMasterText(std::string_view text, std::string* why = nullptr);

class IDaoLoader {
public:
    using OnCompleted = std::function<void(bool)>;
    using OnLoaded = std::function<void(const std::string&)>;

    virtual ~IDaoLoader() = default;

    virtual void Initialize() = 0;
    virtual std::string GetFilePath(const std::string& fileName) const = 0;   // the local copy's full path
    virtual bool ExistFile(const std::string& fileName) const = 0;
    virtual void SaveRootMaster(OnCompleted onCompleted) = 0;
    virtual void SaveMaster(const std::string& file, OnCompleted onCompleted) = 0;
    virtual void LoadJson(const std::string& masterName, OnLoaded onLoaded) = 0;
};

}  // namespace Client::Framework::Dao
