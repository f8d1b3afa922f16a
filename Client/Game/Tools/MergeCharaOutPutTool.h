#pragma once
// A developer tool: the table of every character model's level, weapon kind
// and part names, written to "output_" + year + month + day + ".csv" (the
// local date, numbers without leading zeros) in the working folder. The
// file is tab-separated despite its name, UTF-8 without a byte-order mark:
//
//   MergeCharacterData
//   Level<TAB>Weapon<TAB>Head<TAB>Body<TAB>LeftHand<TAB>RightHand<TAB>BackPack<TAB>Horse<TAB>
//   <container name>
//   1<TAB>bow<TAB>helmet01<TAB>...<TAB>None<TAB>          one row per child, in order
//   (an empty line, then the next container)
//
// A character is a child of a container. Each renderer among its active
// descendants (itself included), in depth-first pre-order, fills the first
// empty part slot whose name its parent has, or its grandparent has, alone
// or followed by "001"; the Body and Horse slots are named after the
// character, so a renderer directly under it fills Body and a second one
// Horse. A renderer with no free slot is skipped.
// The weapon kind: the LeftHand part's name holds a bow keyword, then a
// magic one; else the RightHand part's a sword keyword, then a spear one;
// else sword.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/core/date_time.h"

class MergeCharaOutPutTool : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(MergeCharaOutPutTool, "MergeCharaOutPutTool")

public:
    enum class CharaParts { Head = 0, Body = 1, LeftHand = 2, RightHand = 3, BackPack = 4, Horse = 5, Num = 6 };
    enum class weapon { sword = 0, bow = 1, magic = 2, spear = 3 };
    static constexpr int kPartCount = static_cast<int>(CharaParts::Num);

    // The parent name of each slot; slots 1 and 5 become each character's own name.
    std::array<std::string, kPartCount> charaPartsParentName{"HEAD_CONTAINER", "", "Bip001 L Hand",
                                                             "R_hand_container", "Backpack_container", ""};
    // Case-sensitive keywords, matched anywhere in a part's name.
    std::map<weapon, std::vector<std::string>> weaponKeyWordList{
        {weapon::sword, {"sword", "dagger", "claymore"}},
        {weapon::bow, {"bow"}},
        {weapon::magic, {"staff"}},
        {weapon::spear, {"spear", "lance", "halberd", "glaive", "bardiche"}},
    };
    std::vector<Engine::Ref<Engine::Transform>> charaContainerList;
    std::filesystem::path lastOutputPath;   // the file the last successful Output wrote

    void SetRootContainer(const std::vector<Engine::Transform*>& containers);
    // Builds the table and writes it (replacing an earlier file); false,
    // logged, when the file can't be written.
    bool Output();
    std::string BuildText() const;
    static std::string OutputFileName(const Engine::DateTime& localDate);
    static std::string WeaponName(weapon kind);

private:
    std::string Row(int level, const Engine::Transform& chara) const;
    bool HasKeyword(const std::string& part, weapon kind) const;
};
