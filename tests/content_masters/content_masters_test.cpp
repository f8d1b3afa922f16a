// The action games' content tables: lookups, enum texts, the stage-object
// vectors, user draws, and the shipped character table.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Dao/RootMaster.h"
#include "Client/Game/Model/Master/BattleParamMaster.h"
#include "Client/Game/Model/Master/CharaMaster.h"
#include "Client/Game/Model/Master/ContentMasters.h"
#include "Client/Game/Model/Master/TalkMaster.h"
#include "Client/Game/Model/Master/TiledDropsMaster.h"
#include "Client/Game/Model/Master/TrashStageMaster.h"
#include "Client/Game/Model/Master/UserMaster.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/testing/harness.h"

namespace {

using namespace Client::Game::Model::Master;
using nlohmann::json;

// The weapon lookup compares the text as written, while GetWeaponType ignores case and also reads
// a number: "2" gives arrow. Text that fits no member, such as "axe" or "7", falls back to sword
// and logs one line.
TEST(CharaTable, WeaponLookupsAreExactWhileTheWeaponTypeIgnoresCase) {
    CharaMaster table(json::parse(R"([
        {"id": 1, "weapon": "Sword", "level": 3, "name": "first"},
        {"id": 2, "weapon": "sword", "level": 3, "name": "second"},
        {"id": 3, "weapon": "sword", "level": 3, "name": "third"},
        {"id": 4, "weapon": "2", "level": 1},
        {"id": 5, "weapon": "axe", "level": 1},
        {"id": 6, "weapon": "7", "level": 1}
    ])"));
    EXPECT_EQ(table.GetWeaponAndLevel("sword", 3)->name, "second");   // the earlier of two
    EXPECT_EQ(table.GetWeaponAndLevel("SWORD", 3), nullptr);
    EXPECT_EQ(table.GetWeaponAndLevel("sword", 4), nullptr);
    EXPECT_EQ(table.Get(3)->name, "third");
    EXPECT_EQ(table.Get(9), nullptr);
    EXPECT_EQ(table.Get(1)->GetWeaponType(), CharaModel::sword);
    EXPECT_EQ(table.Get(4)->GetWeaponType(), CharaModel::arrow);
    // The capture starts after the readable weapons were converted, so the two logged lines come
    // from ids 5 and 6.
    Engine::LogCapture log;
    EXPECT_EQ(table.Get(5)->GetWeaponType(), CharaModel::sword);
    EXPECT_EQ(table.Get(6)->GetWeaponType(), CharaModel::sword);
    EXPECT_EQ(log.Count("names no member"), 2);

    for (const auto& [type, direct] : {std::pair{CharaModel::sword, true}, {CharaModel::spear, true},
                                      {CharaModel::arrow, false}, {CharaModel::magic, false},
                                      {static_cast<CharaModel::WeaponType>(-1), false},
                                      {static_cast<CharaModel::WeaponType>(9), false}})
        EXPECT_EQ(CharaModel::IsDirectAttack(type), direct) << type;

    // Initialize fills a single record without a table. The keys left out (body, left, backpack)
    // stay empty but keep their places in the list, so Spear stands at index 3.
    CharaModel m;
    m.Initialize(json::parse(R"({"attribute": "ally", "level": 2, "weapon": "spear", "hp": 10, "power": 3,
        "attack_interval": 4, "attack_length": 20, "move_speed": 5, "head": "Head1", "right": "Spear", "horse": "Horse"})"));
    EXPECT_EQ(m.GetGameObjectList(), (std::vector<std::string>{"Head1", "", "", "Spear", "", "Horse"}));
    EXPECT_EQ(m.ToString(),
              "attribute:ally level:2 weapon:spear hp:10 power:3 attack_interval:4 attack_length:20 move_speed:5");
}

// Unlike the weapon type, these texts must match in case: "fire" falls back to Sord, and the
// unknown "Laser" to Phys. Defeince picks the defence for the attack type passed in, 5 for Phys
// and 9 for Magic.
TEST(BattleParamTable, AttributesAreExactCaseAndDefenceFollowsTheAttack) {
    BattleParamMaster table(json::parse(R"([
        {"id": 1, "attribute": "Fire", "attackType": "Magic", "physDefence": 5, "magicDefence": 9},
        {"id": 2, "attribute": "fire", "attackType": "Laser"}
    ])"));
    const BattleParamModel* one = table.Get(1);
    EXPECT_EQ(one->GetAttribute(), BattleParamModel::Fire);
    EXPECT_EQ(one->GetAttackType(), BattleParamModel::Magic);
    EXPECT_EQ(one->Defeince(BattleParamModel::Phys), 5);
    EXPECT_EQ(one->Defeince(BattleParamModel::Magic), 9);
    Engine::LogCapture log;
    EXPECT_EQ(table.Get(2)->GetAttribute(), BattleParamModel::Sord);
    EXPECT_EQ(table.Get(2)->GetAttackType(), BattleParamModel::Phys);
    EXPECT_EQ(log.Count("names no member"), 2);
}

// Get stores its answer for an id in dropsDict, null included, so a row added after a miss stays
// unseen for that id.
TEST(TiledDropsTable, GetRemembersMissesAndColourLookupsAnswerMinusOne) {
    TiledDropsMaster table(json::parse(R"([
        {"id": 0, "color": 1, "ability": 2},
        {"id": 5, "color": 3, "ability": 4}
    ])"));
    EXPECT_EQ(table.Get(7), nullptr);
    TiledDropsModel late;
    late.id = 7;
    // The list holds plain pointers and late dies before table does, so this entry has to be
    // popped before the test ends.
    table.allList().push_back(&late);   // the table changes after the first call
    EXPECT_EQ(table.Get(7), nullptr);
    EXPECT_EQ(table.Get(5)->color, 3);
    // The entries are 7, remembered as a miss, and 5; the repeated Get(7) adds none.
    EXPECT_EQ(table.dropsDict.size(), 2u);
    EXPECT_EQ(table.GetTiledIdByColorAndAbility(3, 4), 5);
    EXPECT_EQ(table.GetTiledIdByColorAndAbility(1, 2), 0);
    // Colour 3 and ability 2 both occur, but in different rows; one row must hold both. Id 0 is a
    // real answer above, so a miss needs -1.
    EXPECT_EQ(table.GetTiledIdByColorAndAbility(3, 2), -1);
    table.allList().pop_back();
}

// The state must match in case, and rows come back in table order. Sub state 0 is a value of its
// own, not a wildcard: it selects ids 1 and 4.
TEST(TalkTable, MinusOneMatchesEverySubState) {
    TalkMaster table(json::parse(R"([
        {"id": 1, "state": "win", "sub_state": 0}, {"id": 2, "state": "win", "sub_state": 2},
        {"id": 3, "state": "lose", "sub_state": 0}, {"id": 4, "state": "win", "sub_state": 0}
    ])"));
    auto ids = [](const std::vector<TalkModel*>& list) {
        std::vector<int> out;
        for (const auto* r : list) out.push_back(r->id);
        return out;
    };
    EXPECT_EQ(ids(table.Where("win", -1)), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(ids(table.Where("win", 0)), (std::vector<int>{1, 4}));
    EXPECT_EQ(ids(table.Where("Win", -1)), (std::vector<int>{}));
}

// Each piece of a vector text falls back on its own: 0 for position and param, 1 for scale. An
// empty text gives the default silently, while a short or unreadable one logs a line.
TEST(TrashStageTable, VectorTextsReadAndWriteWithTheirDefaults) {
    TrashStageMaster table(json::parse(R"([
        {"id": 1, "stageId": 2, "position": "", "scale": "", "rotate": "", "param": ""},
        {"id": 2, "stageId": 2, "position": "1.5,0,-2,9", "scale": "2,3", "rotate": "0,0.7071068,0,0.7071068", "param": "4,x,6"},
        {"id": 3, "stageId": 1}
    ])"));
    EXPECT_EQ(table.GetList(2).size(), 2u);
    EXPECT_TRUE(table.GetList(5).empty());
    const TrashStageModel* empty = table.GetList(2)[0];
    Engine::LogCapture log;
    EXPECT_EQ(empty->GetPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(empty->GetScale(), (Engine::Vector3{1, 1, 1}));
    EXPECT_EQ(empty->GetParam(), (Engine::Vector3{0, 0, 0}));
    const Engine::Quaternion identity = empty->GetRotate();
    EXPECT_EQ(identity.w, 1.0f);
    EXPECT_EQ(log.Lines().size(), 0u);

    const TrashStageModel* full = table.GetList(2)[1];
    EXPECT_EQ(full->GetPosition(), (Engine::Vector3{1.5f, 0, -2}));   // the fourth piece is ignored
    EXPECT_EQ(full->GetRotate().y, 0.7071068f);
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(full->GetScale(), (Engine::Vector3{2, 3, 1}));            // short: z defaults
    EXPECT_EQ(full->GetParam(), (Engine::Vector3{4, 0, 6}));            // not a number: y defaults
    // One line from "2,3" and one from "4,x,6"; the surplus fourth piece of the position logged
    // none.
    EXPECT_EQ(log.Count("does not hold"), 2);

    // The setter's text must read back as the same value. 1234567 is written out, but 100000000
    // becomes 1e+08. Since -0 equals 0 as a float, it is the text check that shows the sign is
    // kept.
    TrashStageModel record;
    struct Case {
        Engine::Vector3 v;
        const char* text;
    };
    for (const Case c : {Case{{1.5f, 0, -2}, "1.5,0,-2"}, Case{{0.1f, 1234567.0f, 1e-7f}, "0.1,1234567,1e-07"},
                         Case{{-0.0f, 100000000.0f, 3.25f}, "-0,1e+08,3.25"}}) {
        record.SetPosition(c.v);
        EXPECT_EQ(record.position, c.text);
        EXPECT_EQ(record.GetPosition(), c.v) << c.text;
    }
    // The parts are written as given, without normalising: these squares add up to 1.5625, not 1.
    record.SetRotate({0.5f, -0.5f, 0.25f, 1});
    EXPECT_EQ(record.rotate, "0.5,-0.5,0.25,1");
}

// A blank country draws an id from 1 up to, but not including, the row count, so with five rows id
// 5 stays out. A country draws among its own rows, where id 5 can come up.
TEST(UserTable, DrawsByCountryOrAmongTheIdsBelowTheCount) {
    UserMaster table(json::parse(R"([
        {"id": 1, "country": "ja"}, {"id": 2, "country": "en"}, {"id": 3, "country": "ja"},
        {"id": 4, "country": "en"}, {"id": 5, "country": "en"}
    ])"));
    // The fixed seed makes the run repeatable, and 300 rounds are ample for sets this small.
    Engine::Random::InitState(5);
    std::set<int> drawn, english;
    for (int i = 0; i < 300; ++i) {
        drawn.insert(table.GetLot("")->id);
        english.insert(table.GetLot("en")->id);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(english, (std::set<int>{2, 4, 5}));
    Engine::LogCapture log;
    EXPECT_EQ(table.GetLot("fr"), nullptr);
    UserMaster one(json::parse(R"([{"id": 1, "country": "ja"}])"));
    // With one row, no id from 1 upwards is below the count, so there is nothing to draw.
    EXPECT_EQ(one.GetLot(""), nullptr);
    EXPECT_EQ(log.Count("UserMaster.GetLot"), 2);
}

// The heap is shared by the whole process, so TearDown takes the table out again; otherwise a
// later test in the same run could find it already loaded.
class ShippedCharaMaster : public ::testing::Test {
protected:
    void TearDown() override { Client::Framework::Dao::Heap::Instance()->data.erase("CharaMaster"); }
    Engine::Testing::Harness h;
};

// Takes the shipped text through CreateHeap to the typed table, then checks the rows against the
// pattern they follow. The ASSERTs stop the test where later lines would use a null pointer.
TEST_F(ShippedCharaMaster, HoldsBothEnemiesAndEveryAllyOfEveryWeaponAndLevel) {
    RegisterContentMasters();
    const auto root = Engine::Resources::LoadJson("Texts/Master/RootMaster");
    ASSERT_TRUE(root);
    std::set<std::string> listed;
    const Client::Framework::Dao::Master::RootMaster rootTable(root->data);
    for (const auto* r : rootTable.GetAllRecord()) listed.insert(r->masterName);
    EXPECT_TRUE(listed.count("CharaMaster"));
    EXPECT_FALSE(listed.count("BattleParamMaster"));   // nothing reads the others yet

    const auto file = Engine::Resources::LoadText("Texts/Master/CharaMaster");
    ASSERT_TRUE(file);
    ASSERT_TRUE(Client::Framework::Dao::MasterManager::Instance()->CreateHeap(
        "CharaMaster", file->text, Client::Framework::Dao::MasterManager::gameMasterNamespace));
    CharaMaster* table = Client::Framework::Dao::MasterManager::Get<CharaMaster>();
    ASSERT_NE(table, nullptr);
    // Two enemies at level 0 (ids 1 and 32) plus 4 weapons times 11 levels.
    EXPECT_EQ(table->Count(), 46u);
    const CharaModel* sword = table->Get(1);
    const CharaModel* spear = table->Get(32);
    ASSERT_TRUE(sword && spear);
    EXPECT_EQ(sword->GetWeaponType(), CharaModel::sword);
    EXPECT_EQ(spear->GetWeaponType(), CharaModel::spear);
    EXPECT_EQ(sword->level, 0);
    EXPECT_EQ(spear->level, 0);
    EXPECT_GT(spear->hp, sword->hp);
    EXPECT_GT(spear->power, sword->power);

    const char* weapons[] = {"sword", "spear", "arrow", "magic"};
    const int reach[] = {15, 20, 45, 40};
    const char* right[] = {"Sword", "Spear", "Bow", "Staff"};
    for (int w = 0; w < 4; ++w) {
        // Reset for each weapon, so growth is compared only within a weapon and level 1 has
        // nothing to beat.
        const CharaModel* previous = nullptr;
        for (int level = 1; level <= 11; ++level) {
            SCOPED_TRACE(std::string(weapons[w]) + " " + std::to_string(level));
            const CharaModel* r = table->GetWeaponAndLevel(weapons[w], level);
            ASSERT_NE(r, nullptr);
            // Each weapon has its own block of 20 ids: spear at level 3 is 100 + 20 + 3 = 123,
            // magic at level 11 is 171.
            EXPECT_EQ(r->id, 100 + 20 * w + level);
            EXPECT_EQ(r->attack_length, reach[w]);
            if (previous) {
                EXPECT_GT(r->hp, previous->hp);
                EXPECT_GT(r->power, previous->power);
            }
            // Levels 1 to 4 wear band 1, 5 to 8 band 2 and 9 to 11 band 3; the horse arrives
            // together with band 3.
            const std::string band = std::to_string(level <= 4 ? 1 : level <= 8 ? 2 : 3);
            EXPECT_EQ(r->head, "Head" + band);
            EXPECT_EQ(r->body, "Body" + band);
            EXPECT_EQ(r->right, right[w]);
            EXPECT_EQ(r->left, w < 2 ? "Shield" : "");
            EXPECT_EQ(r->backpack, w == 2 ? "Quiver" : "");
            EXPECT_EQ(r->horse, level >= 9 ? "Horse" : "");
            EXPECT_FALSE(r->name.empty());
            previous = r;
        }
    }
}

}  // namespace
