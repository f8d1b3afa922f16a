/*
 * Builds the puzzle scene's debug menu: SetupDebugMenu registers the entries, each with a callback
 * that acts when the entry is used. Entries that act on the running scene look it up through the
 * scene reference at that moment and leave it alone when it is gone; the rest work on the save
 * store, load a scene or call shared services.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Game/Scene/MainSceneDebug.h"

#include <limits>

#include "Client/Framework/Ads/AdMob.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Game/Scene/MainScene.h"
#include "Client/Game/Word/QuestionCreater.h"
#include "engine/core/log.h"

namespace Client::Game::Scene {

namespace {

constexpr int kMaxWords = 50;   // the search recurses once per word

}  // namespace

void MainSceneDebug::SetupDebugMenu() {
    // The common entries are added first, so the ones below follow them in the menu.
    CommonSceneDebug::SetupDebugMenu();
    AddButton("リセット", [] { LoadScene("BootScene"); });
    AddButton("MasterReload", [] { MasterReload(); });
    AddLabel("問題作成");
    AddInputField("単語数", [](const std::string& text) {
        // An empty result stands for text that is no whole number or lies outside the range, so 0
        // and 51 both end in the warning.
        const std::optional<int> count = ParseDecimal(text, 1, kMaxWords);
        if (!count) {
            Engine::Log::Warning("MainSceneDebug: 単語数 takes a whole number from 1 to 50, not \"" + text + "\"");
            return;
        }
        Word::QuestionCreater::LogQuestion(*count);
    });
    AddButton("クロスワード作成", [] {});
    AddButton("デバッグ表示", [] {});
    AddLabel("ゲームメイン");
    AddButton("ゲームクリア", [this] {
        if (MainScene* main = scene.Get(); main && main->wordController) main->wordController->ForcedGameClear();
        // Closes the window even when the scene was not found.
        SwitchDebugWindow(false);
    });
    AddButton("セーブキーリセット", [this] {
        if (MainScene* main = scene.Get()) main->SaveKeyReset();
        SwitchDebugWindow(false);
    });
    AddButton("1000枚コイン追加", [this] {
        if (MainScene* main = scene.Get()) main->AddCoin(1000);
        SwitchDebugWindow(false);
    });
    AddLabel("ステージ");
    AddInputField("ステージ番号", [](const std::string& text) {
        const std::optional<int> index = ParseDecimal(text, 0, std::numeric_limits<int>::max());
        if (!index) {
            Engine::Log::Warning("MainSceneDebug: ステージ番号 takes a whole number of 0 or more, not \"" + text + "\"");
            return;
        }
        // Written to the store and not to the scene's copy: the scene loaded next reads it in
        // Initialize, so the write has to come first.
        Framework::Core::PlayerPrefsEx::SetInt(std::string(MainScene::Key(MainScene::SaveKey::StageIndex)), *index, true);
        LoadScene("MainScene");
    });
    AddButton("ステージリスト作成", [this] {
        if (MainScene* main = scene.Get()) main->stageIndexConverter.CreateAllStageIndexData();
    });
    AddLabel("広告");
    AddButton("メディエーション", [] { Framework::Ads::AdMob::Instance()->MediationTest(); });
}

}  // namespace Client::Game::Scene

#endif  // KANAGRID_DEBUG
