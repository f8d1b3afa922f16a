/*
 * Prepares the puzzle scene: it requests sounds, waits for the resources, then picks a puzzle,
 * sets up the board and moves on to Idle. OnStart only requests; OnLoaded does everything that
 * needs loaded data. ChoosePuzzle takes word count and blank rate from the stage's own record or,
 * failing that, from a weighted draw, and takes the puzzle index from the saved count for that
 * word count.
 */
#include "Client/Game/Scene/Main/State/SceneInit.h"

#include <cmath>

#include <fmt/format.h>

#include "Client/Framework/Ads/AdMob.h"
#include "Client/Framework/Core/AMath.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Natives/ATTManager.h"
#include "Client/Framework/Natives/ReviewDialog.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Scene/MainScene.h"

namespace Client::Game::Scene::Main::State {

using Model::Master::CrosswordMasters;
using Model::Master::StageIndexMaster;
using Model::Master::StageMaster;
using Word::StageIndexConverter;

namespace {

// Follows the size of the converter's table, so the range check in ChoosePuzzle changes with it;
// the range written in the error text there does not.
constexpr int kLastWordCount = StageIndexConverter::kFirstWordCount + static_cast<int>(StageIndexConverter::maxStageIndexs.size()) - 1;
constexpr int kBandPastTheTable = 999;   // the band that serves every stage past the stage table
constexpr const char* kMusic = "main";
constexpr const char* kSounds[] = {"click", "clear"};

// C++ gives the remainder the sign of the dividend, so -1 % 100 is -1, which becomes 99 here. The
// divisor must be above 0.
int PositiveModulo(int value, int divisor) {
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// A draw from the band of stage 999; 3 words at 50 % without a usable band.
SceneInit::PuzzleChoice DrawFromBand() {
    SceneInit::PuzzleChoice choice;
    auto* bands = CrosswordMasters::Get<StageMaster>();
    const auto* band = bands ? bands->Get(kBandPastTheTable) : nullptr;
    if (!band) {
        Engine::Log::Error("MainScene: no stage band holds stage 999; 3 words at 50 %");
        return choice;
    }
    const auto lots = StageIndexConverter().ConvertLotArray(*band);
    // Lots returns a position in the weights, negative when nothing can be drawn. Positions count
    // from the smallest word count, so position 2 means 5 words.
    const int k = Framework::Core::AMath::Lots(lots);
    if (k < 0) {
        Engine::Log::Error("MainScene: the band of stage 999 has no positive weight; 3 words at 50 %");
        return choice;
    }
    choice.wordCount = k + StageIndexConverter::kFirstWordCount;
    // The bounds are whole percentages; a draw of 40 becomes a rate of 0.4.
    choice.blankRate = static_cast<float>(Framework::Core::AMath::Rand(band->min_blank, band->max_blank)) / 100.0f;
    return choice;
}

}  // namespace

SceneInit::PuzzleChoice SceneInit::ChoosePuzzle(int stage) {
    PuzzleChoice choice;
    auto* records = CrosswordMasters::Get<StageIndexMaster>();
    const auto* record = records ? records->Get(stage) : nullptr;
    // A word count outside the table would give an invalid enum value and table position below. A
    // stage with no record takes the other branch silently, while a record with a bad count is
    // logged first.
    if (record && record->word_count >= StageIndexConverter::kFirstWordCount && record->word_count <= kLastWordCount) {
        choice.wordCount = record->word_count;
        choice.blankRate = static_cast<float>(record->blank_per) / 100.0f;
    } else {
        if (record)
            Engine::Log::Error(fmt::format("MainScene: stage {} has word_count {} outside 3-14; the band of 999 serves it",
                                           stage, record->word_count));
        choice = DrawFromBand();
    }
    const auto count = static_cast<MainScene::WordCount>(choice.wordCount - StageIndexConverter::kFirstWordCount);
    const int cleared = Framework::Core::PlayerPrefsEx::GetInt(MainScene::Key(count), 0);
    const int puzzles = StageIndexConverter().GetMaxIndex(static_cast<int>(count));
    // Goes through the puzzles in order and starts over: with 100 puzzles, a saved count of 105
    // gives index 5. The test for 0 avoids a division by zero.
    choice.index = puzzles > 0 ? PositiveModulo(cleared, puzzles) : 0;
    return choice;
}

void SceneInit::OnStart(const std::any&) {
    auto* sounds = Framework::Sounds::SoundManager::Instance();
    sounds->Initialize();
    sounds->LoadBGM({kMusic});
    sounds->LoadSE({std::begin(kSounds), std::end(kSounds)});
    Framework::Ads::AdMob::Instance()->ShowBanner(true);
    Engine::Ref<MainScene> scene(entity);
    Framework::Core::ResourceManager::Instance()->ResourcesLoaded([this, scene] {
        // The load may finish after the scene is gone or has changed state. The scene is tested
        // first, and OnLoaded runs only while this object is still the current state.
        if (scene && scene->fsmController && scene->fsmController->CurrentState() == this) OnLoaded();
    });
}

void SceneInit::OnLoaded() {
    MainScene* scene = entity;
    auto* sounds = Framework::Sounds::SoundManager::Instance();
    // The clips are set only now that they are loaded, and before PlayBGM asks for one by name.
    sounds->SetBGM({kMusic});
    sounds->SetSE({std::begin(kSounds), std::end(kSounds)});
    sounds->PlayBGM(kMusic);
    Framework::Scenes::SceneManager::Instance()->FadeIn(0.25f, "ColorFadeTransition");

    // The saved index starts at 0 and stages at 1, so a saved 0 plays stage 1.
    const int stage = scene->GetSaveKey(MainScene::SaveKey::StageIndex) + 1;
    const PuzzleChoice choice = ChoosePuzzle(stage);
    scene->currentWordCount = static_cast<MainScene::WordCount>(choice.wordCount - StageIndexConverter::kFirstWordCount);
    // Rounded, not cut off: a rate such as 0.29 has no exact float, and truncation could log one
    // percent too few.
    Engine::Log::Info(fmt::format("MainScene: question{}_{} at {} %", choice.wordCount, choice.index,
                                  static_cast<int>(std::lround(choice.blankRate * 100))));
    if (scene->wordController)
        scene->wordController->Initialize(scene->wordContainer.Get(), choice.wordCount, choice.index, choice.blankRate);
    if (scene->stageIndexText) scene->stageIndexText->SetText("ステージ" + std::to_string(stage));

    Framework::Native::ATTManager::Instance()->Initialize();
    Framework::ReviewDialog::Instance()->Execute(stage);
    // Comes last because Idle updates the word controller every frame and needs the board set up
    // above.
    scene->fsmController->ChangeState(std::string(MainScene::Name(MainScene::State::Idle)));
}

}  // namespace Client::Game::Scene::Main::State
