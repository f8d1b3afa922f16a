/*
 * Adds debug entries that change saved values and then load a scene, because the map reads its
 * furthest stage while it is being built. The two fields write nothing until their text has
 * parsed, then reload the map itself. The two resets go through the boot scene instead, and the
 * tutorial reset takes its keys from TutorialLabels.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Game/Scene/Zombie/StageSelectSceneDebug.h"

#include <limits>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Scripts/ScriptEngine.h"
#include "Client/Game/Controllers/Tutorials/TutorialController.h"
#include "Client/Game/Model/StageInfo.h"
#include "engine/core/log.h"

namespace Client::Game::Scene::Zombie {

namespace {

using Framework::Core::PlayerPrefsEx;
using Model::StageInfo;

// The full int range, so negative numbers pass and a number too large for an int is refused.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

void SaveAtOnce(const std::string& key, int value) { PlayerPrefsEx::SetInt(key, value, true); }

}  // namespace

std::vector<std::string> StageSelectSceneDebug::TutorialLabels() {
    // Added by hand because the map plays this label directly, without asking TutorialController.
    // The other labels come from the table, so a new map row is reset without a change here.
    std::vector<std::string> labels{"StageSelectSceneStage20"};
    using Controllers::Tutorials::TutorialController;
    for (const auto& row : TutorialController::Instance()->tutorialDataList)
        if (row.type == TutorialController::TutorialType::Map) labels.push_back(row.scenarioLabel);
    return labels;
}

void StageSelectSceneDebug::SetupDebugMenu() {
    // Runs first so that the common entries stand above the map's own.
    CommonSceneDebug::SetupDebugMenu();
    AddInputField("ポイント", [](const std::string& text) {
        const std::optional<int> points = ParseDecimal(text, kIntMin, kIntMax);
        if (!points) {
            Engine::Log::Warning("StageSelectSceneDebug: ポイント takes a whole number, not \"" + text + "\"");
            return;
        }
        SaveAtOnce("CurrentPoint", *points);
        LoadScene("StageSelectScene");
    });
    AddInputField("forwardStage", [](const std::string& text) {
        const std::optional<int> stage = ParseDecimal(text, kIntMin, kIntMax);
        if (!stage) {
            Engine::Log::Warning("StageSelectSceneDebug: forwardStage takes a whole number, not \"" + text + "\"");
            return;
        }
        // Written directly: SetForwordStage stops at the last stage.
        SaveAtOnce(std::string(StageInfo::Key(StageInfo::SaveKey::ForwordStage)), *stage);
        StageInfo::Instance()->SetCurrentStage(*stage);
        // Open, not Clear: the map's _CheckOpenDialog advances only from a cleared stage, so the
        // map comes up at the number typed.
        StageInfo::Instance()->SetResult(*stage, StageInfo::Result::Open);
        LoadScene("StageSelectScene");
    });
    AddButton("チュートリReset", [] {
        SaveAtOnce("GameSceneStage6", 0);
        SaveAtOnce("StageSelectSceneStage15", 0);
        // Those two are not clear counts: the map's own labels are read
        // again only with their counts at 0.
        for (const std::string& label : TutorialLabels())
            SaveAtOnce(std::string(Framework::Scripts::ScriptEngine::ClearFlagKeyPrefix) + label, 0);
        LoadScene("BootScene");
    });
    AddButton("StageReset", [] {
        StageInfo::Instance()->DebugClear();
        LoadScene("BootScene");
    });
    AddButton("MasterReload", [] { MasterReload(); });
}

}  // namespace Client::Game::Scene::Zombie

#endif  // KANAGRID_DEBUG
