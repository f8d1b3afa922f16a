// The ranking widgets as the scene data builds them: texts, plates, the look
// of each rank (sprite, tint, ring), the rank-up notice's endless turn and
// the model that keeps facing the camera's way.
#include <gtest/gtest.h>

#include <cmath>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Game/Containers/PlayerListBar.h"
#include "Client/Game/Containers/RankRotate.h"
#include "Client/Game/Containers/RankUpDialog.h"
#include "Client/Game/Containers/RankingBar.h"
#include "Client/Game/Controllers/RankManager.h"
#include "Client/Scenes/RankingTemplates.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/packaged_texts.h"

namespace {

using Client::Framework::Core::ResourceManager;
using Client::Game::Containers::PlayerListBar;
using Client::Game::Containers::RankingBar;
using Client::Game::Containers::RankRotate;
using Client::Game::Containers::RankUpDialog;
using Client::Game::Controllers::RankManager;

// Each test gets its own canvas, under which Copy places the widgets. The packaged texts, the
// templates and the sheets must be in place first, because the widgets are built from the
// templates and ExpectLook needs loaded sprites.
class RankingWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        ASSERT_TRUE(texts.Loaded());
        Client::Framework::Localizations::LocalizeManager::Instance()->Initialize();
        Client::Scenes::RegisterRankingTemplates();
        Client::Scenes::LoadRankingSheets();
        // Loading takes frames to finish. The limit of 20 lets a load that never ends fail at the
        // assertion below instead of hanging the test.
        for (int i = 0; i < 20 && ResourceManager::Instance()->IsLoading(); ++i) h.Step();
        ASSERT_FALSE(ResourceManager::Instance()->IsLoading());
        canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    // Removes the world's objects so that the next test does not meet them.
    void TearDown() override { Engine::World::Reset(); }
    // Gives null when the template is unknown, makes no object or has no T on its root, so callers
    // assert on the result before they use it.
    template <class T>
    T* Copy(const char* path) {
        auto found = Engine::Templates::Find(path);
        Engine::GameObject* go = found ? found->Instantiate(canvas->GetTransform()) : nullptr;
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The badge shows the rank's star sprite in its colour; the ring, in the
    // same colour, only above rank 3.
    static void ExpectLook(const Engine::Image* star, const Engine::Image* ring, int rank) {
        SCOPED_TRACE("rank " + std::to_string(rank));
        // The next line reads the sprite's name. A failure here leaves only this helper, and the
        // calling test goes on.
        ASSERT_NE(star->GetSprite(), nullptr);
        EXPECT_EQ(star->GetSprite()->name, RankManager::GetStarImage(rank));
        EXPECT_EQ(Engine::Color32(star->GetColor()), RankManager::GetRankColor(rank));
        EXPECT_EQ(Engine::Color32(ring->GetColor()), RankManager::GetRankColor(rank));
        EXPECT_EQ(ring->GetGameObject()->ActiveSelf(), rank > 3);
    }

    Testing::PackagedTexts texts;
    Engine::Testing::Harness h;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(RankingWidgets, ARankingBarShowsPlacePointsNameAndTheLookOfItsRank) {
    // The look must come from starLevel, not from the points: 1100 points are rank 7 on the ladder
    // but 8 is passed, and 0 points come with 3. The levels lie on both sides of rank 3, where the
    // ring begins.
    struct Case {
        int place;
        int coin;
        bool clearRank;
        int starLevel;
        bool isUser;
    } const cases[] = {{1, 7650, true, 18, false}, {2, 1100, false, 8, true}, {3, 300, false, 4, false},
                       {4, 0, false, 3, false},    {5, 10, false, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        auto* bar = Copy<RankingBar>(Client::Scenes::kRankingBarTemplate);
        ASSERT_NE(bar, nullptr);
        bar->Initialize(c.place, "<b>ねこ</b>", c.coin, c.clearRank, c.starLevel, c.isUser);
        EXPECT_EQ(bar->rankingText->GetText(), "No." + std::to_string(c.place));
        // The tags in the name are kept as they are and, with rich text off, shown as plain
        // characters, so a name cannot style itself.
        EXPECT_EQ(bar->nameText->GetText(), "<b>ねこ</b>");
        EXPECT_FALSE(bar->nameText->SupportRichText());
        EXPECT_EQ(bar->coinText->GetText(), std::to_string(c.coin));
        const Engine::Color32 plate = bar->barBase->GetColor();
        // Here clearRank decides the red plate; the user's own row is marked by the frame instead,
        // as the second row shows with a black plate and isUser set.
        EXPECT_EQ(plate, (c.clearRank ? Engine::Color32{255, 0, 0, 100} : Engine::Color32{0, 0, 0, 100}));
        ExpectLook(bar->starRankImage.Get(), bar->starLink.Get(), c.starLevel);
        EXPECT_EQ(bar->userFrame->ActiveSelf(), c.isUser);
    }
}

TEST_F(RankingWidgets, APlayerListBarIsRedForThePlayer) {
    // Rank 2 hides the ring and rank 7 shows it, so both states are covered along with both
    // plates.
    for (const auto& [rank, isUser] : {std::pair{2, true}, std::pair{7, false}}) {
        auto* bar = Copy<PlayerListBar>(Client::Scenes::kPlayerListBarTemplate);
        ASSERT_NE(bar, nullptr);
        bar->Initialize(rank, "いぬ", isUser);
        EXPECT_EQ(bar->nameText->GetText(), "いぬ");
        EXPECT_EQ(Engine::Color32(bar->barBase->GetColor()),
                  (isUser ? Engine::Color32{255, 0, 0, 100} : Engine::Color32{0, 0, 0, 100}));
        ExpectLook(bar->rankingImage.Get(), bar->rankingLing.Get(), rank);
    }
}

TEST_F(RankingWidgets, TheRankUpNoticeShowsBothRanksAndTurnsItsCircleForEver) {
    auto* dialog = Copy<RankUpDialog>(Client::Scenes::kRankUpDialogTemplate);
    ASSERT_NE(dialog, nullptr);
    // The copy starts hidden; Show is what makes it visible.
    EXPECT_FALSE(dialog->GetGameObject()->ActiveSelf());
    int closed = 0;
    dialog->Show(3, [&] { ++closed; });
    EXPECT_TRUE(dialog->GetGameObject()->ActiveSelf());
    // Show takes the rank before the rise and works out the next one itself. From 3 to 4 the ring
    // is absent on the first badge and present on the second.
    ExpectLook(dialog->rankImageBefore.Get(), dialog->rankImageBeforeLing.Get(), 3);
    ExpectLook(dialog->rankImageAfter.Get(), dialog->rankImageAfterLing.Get(), 4);

    // -360 degrees every 6 s at constant speed, loop after loop; a second
    // Show does not turn it faster.
    auto angle = [&] {
        const float z = dialog->goldCircle->LocalEulerAngles().z;
        // Adding two turns first keeps fmod from returning a negative angle: -90 becomes 630 and
        // then 270.
        return std::fmod(z + 720.0f, 360.0f);
    };
    h.SetFrameTime(0.25f);
    h.Step(6);     // 1.5 s
    EXPECT_NEAR(angle(), 270, 0.5);
    dialog->Show(3, nullptr);
    h.Step(24);    // 7.5 s
    // After 7.5 s the circle has turned -450 degrees, which reads 270. Double speed since the
    // second Show would read 270 here too, as the extra 360 degrees cannot be seen; the check at
    // 55 s tells them apart, with 330 instead of 300.
    EXPECT_NEAR(angle(), 270, 0.5);
    h.Step(190);   // 55 s
    EXPECT_NEAR(angle(), 300, 0.5);   // 55 x -60 degrees

    dialog->OnClickClose();
    EXPECT_EQ(closed, 0);   // the second Show kept none: its own do-nothing
    // Showing again after a close must work, and 17 is the last rank with one above it on the
    // ladder.
    dialog->Show(17, [&] { ++closed; });
    ExpectLook(dialog->rankImageAfter.Get(), dialog->rankImageAfterLing.Get(), 18);
    dialog->OnClickClose();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dialog->GetGameObject()->ActiveSelf());
}

TEST_F(RankingWidgets, TheRotatingModelFacesBackWhereverItIsPut) {
    auto* holder = Engine::GameObject::Create("Holder");
    auto* rotate = holder->AddComponent<RankRotate>();
    auto* model = Engine::GameObject::Create("Model", holder->GetTransform());
    rotate->model = model->GetTransform();
    // Only the model is hidden. The holder stays active.
    rotate->SetActive(false);
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(holder->ActiveSelf());

    // The parent is moved, turned and scaled, and the holder gets a scale of its own, so that
    // anything wrongly inherited or left over shows in the checks.
    auto* parent = Engine::GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({5, 2, 1});
    parent->GetTransform()->SetEulerAngles({0, 90, 30});
    parent->GetTransform()->SetLocalScale({3, 3, 3});
    holder->GetTransform()->SetLocalScale({2, 2, 2});
    rotate->SetParent(parent->GetTransform());
    // SetParent shows the model again after the SetActive(false) above, and resets the holder's
    // local position and scale.
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(holder->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(holder->GetTransform()->LocalPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(holder->GetTransform()->LocalScale(), (Engine::Vector3{1, 1, 1}));
    h.Step();
    // Forward is the world direction. The parent's turn of 90 and 30 degrees would carry the model
    // along, so after a frame it must have been turned back to face -z.
    const Engine::Vector3 facing = model->GetTransform()->Forward();
    EXPECT_NEAR(facing.x, 0, 1e-4);
    EXPECT_NEAR(facing.y, 0, 1e-4);
    EXPECT_NEAR(facing.z, -1, 1e-4);
}

}  // namespace
