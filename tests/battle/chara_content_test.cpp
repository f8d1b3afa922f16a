// The character template against the shipped character table: every part
// name of every record is a part of CharaWalk, and the figure built for the
// record shows exactly those parts and holds a weapon of the record's type.
#include <set>
#include <string>

#include "Client/Game/Containers/CharaObjectContainer.h"
#include "Client/Game/Controllers/WeaponContainer.h"
#include "engine/render/renderer.h"
#include "tests/battle/battle_fixture.h"

namespace BattleTest {
namespace {

using Client::Game::Containers::CharaObjectContainer;
using Client::Game::Controllers::WeaponContainer;

class CharaContent : public BattleFixture {};

// One figure is rebuilt for each record, first as an ally and then as an enemy. Parts, materials
// or a weapon left over from the build before would therefore be noticed.
TEST_F(CharaContent, EveryRecordsPartsAreInTheTemplateAndItsFigureShowsThemWithItsWeapon) {
    Engine::GameObject* chara = Engine::Templates::Find(Client::Scenes::kCharaWalkTemplate)->Instantiate();
    ASSERT_NE(chara, nullptr);
    auto* figure = chara->GetComponentInChildren<CharaObjectContainer>(true);
    ASSERT_NE(figure, nullptr);
    // Both lists must hold something, or the loops below would pass without checking anything.
    ASSERT_FALSE(figure->objectRootList.empty());
    ASSERT_FALSE(master->allList().empty());

    // The part of that name directly under the first root holding it.
    auto partNamed = [&](const std::string& name) -> Engine::GameObject* {
        // Roots are tried in list order and empty references are skipped. The parent check turns
        // down a match that does not sit directly under the root.
        for (const auto& ref : figure->objectRootList)
            if (Engine::Transform* root = ref.Get())
                if (Engine::Transform* t = root->Find(name); t && t->Parent() == root) return t->GetGameObject();
        return nullptr;
    };
    for (const CharaModel* record : master->allList()) {
        for (bool ally : {true, false}) {
            SCOPED_TRACE("record " + std::to_string(record->id) + (ally ? " as an ally" : " as an enemy"));
            figure->CreateBody(*record, ally);
            std::set<std::string> named;
            for (const std::string& name : record->GetGameObjectList()) {
                // An empty name means the record has no part in that place, so there is nothing to
                // look up.
                if (name.empty()) continue;
                named.insert(name);
                Engine::GameObject* part = partNamed(name);
                // Fatal, because the part is dereferenced on the next line.
                ASSERT_NE(part, nullptr) << "CharaWalk has no part " << name;
                EXPECT_TRUE(part->ActiveSelf()) << name << " is shown";
                // Parts without a mesh renderer are checked for being shown but not for their
                // material.
                if (auto* mesh = part->GetComponent<Engine::MeshRenderer>()) {
                    EXPECT_EQ(mesh->SharedMaterial(), ally ? figure->selfMaterial : figure->enemyMaterial) << name;
                }
            }
            // The reverse check: whatever the record does not name must be hidden. It goes by
            // name, so a second part with a listed name under a later root is passed over here.
            for (const auto& ref : figure->objectRootList)
                for (int i = 0; i < ref->ChildCount(); ++i) {
                    Engine::GameObject* part = ref->GetChild(i)->GetGameObject();
                    if (!named.count(part->Name())) {
                        EXPECT_FALSE(part->ActiveSelf()) << part->Name() << " is hidden";
                    }
                }
            // Read again after each CreateBody, since the weapon belongs to the record just built.
            WeaponContainer* weapon = figure->weapon.Get();
            ASSERT_NE(weapon, nullptr) << "a weapon part for " << record->weapon;
            EXPECT_EQ(weapon->weaponType, record->GetWeaponType());
            EXPECT_EQ(weapon->ally, ally);
            // The weapon type decides what it needs to hit with: direct attacks use a collider on
            // the weapon itself, the others a projectile prefab.
            if (CharaModel::IsDirectAttack(record->GetWeaponType())) {
                EXPECT_NE(weapon->collider.Get(), nullptr) << "a melee weapon has its trigger";
            } else {
                EXPECT_NE(weapon->arrowPrefab, nullptr) << "a ranged weapon has its projectile";
            }
        }
    }
}

}  // namespace
}  // namespace BattleTest
