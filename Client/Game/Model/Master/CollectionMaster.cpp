/*
 * Converts between the achievement kind's text and its enum member, using the index in
 * kAchieveTypeNames as the enum value.
 */
#include "Client/Game/Model/Master/CollectionMaster.h"

#include <algorithm>
#include <cctype>

#include "Client/Game/Model/Master/MasterText.h"

namespace Client::Game::Model::Master {

std::optional<CollectionModel::AchieveType> CollectionModel::GetAchieveType() const {
    for (std::size_t i = 0; i < kAchieveTypeNames.size(); ++i) {
        const auto name = kAchieveTypeNames[i];
        // Sizes are compared first because std::equal takes its length from name alone and would
        // otherwise run past a shorter achieveType.
        if (name.size() == achieveType.size() &&
            std::equal(name.begin(), name.end(), achieveType.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return static_cast<AchieveType>(i);
    }
    // Distinct from None, which only the text "None" gives.
    return std::nullopt;
}

std::string_view CollectionModel::TypeName(AchieveType type) { return EnumName(type, kAchieveTypeNames); }

}  // namespace Client::Game::Model::Master
