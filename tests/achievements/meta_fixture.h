/*
 * Gives each test a fixed clock, an instrumented preference store and a five-record collection
 * table, and undoes the shared parts afterwards. SetUp must finish before a test touches
 * preferences or master data, so a derived fixture calls it first. The achievement table is left
 * to the tests, which install their own.
 */
#pragma once
// A world with a recording memory store and small achievement and collection
// tables installed in the master registry.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Game/Model/Master/AchievementMaster.h"
#include "Client/Game/Model/Master/CollectionMaster.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/master_tables.h"
#include "tests/support/pref_store_wrappers.h"

namespace AchievementsTest {

using Client::Framework::Core::PlayerPrefsEx;
namespace Master = Client::Game::Model::Master;

using Testing::Table;

// Logins unlock records 1 (3) and 2 (5); results unlock 3 (2); record 4's
// model does not exist.
inline constexpr const char* kCollection = R"([
    {"id": 0, "achieveType": "None", "count": 0, "name": "ANIMAL_NAME_CAT", "prefabName": "Cat"},
    {"id": 1, "achieveType": "Login", "count": 3, "achieveText": "COLLECTION_MISSION_LOGIN", "name": "ANIMAL_NAME_DOG", "prefabName": "Dog"},
    {"id": 2, "achieveType": "Login", "count": 5, "achieveText": "COLLECTION_MISSION_LOGIN", "name": "ANIMAL_NAME_RABBIT", "prefabName": "Rabbit"},
    {"id": 3, "achieveType": "Result", "count": 2, "achieveText": "COLLECTION_MISSION_RESULT", "name": "ANIMAL_NAME_BEAR", "prefabName": "Bear"},
    {"id": 4, "achieveType": "Result", "count": 0, "achieveText": "COLLECTION_MISSION_RESULT", "name": "ANIMAL_NAME_FOX", "prefabName": "Unicorn"}
])";

class MetaWorld : public ::testing::Test {
protected:
    void SetUp() override {
        h.SetUnixTime(1'718'000'000);
        // The engine takes ownership of the store, while the record is shared, so a test can still
        // read it after the move.
        Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
        Table<Master::CollectionMaster>(kCollection);
    }
    void TearDown() override {
        // The heap and the store are process-wide, so without this step one test's data would
        // reach the next.
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Engine::Prefs::UseMemory();
    }
    // The default of -1 tells a key that was never written from one stored as 0.
    static int Stored(const std::string& key) { return PlayerPrefsEx::GetInt(key, -1); }

    Engine::Testing::Harness h;
    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
};

}  // namespace AchievementsTest
