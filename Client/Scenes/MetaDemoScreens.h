#pragma once
// The collection, the settings menus and the earlier games' widgets in the
// debug scene MetaGameDemo. Entries, after the scene's other ones:
//
//   "コレクション"      the collection dialog
//   "+100 ポイント"      100 collection points more
//   "設定"              the stage-select settings panel
//   "メニュー"          the menu dialog
//   "パスワード表示"     the transfer-password dialog with kSamplePassword
//   "パスワード入力"     the password input (only the length of the entered
//                       text is shown afterwards)
//   "ゲーム画面"        the stand-in game screen "GamePanel": the stage
//                       progress bar, the counter bar (total 10: black 6,
//                       white 4, clear 5) and the video button counting down
//                       from 75 s (then ready while a rewarded video is) on
//                       "GameCanvas"; the scene menu's opener (MenuContainer,
//                       top right, hiding the game canvas while its panel is
//                       open); and the buttons "ProgressButton" (the bar a
//                       quarter on, while movable; from full, back to empty
//                       and the next stage), "MovableButton" (the bar
//                       movable or fixed), "ContinueButton" (the continue
//                       panel; its retry plays the rewarded video
//                       placeholder), "ClipsButton" (the clip picker) and
//                       "CloseButton"
//
// The status line names the last answer.

#ifdef KANAGRID_DEBUG

#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Client {
class MenuContainer;
namespace Game::Containers::Dialog {
class DeviceChangeInputPasswordDialog;
class DeviceChangeShowPasswordDialog;
class MenuDialog;
}  // namespace Game::Containers::Dialog
namespace Game::Containers::UI {
class CounterGaugeContainer;
class FailedContainer;
class MovieButton;
class StageSelectMenuContainer;
}  // namespace Game::Containers::UI
namespace Game::Dialog {
class CollectionDialog;
}
namespace Game::UI {
class RecordFrame;
class StageProgressGauge;
}  // namespace Game::UI
}  // namespace Client

namespace Client::Scenes {

class MetaGameDemo;

class MetaDemoScreens : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(MetaDemoScreens, "Client.Scenes.MetaDemoScreens")

public:
    static constexpr const char* kSamplePassword = "KG42-7QX9";
    static constexpr int kMovieSeconds = 75;

    // Builds the screens on canvas and adds their entries to the scene's.
    void Build(MetaGameDemo& demo, Engine::RectTransform* canvas);

    Game::Dialog::CollectionDialog* collection() const { return collectionDialog.Get(); }
    Game::Containers::UI::StageSelectMenuContainer* settings() const { return stageMenu.Get(); }
    MenuContainer* sceneMenu() const { return menu.Get(); }
    Game::Containers::Dialog::MenuDialog* menuDialog() const { return dialog.Get(); }
    Game::Containers::UI::FailedContainer* continuePanel() const { return failed.Get(); }
    Game::Containers::UI::CounterGaugeContainer* counterBar() const { return counter.Get(); }
    Game::Containers::UI::MovieButton* movieButton() const { return movie.Get(); }
    Game::UI::RecordFrame* clipPicker() const { return clips.Get(); }
    Game::UI::StageProgressGauge* progressBar() const { return progress.Get(); }
    Engine::GameObject* gamePanel() const { return gameScreen.Get(); }

protected:
    void Update() override;

private:
    void BuildGameScreen(Engine::RectTransform* canvas);
    void StepProgress();
    void Say(const std::string& text);

    Engine::Ref<MetaGameDemo> owner;
    Engine::Ref<Game::Dialog::CollectionDialog> collectionDialog;
    Engine::Ref<Game::Containers::UI::StageSelectMenuContainer> stageMenu;
    Engine::Ref<MenuContainer> menu;
    Engine::Ref<Game::Containers::Dialog::MenuDialog> dialog;
    Engine::Ref<Game::Containers::Dialog::DeviceChangeShowPasswordDialog> showPassword;
    Engine::Ref<Game::Containers::Dialog::DeviceChangeInputPasswordDialog> inputPassword;
    Engine::Ref<Game::Containers::UI::FailedContainer> failed;
    Engine::Ref<Game::Containers::UI::CounterGaugeContainer> counter;
    Engine::Ref<Game::Containers::UI::MovieButton> movie;
    Engine::Ref<Game::UI::RecordFrame> clips;
    Engine::Ref<Game::UI::StageProgressGauge> progress;
    Engine::Ref<Engine::GameObject> gameScreen;
    Engine::Ref<Engine::Text> movableLabel;
    float progressShown = 0;
    int stage = 1;
    float movieRest = kMovieSeconds;
    int movieShown = -1;
};

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
