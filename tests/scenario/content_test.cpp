// The shipped script tables: the checker finds nothing, every talk text fits
// the talk box, what the rows name loads, and the spotlit rectangles are the
// stage map's first frame and collection button.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scripts/ScriptItemGrant.h"
#include "Client/Framework/Scripts/ScriptLint.h"
#include "Client/Framework/Scripts/ScriptVar.h"
#include "Client/Game/Containers/Scripts/TutorialScriptEngineContainer.h"
#include "Client/Scenes/StageSelectLayout.h"
#include "engine/audio/audio_clip.h"
#include "engine/resources/resources.h"
#include "tests/scenario/scenario_fixture.h"

namespace ScenarioTest {

using Client::Framework::Scripts::ScriptLint;
using Client::Game::Model::Master::ScriptCommandMaster;
using Client::Game::Model::Master::ScriptCommandModel;
using Client::Game::Model::Master::ScriptVarMaster;
namespace Layout = Client::Scenes::StageSelectLayout;

// Runs the packaged script tables through the widgets that would show them, without starting the
// script engine. SetUp loads the tables and hangs a script layer on the fixture's canvas, and each
// test then picks rows by command name through Rows and checks their arguments against the
// container, the resource loaders or the stage layout. Where a test also counts the rows it
// visited, the count keeps its per-row checks from passing merely because no row matched.
class ShippedScripts : public ScenarioFixture {
protected:
    // The base SetUp comes first because AddScriptLayer needs its registered templates and canvas.
    // Load leaves the table pointers null when either JSON is missing, so it is asserted before
    // the rows are read.
    void SetUp() override {
        ScenarioFixture::SetUp();
        ASSERT_TRUE(tables.Load());
        ASSERT_FALSE(tables.commands->Rows().empty());
        container = Client::Scenes::AddScriptLayer(canvas);
    }
    // The item grant and the heap are reached through globals, not through the fixture, so what
    // one test installs would otherwise still be there for the next.
    void TearDown() override {
        Client::Framework::Scripts::ScriptItemGrant::Install(nullptr);
        Client::Framework::Dao::Heap::Instance()->AllClear();
        ScenarioFixture::TearDown();
    }
    // Visits rows in table order, which the spotlight test relies on. A failed ASSERT inside the
    // callback returns from that one call only, and the walk goes on with the next row.
    template <class Each>
    void Rows(const std::string& command, Each each) {
        for (ScriptCommandModel* row : tables.commands->Rows())
            if (row->command == command) each(*row);
    }

    ShippedTables tables;
    Client::Game::Containers::Scripts::TutorialScriptEngineContainer* container = nullptr;
};

TEST_F(ShippedScripts, TheCheckerFindsNothing) {
    // Has to run before the check, which is handed the installed grant.
    InstallShippedItems();
    const auto findings =
        ScriptLint::Check(*tables.commands, container, Client::Framework::Scripts::ScriptItemGrant::Installed());
    for (const auto& f : findings) ADD_FAILURE() << "[" << f.rowId << "] " << f.message;
    EXPECT_TRUE(tables.commands->DroppedRows().empty());
    // The two labels the game plays, and one gift of coins.
    int labels = 0, gifts = 0;
    // Each comparison adds 0 or 1, so further labels may join the table without changing the
    // count.
    Rows("Label", [&](const ScriptCommandModel& row) {
        labels += row.arg1 == "Opening" || row.arg1 == "StageSelectSceneStage20";
    });
    Rows("AddItem", [&](const ScriptCommandModel& row) {
        ++gifts;
        EXPECT_EQ(row.arg1, "20");
        EXPECT_EQ(row.arg2, "Inventory");
    });
    EXPECT_EQ(labels, 2);
    EXPECT_EQ(gifts, 1);
}

TEST_F(ShippedScripts, EveryTalkFitsTheTalkBox) {
    auto* vars = Client::Framework::Scripts::ScriptVar::Instance();
    vars->Load(*tables.vars);
    auto* talk = container->talkContainer.Get();
    Engine::Text* box = talk->text->GetGameObject()->GetComponent<Engine::Text>();
    ASSERT_NE(box, nullptr);
    const float height = talk->text->GetGameObject()->GetTransformAs<Engine::RectTransform>()->GetRect().height;
    int talks = 0;
    Rows("Text", [&](const ScriptCommandModel& row) {
        ASSERT_EQ(row.arg1, "TalkWindow") << row.id;
        // Works only after the variables are loaded above; a '$' still in the result means a name
        // found no value.
        const std::string said = vars->ReplaceString(row.text);
        EXPECT_EQ(said.find('$'), std::string::npos) << row.id << ": a variable left: " << said;
        // The text is wrapped for this box and set first, because the height and the lines below
        // are read back from the box.
        box->SetText(talk->text->GetFormatedText(*box, said));
        EXPECT_LE(box->PreferredHeight(), height) << row.id << ": " << box->GetText();
        // Every line within the width: no chunk was too wide to wrap.
        const std::string text = box->GetText();
        // For "ab\ncd" the first pass measures 0..2, the second 3..5, and from = 6 ends the loop.
        // On the last line find gives npos, which min cuts to the text's size; the <= lets an
        // empty last line be measured too.
        for (std::size_t from = 0; from <= text.size();) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            EXPECT_LE(TextEx::GetTextWidth(*box, text.substr(from, end - from)), talk->text->textWidth()) << row.id;
            from = end + 1;
        }
        ++talks;
    });
    EXPECT_EQ(talks, 4);
}

TEST_F(ShippedScripts, WhatTheRowsNameLoads) {
    auto* resources = Client::Framework::Core::ResourceManager::Instance();
    Rows("CreateObject", [&](const ScriptCommandModel& row) {
        EXPECT_TRUE(Engine::Templates::Find(row.arg2) != nullptr) << row.id << " " << row.arg2;
        resources->LoadPrefabs({row.arg2});
        EXPECT_TRUE(resources->Get<Engine::ObjectTemplate>(row.arg2)) << row.id << " " << row.arg2;
    });
    Rows("CreateBg", [&](const ScriptCommandModel& row) {
        // The sheet's key is the two arguments joined with nothing between, so arg2 must bring its
        // own trailing slash; the sprite inside is named by arg1 alone.
        const std::string sheet = row.arg2 + row.arg1;
        resources->LoadSpriteSheets({sheet});
        EXPECT_TRUE(resources->IsGetSprite(sheet, row.arg1)) << row.id << " " << sheet;
    });
    Rows("LoadSound", [&](const ScriptCommandModel& row) {
        EXPECT_TRUE(Engine::Resources::Load<Engine::AudioClip>("Sounds/" + row.arg1 + "/" + row.arg2))
            << row.id << " " << row.arg2;
    });
    // The sheets the scenario parts show (the guide's loads with its first copy).
    resources->LoadSpriteSheets({Client::Scenes::kGuideSheet});
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(resources->IsGetSprite(Client::Scenes::kGuideSheet, "Guide_" + std::to_string(i))) << i;
    // Unlike the guide's sheet, these two get no load call of their own in this test.
    EXPECT_TRUE(resources->IsGetSprite(Client::Scenes::kSpotlightSheet, "SoftSpotlight"));
    EXPECT_TRUE(resources->IsGetSprite(Client::Scenes::kArrowSheet, "Pointer"));
    EXPECT_FALSE(log.Contains("no template"));
}

TEST_F(ShippedScripts, TheSpotsAreTheFirstFrameAndTheCollectionButton) {
    // In script order: the opening's spot, then the collection's.
    const Engine::Rect targets[] = {Layout::FrameRect(0), Layout::kCollectionButton};
    int masks = 0;
    Rows("CreateMaskBg", [&](const ScriptCommandModel& row) {
        // Guards the array: a third mask row would index past the two targets.
        ASSERT_LT(masks, 2);
        // The counter moves on after the lookup, so the first mask row is compared with frame 1
        // and the second with the collection button.
        const Engine::Rect want = Layout::ToScreen(targets[masks++]);
        container->CreateMaskBg(row);
        h.Step();
        const auto spot = container->ShownSpot();
        ASSERT_TRUE(spot) << row.id;
        for (auto [got, expected] : {std::pair{spot->xMin(), want.xMin()}, {spot->xMax(), want.xMax()},
                                     {spot->yMin(), want.yMin()}, {spot->yMax(), want.yMax()}})
            EXPECT_NEAR(got, expected, 1.0f) << row.id;
        // Clears this spot so that the next row's reading can't be a leftover.
        container->HideMaskBg();
    });
    EXPECT_EQ(masks, 2);
    // Each touch zone takes the rectangle of the mask before it.
    std::string lastMask;
    // The four arguments are compared as joined text, so "10" and "10.0" count as different. A
    // touch zone with no mask before it fails as well, since its text holds at least three commas
    // and lastMask is still empty.
    for (ScriptCommandModel* row : tables.commands->Rows()) {
        const std::string rect = row->arg3 + "," + row->arg4 + "," + row->arg5 + "," + row->arg6;
        if (row->command == "CreateMaskBg") lastMask = rect;
        if (row->command == "TouchArea") {
            EXPECT_EQ(rect, lastMask) << row->id;
        }
    }
}

}  // namespace ScenarioTest
