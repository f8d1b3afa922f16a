/*
 * Checks a loader that reads resources by path over several frames and keeps each result, failures
 * included, in a cache. Load calls add the new paths to progress, each frame step counts them
 * down, and ResourcesLoaded runs its callback when none are left. Get, GetAll and GetSprite read
 * the cache afterwards and answer null for a path that failed, was never loaded or was loaded as
 * another kind. The files come from a temporary data folder, filled before the first load.
 */
#include <gtest/gtest.h>

#include "Client/Framework/Core/ResourceManager.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "tests/resources/resource_folder.h"

using namespace Engine;
using Client::Framework::Core::ResourceManager;
using ResourcesTest::ResourceFolder;

namespace {

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("Texts/one.txt", "1");
        folder.Write("Texts/two.txt", "2");
        manager = ResourceManager::Instance();
    }
    // Declared before the harness so that the data path already points at the temporary folder
    // when the harness starts, and is restored after it ends.
    ResourceFolder folder;
    Engine::Testing::Harness h;
    LogCapture log;
    ResourceManager* manager = nullptr;
};

TEST_F(ResourceManagerTest, NewPathsLoadOnePerFrameAndTheFirstAtOnce) {
    manager->LoadTextAssets({"Texts/one", "Texts/two"});
    // The first path is already cached here but still counts, because progress goes down one frame
    // after a path was handled. With two paths it reads 2 now, 1 after one step and 0 after the
    // second.
    EXPECT_EQ(manager->progress, 2);
    EXPECT_TRUE(manager->IsLoading());
    EXPECT_TRUE(manager->IsGet("Texts/one"));
    EXPECT_FALSE(manager->IsGet("Texts/two"));
    EXPECT_TRUE(log.Contains("[Texts/one] is loaded"));

    h.Step();
    EXPECT_EQ(manager->progress, 1);
    ASSERT_NE(manager->Get<TextAsset>("Texts/two"), nullptr);
    EXPECT_EQ(manager->Get<TextAsset>("Texts/two")->text, "2");

    h.Step();
    EXPECT_EQ(manager->progress, 0);
    EXPECT_FALSE(manager->IsLoading());
    EXPECT_EQ(manager->Get<TextAsset>("Texts/one")->text, "1");
}

TEST_F(ResourceManagerTest, CachedPathsCostNoFrame) {
    Templates::Register("Prefabs/Cell", [](Transform* parent) { return GameObject::Create("Cell", parent); });
    manager->LoadPrefabs({"Prefabs/Cell"});
    h.Step();
    ASSERT_EQ(manager->progress, 0);
    log.Clear();

    // Naming a cached path twice adds nothing to progress and logs nothing, so the batch is
    // finished within the call.
    manager->LoadPrefabs({"Prefabs/Cell", "Prefabs/Cell"});
    EXPECT_EQ(manager->progress, 0);
    EXPECT_EQ(log.Count("is loaded"), 0);
    EXPECT_NE(manager->Get<ObjectTemplate>("Prefabs/Cell"), nullptr);
}

TEST_F(ResourceManagerTest, MissingPathIsLoggedFailedOnceAndNeverRetried) {
    manager->LoadTextAssets({"Texts/none"});
    EXPECT_EQ(log.Count("[Texts/none] is FAILED"), 1);
    h.Step();
    EXPECT_EQ(manager->progress, 0);
    // IsGet tells that the path has been dealt with, not that it succeeded; the null from Get
    // shows the failure.
    EXPECT_TRUE(manager->IsGet("Texts/none"));
    EXPECT_EQ(manager->Get<TextAsset>("Texts/none"), nullptr);

    folder.Write("Texts/none.txt", "late");  // a failed path stays failed
    manager->LoadTextAssets({"Texts/none"});
    EXPECT_EQ(manager->progress, 0);
    h.Step();
    // Still the single line from the first attempt: the second call found the failed entry and did
    // not look at the file written since.
    EXPECT_EQ(log.Count("Texts/none"), 1);
    EXPECT_EQ(manager->Get<TextAsset>("Texts/none"), nullptr);
}

TEST_F(ResourceManagerTest, APathIsReadOnlyAsTheKindItWasLoadedAs) {
    manager->LoadTextAssets({"Texts/one"});
    // The cache has one entry per path and keeps the kind it was first loaded as. This call
    // changes nothing, and asking for the path as audio or sprites gives null.
    manager->LoadAudioClips({"Texts/one"});  // already cached, as text
    EXPECT_NE(manager->Get<TextAsset>("Texts/one"), nullptr);
    EXPECT_EQ(manager->Get<AudioClip>("Texts/one"), nullptr);
    EXPECT_EQ(manager->GetAll<Sprite>("Texts/one"), nullptr);
    EXPECT_EQ(manager->Get<TextAsset>("Texts/never"), nullptr);
}

TEST_F(ResourceManagerTest, ResourcesLoadedRunsAtOnceWhenNothingIsPending) {
    int calls = 0;
    manager->ResourcesLoaded([&] { ++calls; });
    // With nothing pending the callback runs inside the call, without waiting for a frame.
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourceManagerTest, ResourcesLoadedWaitsForEveryBatch) {
    manager->LoadTextAssets({"Texts/one", "Texts/two"});
    manager->LoadTextAssets({"Texts/three"});  // a second batch at the same time; missing
    // Two paths from the first batch and one from the second. The batches run side by side, so one
    // step takes off one path from each (3 to 1) and the next step takes the last.
    EXPECT_EQ(manager->progress, 3);
    int calls = 0;
    int progressSeen = -1;
    // The callback writes to locals by reference, so it has to run before the test returns; it
    // does so during the second step below.
    manager->ResourcesLoaded([&] {
        ++calls;
        progressSeen = manager->progress;
    });
    EXPECT_EQ(calls, 0);
    h.Step();
    EXPECT_EQ(calls, 0);
    h.Step();  // the last path of the longer batch counts down in this frame
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(progressSeen, 0);
    // Further frames must not run the callback again.
    h.Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourceManagerTest, SpriteSheetsAnswerSpritesByName) {
    // The name dot appears twice on purpose, to fix which of the two a lookup by name returns.
    ResourcesTest::WriteSheet(folder, "Ui", R"([
        {"name": "cell", "x": 0, "y": 0, "w": 2, "h": 2},
        {"name": "dot", "x": 2, "y": 0, "w": 1, "h": 1},
        {"name": "dot", "x": 3, "y": 0, "w": 1, "h": 1}
    ])");
    ResourcesTest::WriteSheet(folder, "Empty", "[]");
    manager->LoadSpriteSheets({"Sprites/Ui", "Sprites/Empty", "Sprites/None"});
    // One frame for each of the three sheets, the missing one included.
    h.Step(3);
    EXPECT_TRUE(log.Contains("[Sprites/Empty] is loaded"));
    EXPECT_TRUE(log.Contains("[Sprites/None] is FAILED"));

    ASSERT_NE(manager->GetAll<Sprite>("Sprites/Ui"), nullptr);
    EXPECT_EQ(manager->GetAll<Sprite>("Sprites/Ui")->size(), 3u);
    EXPECT_TRUE(manager->IsGetSprite("Sprites/Ui", "cell"));
    auto dot = manager->GetSprite("Sprites/Ui", "dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->rect.x, 2);  // the first of that name
    // Sprite names are compared with their case.
    EXPECT_FALSE(manager->IsGetSprite("Sprites/Ui", "Dot"));
    EXPECT_EQ(manager->GetSprite("Sprites/Ui", "none"), nullptr);

    // A sheet without sprites is a successful load and gives an empty list, whereas a missing
    // sheet gives null. Callers can tell the two apart.
    ASSERT_NE(manager->GetAll<Sprite>("Sprites/Empty"), nullptr);
    EXPECT_TRUE(manager->GetAll<Sprite>("Sprites/Empty")->empty());
    EXPECT_EQ(manager->GetAll<Sprite>("Sprites/None"), nullptr);
    EXPECT_FALSE(manager->IsGetSprite("Sprites/None", "cell"));
    EXPECT_EQ(manager->GetSprite("Sprites/Other", "cell"), nullptr);
}

TEST_F(ResourceManagerTest, RefusedPathIsCachedAsFailed) {
    // A path that climbs out with ".." is refused before reading, then goes the same way as a
    // missing file: logged as failed, with null from Get.
    manager->LoadTextAssets({"../Texts/one"});
    EXPECT_TRUE(log.Contains("Resource path refused"));
    EXPECT_TRUE(log.Contains("[../Texts/one] is FAILED"));
    EXPECT_EQ(manager->Get<TextAsset>("../Texts/one"), nullptr);
}

}  // namespace
