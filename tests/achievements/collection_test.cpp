// The animal collection: progress values, unlocks (one per call, stored with
// their value in one commit), the chosen animal and the unlock banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Game/Containers/SkinAchievementContainer.h"
#include "Client/Game/Controllers/SkinAchievementController.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "tests/achievements/meta_fixture.h"
#include "tests/support/ui_canvas.h"

namespace AchievementsTest {
namespace {

using Client::Game::Containers::SkinAchievementContainer;
using Client::Game::Controllers::SkinAchievementController;
using Kind = Master::CollectionModel::AchieveType;

using Collection = MetaWorld;

// Drives the shared SkinAchievementController against the fixture's table and store, then the
// banner that its Play feeds. SetValue, AddValue and AddValueCache return the id of the record
// they unlock, or -1 when there is none. The tests read the result back through the controller and
// through Stored, which gives -1 for an absent key. The Banner tests hand the component to the
// controller before Play can use it, and step time to let it run.
SkinAchievementController* Skins() { return SkinAchievementController::Instance(); }

TEST_F(Collection, EachCallUnlocksAtMostOneAnimal) {
    // 10 meets both Login records, yet the first call gives only record 1 and the same call again
    // gives record 2. The third returns -1 because no Login record is left.
    EXPECT_EQ(Skins()->SetValue(Kind::Login, 10, false), 1);
    EXPECT_EQ(Skins()->SetValue(Kind::Login, 10, false), 2);
    EXPECT_EQ(Skins()->SetValue(Kind::Login, 10, false), -1);
    EXPECT_EQ(Stored("SkinAchievementLogin"), 10);
    EXPECT_EQ(Stored("SkinCollectionAchieved1"), 1);
    EXPECT_EQ(Stored("SkinCollectionAchieved2"), 1);

    EXPECT_EQ(Skins()->SetValue(Kind::Result, 1, false), 4);   // count 0: any value reaches it
    EXPECT_EQ(Skins()->SetValue(Kind::Result, 1, false), -1);  // record 3 needs 2
    // AddValue goes on from the stored 1, so this call makes 2 and meets record 3.
    EXPECT_EQ(Skins()->AddValue(Kind::Result), 3);
    EXPECT_EQ(Skins()->GetValue(Kind::Result), 2);
}

TEST_F(Collection, KindsOutsideTheCountedOnesStoreAndUnlockNothing) {
    for (const Kind kind : {Kind::None, static_cast<Kind>(8), static_cast<Kind>(-1)}) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_EQ(Skins()->SetValue(kind, 4, false), -1);
    }
    // None still has its value written under its own key; what it lacks is an unlock.
    EXPECT_EQ(Stored("SkinAchievementNone"), 4);
    EXPECT_TRUE(Skins()->IsAchieved(0));   // owned from the start, with nothing stored
    EXPECT_EQ(Stored("SkinCollectionAchieved0"), -1);
    EXPECT_FALSE(Skins()->IsAchieved(1));
    EXPECT_EQ(Skins()->GetAchievedCount(), 1);
}

TEST_F(Collection, ValueAndUnlockAreOneCommit) {
    // Discards the commits counted so far, so that the next reading covers SetValue alone.
    record->CommitsSinceLastCall();
    EXPECT_EQ(Skins()->SetValue(Kind::Login, 3, false), 1);
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);

    record->failCommits = true;   // a commit that does not hold keeps neither
    // The return value names record 2 even though the commit fails, so it does not prove that the
    // unlock was kept. The value reads 3 again afterwards and record 2 is still locked.
    EXPECT_EQ(Skins()->SetValue(Kind::Login, 5, false), 2);
    record->failCommits = false;
    EXPECT_EQ(Skins()->GetValue(Kind::Login), 3);
    EXPECT_FALSE(Skins()->IsAchieved(2));
}

TEST_F(Collection, CacheModeStoresEveryHeldValueAtTheUnlock) {
    record->CommitsSinceLastCall();
    // Cached values are held in memory: People at 1 and Login at 2 unlock nothing, so there is no
    // commit and the Login key stays absent.
    EXPECT_EQ(Skins()->AddValueCache(Kind::People), -1);
    EXPECT_EQ(Skins()->AddValueCache(Kind::Login), -1);
    EXPECT_EQ(Skins()->AddValueCache(Kind::Login), -1);
    EXPECT_EQ(record->CommitsSinceLastCall(), 0);
    EXPECT_EQ(Stored("SkinAchievementLogin"), -1);
    EXPECT_EQ(Skins()->GetValueCache(Kind::Login), 2);

    EXPECT_EQ(Skins()->AddValueCache(Kind::Login), 1);   // 3 unlocks the dog
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    // The unlock by Login also writes the People value held since the first call, all in the one
    // commit, and leaves the cache empty.
    EXPECT_EQ(Stored("SkinAchievementLogin"), 3);
    EXPECT_EQ(Stored("SkinAchievementPeople"), 1);
    EXPECT_TRUE(Skins()->cacheDict.empty());
}

TEST_F(Collection, ChosenAnimalPath) {
    EXPECT_EQ(Skins()->GetCurrentPrefabPath(), "City/Prefabs/Animals/Cat");
    // The index is a record id and is not checked against the unlocks: record 2 is still locked
    // here, yet its path is returned.
    Skins()->SetCurrentIndex(2);
    EXPECT_EQ(Skins()->GetCurrentPrefabPath(), "City/Prefabs/Animals/Rabbit");

    Engine::LogCapture cap;
    Skins()->SetCurrentIndex(40);
    EXPECT_EQ(Skins()->GetCurrentPrefabPath(), "City/Prefabs/Animals/Cat");
    EXPECT_TRUE(cap.Contains("no collection record 40"));

    // A prefab name with a path in it could lead out of the Animals folder. It gives an empty
    // path, not the fallback to Cat that an unknown id gets.
    Table<Master::CollectionMaster>(R"([{"id": 0, "achieveType": "None", "prefabName": "../Cat"}])");
    Skins()->SetCurrentIndex(0);
    EXPECT_EQ(Skins()->GetCurrentPrefabPath(), "");
    EXPECT_TRUE(cap.Contains("not a plain name"));
}

// Builds the banner by hand under a canvas, with Root below the banner's object and Back below
// Root. Root starts inactive, so a test that finds it active knows that Play has shown it.
class Banner : public MetaWorld {
protected:
    void SetUp() override {
        MetaWorld::SetUp();
        auto* canvas = Testing::BuildCanvas();
        auto* go = Engine::GameObject::Create<Engine::RectTransform>("Banner");
        go->GetTransform()->SetParent(canvas, false);
        banner = go->AddComponent<SkinAchievementContainer>();
        auto* rootObject = Engine::GameObject::Create<Engine::RectTransform>("Root");
        rootObject->GetTransform()->SetParent(go->GetTransform(), false);
        auto* back = Engine::GameObject::Create<Engine::RectTransform>("Back");
        back->GetTransform()->SetParent(rootObject->GetTransform(), false);
        banner->root = rootObject;
        banner->backRoot = back->GetTransformAs<Engine::RectTransform>();
        rootObject->SetActive(false);
    }
    SkinAchievementContainer* banner = nullptr;
};

TEST_F(Banner, PlaysInTurnAndCompletesEachOnce) {
    Skins()->contaier = banner;
    std::vector<int> done;
    Skins()->Play(1, [&] { done.push_back(1); });
    // Queued while the first is still waiting to run; its callback must not fire until its own
    // turn has ended.
    Skins()->Play(2, [&] { done.push_back(2); });
    h.Step();
    EXPECT_TRUE(banner->root->ActiveSelf());
    h.StepSeconds(2.0f);
    EXPECT_NEAR(banner->backRoot->AnchoredPosition().y, -100, 0.01);
    h.StepSeconds(2.1f);   // the first has ended, the second started
    EXPECT_EQ(done, (std::vector<int>{1}));
    EXPECT_TRUE(banner->root->ActiveSelf());
    // By now the second has had its full time too. With nothing left in the queue, the root is
    // hidden again.
    h.StepSeconds(4.1f);
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    EXPECT_FALSE(banner->root->ActiveSelf());
    EXPECT_FALSE(banner->IsPlaying());
}

TEST_F(Banner, WithoutBannerOrRecordCompletesAtOnce) {
    Engine::LogCapture cap;
    int done = 0;
    Skins()->Play(1, [&] { ++done; });
    // No step is taken before this check: the callback runs inside Play itself, so a caller that
    // waits for it is not left hanging when there is nothing to show.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(cap.Contains("the scene has no unlock banner"));
    Skins()->contaier = banner;
    Skins()->Play(77, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(banner->IsPlaying());
}

}  // namespace
}  // namespace AchievementsTest
