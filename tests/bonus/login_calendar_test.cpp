// The login-bonus calendar from its scene data: seven day frames, each with
// its day's product, drawn offscreen, and closed by its button.
#include <gtest/gtest.h>

#include <optional>

#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "Client/Game/Controllers/Items/LoginBonusController.h"
#include "Client/Game/Dialog/LoginBonusDialog.h"
#include "Client/Game/Model/Master/LoginBonusMaster.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/ShopTemplates.h"
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/ui/font_metrics.h"
#include "tests/items/item_fixture.h"
#include "tests/support/offscreen_shot.h"
#include "tests/support/ui_canvas.h"

namespace ItemsTest {
namespace {

using Client::Game::Controllers::Items::LoginBonusController;

// Puts the login-bonus dialog on screen from generated tables and checks it by its pixels and its
// callback. SetUp fills the product and calendar tables, creates the offscreen target, builds the
// dialog on a test canvas and hands it to the controller once the thumbnails are ready. The test
// starts the controller's check, steps until the opening animation has ended, measures the
// captured picture and taps the close button. TearDown resets the world before it lets go of the
// shot.
class LoginCalendar : public ItemEconomy {
protected:
    void SetUp() override {
        ItemEconomy::SetUp();
        // Seven days of different pictures: coins, a line, gems, a heart.
        const int items[] = {20, 201, 10, 300, 20, 201, 10};
        std::string products = "[", calendar = "[";
        for (int d = 0; d < 7; ++d) {
            // Ids count from 1 but days from 0: d = 3 gives product 4 with item 300, and calendar
            // row 4 with day 3 and productId 4. The comma is left out for d = 0, which keeps both
            // arrays valid JSON.
            const std::string n = std::to_string(d + 1);
            products += (d ? "," : "") + std::string(R"({"id": )") + n + R"(, "productId": )" + n +
                        R"(, "itemId": )" + std::to_string(items[d]) + R"(, "count": 1, "comment": "ログボ"})";
            calendar += (d ? "," : "") + std::string(R"({"id": )") + n + R"(, "bonusId": 1, "day": )" +
                        std::to_string(d) + R"(, "productId": )" + n + "}";
        }
        Table<Master::ProductMaster>(products + "]");
        Table<Master::LoginBonusMaster>(calendar + "]");
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        shot.emplace();
        Client::Scenes::RegisterShopTemplates();
        auto* thumbnails = Client::Game::Controllers::Items::ItemThumbnailController::Instance();
        thumbnails->Initialize();
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->backgroundColor = {1, 1, 1, 1};
        dialog = Client::Scenes::AddLoginBonusDialog(Testing::BuildCanvas());
        ASSERT_NE(dialog, nullptr);
        // Frames are stepped until the thumbnails are ready, so the pictures can be drawn when the
        // test captures them. A failed assertion here skips the test body, though TearDown still
        // runs.
        ASSERT_TRUE(h.StepUntil([thumbnails] { return thumbnails->IsReady(); }));
        LoginBonusController::Instance()->dialog = dialog;
    }
    void TearDown() override {
        Engine::World::Reset();
        shot.reset();
        Engine::FontMetrics::SetCurrent(nullptr);
        ItemEconomy::TearDown();
    }
    // Being active is not enough, since the dialog is active while it still animates. A
    // normalizedTime of 1 means one full run of the Open state.
    bool Opened() const {
        const auto info = dialog->GetGameObject()->GetComponent<Engine::Animator>()->GetCurrentStateInfo();
        return dialog->IsActive() && info.name == "Open" && info.normalizedTime >= 1;
    }

    std::optional<Testing::Offscreen> shot;
    Client::Game::Dialog::LoginBonusDialog* dialog = nullptr;
};

TEST_F(LoginCalendar, SevenDaysWithTheirProductsAndTheCloseButtonCompletesTheCheck) {
    // A counter and not a flag, so a callback run twice would fail too.
    int completed = 0;
    LoginBonusController::Instance()->Check([&] { ++completed; });
    ASSERT_TRUE(h.StepUntil([this] { return Opened(); }));
    h.Step();
    shot->Keep("login_calendar.png");
    ASSERT_EQ(dialog->loginBonusImageList.size(), 7u);
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d);
        auto* frame = dialog->GetGameObject()->GetTransform()->Find("Panel/Day" + std::to_string(d));
        ASSERT_NE(frame, nullptr);
        const Engine::Rect r = dynamic_cast<Engine::RectTransform*>(frame)->ScreenRect();
        // The frame's warm border at its left edge, the picture in colour inside.
        const auto edge = Testing::ScreenPixel(shot->Image(), {r.xMin() + 5, r.center().y});
        // White has equal red and blue, so the camera's background would fail here: 255 > 255 + 60
        // is false.
        EXPECT_GT(edge.r, edge.b + 60);
        const Engine::Rect picture =
            dialog->loginBonusImageList[d]->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
        // Grey and white pixels have no gap between red and blue and are not counted, so a blank
        // picture falls short of 500.
        EXPECT_GT(Testing::CountPixels(shot->Image(), picture,
                                       [](Engine::Color32 c) { return std::abs(c.r - c.b) > 60; }),
                  500);
    }
    // Days in two lines: four, then three.
    auto top = [this](int d) {
        return dynamic_cast<Engine::RectTransform*>(dialog->GetGameObject()->GetTransform()->Find("Panel/Day" + std::to_string(d)))
            ->ScreenRect()
            .yMax();
    };
    EXPECT_EQ(top(0), top(3));
    // yMax grows upward, so the larger value is the upper line.
    EXPECT_GT(top(3), top(4));

    EXPECT_EQ(completed, 0);
    auto* close = dialog->GetGameObject()->GetTransform()->Find("Panel/CloseButton");
    h.Tap(dynamic_cast<Engine::RectTransform*>(close)->ScreenRect().center());
    ASSERT_TRUE(h.StepUntil([this] { return !dialog->IsActive(); }));
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace ItemsTest
