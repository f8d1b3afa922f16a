#pragma once
// Script variables: int, float and text values by name, declared with a
// default in ScriptVarMaster, kept for the scene, and saved in the save
// store under their own names (each write flushed at once).
//
// References in script arguments are a variable's name between two "$":
// ReplaceString makes one pass from the left, each "$name$" becoming the
// int's decimal text, else the text variable's value ("" for a float or an
// unknown name); a replaced value is not looked at again; an unclosed "$"
// and what follows stay as they are. Answers are cut to MaxTextBytes (at a
// character boundary, logged).
//
// Names share the save store with every other saved value, so a name must be
// 1-64 ASCII letters, digits or "_" and no save key of the game (see
// ReservedSaveKeys); Load and the setters refuse other names with an error.
// Floats never hold NaN or an infinity.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Scripts/ScriptVarMaster.h"

namespace Client::Framework::Scripts {

// Save keys of the game that variable names must not take. The framework may
// not include the game, so the game's keys are named here; a test of the game
// checks them against GameConfig::SaveKey and StageInfo.
struct ReservedSaveKeys {
    // GameConfig::SaveKey, in declaration order.
    static constexpr std::array<std::string_view, 24> gameConfig = {
        "StartUp", "CurrentStageIndex", "FastItemCount", "FastEnable", "MovieInterval", "BloodEffectOff",
        "OpenInfoDialog", "ReplayMode", "CurrentPoint", "TotalInfectCount", "StagePointCompensation",
        "CurrentCubeSheetIndex", "BuiedCubeItem", "BuiedBgItem", "NewStageProgress", "ActorArrowDisp", "Vibration",
        "FirstInstallVersion", "BackGroundState", "CurrentBackGroundIndex", "InputArrowType", "SoundBGMIndex",
        "EffectOffMode", "MaterForceUpdated"};
    // CoinManager and GemManager.
    static constexpr std::array<std::string_view, 5> wallets = {"Coins", "Time", "Gems", "FreeGems", "Log"};
    // StageInfo::SaveKey.
    static constexpr std::array<std::string_view, 4> stageInfo = {"CurrentStage", "ForwordStage", "StageScore",
                                                                   "StageResult"};
    static constexpr std::string_view clearCountPrefix = "ScriptEngineReadedLabel_";
    // The companions the save store writes beside every value.
    static constexpr std::array<std::string_view, 2> companionSuffixes = {"_encryption_check", "_used_key"};

    // A key above, or one followed by digits (keys for one of many things
    // append a number), or a clear count, or a name ending in a companion
    // suffix.
    static bool IsReserved(std::string_view name);
};

class ScriptVar : public Core::SceneSingleton<ScriptVar> {
    ENGINE_COMPONENT(ScriptVar, "Client.Framework.Scripts.ScriptVar")

public:
    enum class ValueType { Int = 0, Float = 1, String = 2 };
    static constexpr std::size_t MaxNameLength = 64;
    static constexpr std::size_t MaxTextBytes = 64 * 1024;

    std::map<std::string, int> varInts;
    std::map<std::string, float> varFloats;
    std::map<std::string, std::string> varStrings;

    // Every declaration in file order: the saved value when the store has the
    // name, else the default (an unreadable default gives 0, logged). Records
    // of another type and refused names are skipped, logged.
    void Load(Game::Model::Master::ScriptVarMaster& master);

    bool IsInt(const std::string& key) const { return varInts.contains(key); }
    bool IsFloat(const std::string& key) const { return varFloats.contains(key); }
    int GetInt(const std::string& key) const;               // 0 when absent
    float GetFloat(const std::string& key) const;           // 0 when absent
    std::string GetString(const std::string& key) const;    // "" when absent

    // Keep the value and save it at once. A refused name, or a float that is
    // not finite, changes nothing (logged).
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // Write the kept value under the key, flushing; nothing for an absent key.
    void SaveInt(const std::string& key);
    void SaveFloat(const std::string& key);
    void SaveString(const std::string& key);
    // Every int, then every text, then every float variable.
    void AllSave();

    std::string ReplaceString(std::string_view text) const;
    // "" gives 0. Otherwise, after substitution: an int; else a float, then
    // a double, truncated toward zero and kept within the int range; else 0.
    int IntParse(std::string_view arg) const;
    // "" gives 0. Otherwise, after substitution: a float; else a double
    // within the float range (narrowed); else an int; else 0.
    float FloatParse(std::string_view arg) const;

    // 1-64 ASCII letters, digits or "_", and not reserved.
    static bool IsAllowedName(std::string_view name);

private:
    bool Admit(const std::string& key, std::string_view what) const;
};

}  // namespace Client::Framework::Scripts
