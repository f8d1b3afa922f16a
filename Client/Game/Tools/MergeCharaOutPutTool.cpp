/*
 * Lists the parts of each character below the given containers as tab-separated text and writes it
 * to a file named after the day. Output asks BuildText for the text, which calls Row for each
 * child of a container. Row finds the parts by the names of the objects above each renderer and
 * derives the weapon from the two hands.
 */
#include "Client/Game/Tools/MergeCharaOutPutTool.h"

#include <fmt/format.h>

#include "engine/core/file_io.h"
#include "engine/render/renderer.h"

void MergeCharaOutPutTool::SetRootContainer(const std::vector<Engine::Transform*>& containers) {
    charaContainerList.assign(containers.begin(), containers.end());
}

std::string MergeCharaOutPutTool::WeaponName(weapon kind) {
    switch (kind) {
        case weapon::sword: return "sword";
        case weapon::bow: return "bow";
        case weapon::magic: return "magic";
        case weapon::spear: return "spear";
    }
    return "sword";
}

// Month and day have no leading zeros: month 3, day 5 adds "35" to the year. A second run on the
// same day uses the same name.
std::string MergeCharaOutPutTool::OutputFileName(const Engine::DateTime& localDate) {
    return fmt::format("output_{}{}{}.csv", localDate.Year(), localDate.Month(), localDate.Day());
}

// Looks for a keyword anywhere in the part's name, with case counting. A kind without a list
// matches nothing.
bool MergeCharaOutPutTool::HasKeyword(const std::string& part, weapon kind) const {
    const auto it = weaponKeyWordList.find(kind);
    if (part.empty() || it == weaponKeyWordList.end()) return false;
    for (const std::string& keyword : it->second)
        if (part.find(keyword) != std::string::npos) return true;
    return false;
}

std::string MergeCharaOutPutTool::Row(int level, const Engine::Transform& chara) const {
    std::array<std::string, kPartCount> slotNames = charaPartsParentName;
    // Body and Horse are looked up under the character's own name. As both names are equal, the
    // first matching renderer fills the slot with the lower index and the next one the other.
    slotNames[static_cast<int>(CharaParts::Body)] = chara.GetGameObject()->Name();
    slotNames[static_cast<int>(CharaParts::Horse)] = chara.GetGameObject()->Name();
    std::array<std::string, kPartCount> parts;
    for (const Engine::Renderer* r : chara.GetGameObject()->GetComponentsInChildren<Engine::Renderer>()) {
        const Engine::Transform* parent = r->GetTransform()->Parent();
        const Engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
        const std::string* parentName = parent ? &parent->GetGameObject()->Name() : nullptr;
        const std::string* grandparentName = grandparent ? &grandparent->GetGameObject()->Name() : nullptr;
        for (int i = 0; i < kPartCount; ++i) {
            // The first match keeps a slot, and the break below lets a renderer fill just one.
            if (!parts[i].empty()) continue;
            const std::string& name = slotNames[i];
            const bool byParent = parentName && *parentName == name;
            const bool byGrandparent = grandparentName && (*grandparentName == name || *grandparentName == name + "001");
            if (byParent || byGrandparent) {
                parts[i] = r->GetGameObject()->Name();
                break;
            }
        }
    }
    const std::string& left = parts[static_cast<int>(CharaParts::LeftHand)];
    const std::string& right = parts[static_cast<int>(CharaParts::RightHand)];
    // The left hand decides first: a bow there wins over a sword in the right. Without any match
    // the kind stays sword.
    weapon kind = weapon::sword;
    if (HasKeyword(left, weapon::bow)) kind = weapon::bow;
    else if (HasKeyword(left, weapon::magic)) kind = weapon::magic;
    else if (HasKeyword(right, weapon::sword)) kind = weapon::sword;
    else if (HasKeyword(right, weapon::spear)) kind = weapon::spear;

    std::string row = fmt::format("{}\t{}\t", level, WeaponName(kind));
    for (const std::string& part : parts) row += (part.empty() ? std::string("None") : part) + "\t";
    return row + "\n";
}

std::string MergeCharaOutPutTool::BuildText() const {
    std::string text = "MergeCharacterData\n";
    // These headings must keep the order of level, weapon and the CharaParts indices in which Row
    // writes its cells.
    for (const char* column : {"Level", "Weapon", "Head", "Body", "LeftHand", "RightHand", "BackPack", "Horse"})
        text += std::string(column) + "\t";
    for (const auto& container : charaContainerList) {
        if (!container) continue;
        text += "\n" + container->GetGameObject()->Name() + "\n";
        // The level is the child's place in its container, counted from 1, so the order of the
        // children matters.
        for (int k = 0; k < container->ChildCount(); ++k) text += Row(k + 1, *container->GetChild(k));
    }
    return text;
}

bool MergeCharaOutPutTool::Output() {
    // A relative path, so the file lands in the working directory.
    const std::filesystem::path file = OutputFileName(Engine::DateTime::Now());
    if (!Engine::WriteFileAtomic(file, BuildText())) {
        Engine::Log::Warning("MergeCharaOutPutTool: " + file.string() + " could not be written");
        return false;
    }
    // Set only after a successful write; a failure keeps the earlier path.
    lastOutputPath = file;
    Engine::Log::Info("MergeCharaOutPutTool: wrote " + file.string());
    return true;
}
