#pragma once
// MetaGameDemo's gacha and dress-up screens, each opened from an entry.
//
//   "ガチャ"    the open gachas as banners; a banner opens its page, whose
//              draw buttons draw through GachaService (too little money: an
//              OK dialog, nothing changes), then the prize movie (2 s, a tap
//              skips it), then the result panel; its back button returns to
//              the page, its retry button draws again
//   "きせかえ"  the owned hats and necks as item cells; a tap wears the item
//              in slot 0 (saved) and the doll shows the sprites recorded by
//              its SpineObserver
//
// Initialize (the demo's, once the masters are loaded) prepares the gacha
// controller and the equipment controller.

#ifdef KANAGRID_DEBUG

#include <optional>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Controllers/Gachas/GachaService.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine
namespace Client::Framework::Observerss {
class SpineObserver;
}
namespace Client::Game::Containers::Gacha {
class GachaPageContainer;
class GachaResultContainer;
class GachaMovieContainer;
}  // namespace Client::Game::Containers::Gacha

namespace Client::Scenes {

class MetaGameDemo;

class MetaGameGacha : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(MetaGameGacha, "Client.Scenes.MetaGameGacha")

public:
    static constexpr float kMovieSeconds = 2;

    void Build(MetaGameDemo* demo, Engine::RectTransform* canvas);
    void Initialize() override;
    void Update() override;

    void OnClickGacha();
    void OnClickEquipment();
    void OpenPage(int gachaId);
    void Draw(int count);

    Engine::GameObject* GachaPanel() const { return gachaPanel.Get(); }
    Engine::GameObject* EquipmentPanel() const { return equipmentPanel.Get(); }
    Game::Containers::Gacha::GachaPageContainer* Page() const { return page.Get(); }
    Game::Containers::Gacha::GachaResultContainer* Result() const { return result.Get(); }
    Game::Containers::Gacha::GachaMovieContainer* Movie() const { return movie.Get(); }
    Framework::Observerss::SpineObserver* Doll() const { return doll.Get(); }

private:
    void BuildGachaPanel(Engine::RectTransform* canvas);
    void BuildEquipmentPanel(Engine::RectTransform* canvas);
    void ShowResult();

    void ClosePage();
    void RefreshWallet();
    void FillEquipment();
    void Wear(int itemId);

    Engine::Ref<MetaGameDemo> owner;
    Engine::Ref<Game::Controllers::Gachas::GachaController> gachas;
    std::optional<Game::Controllers::Gachas::GachaService> service;
    Engine::Ref<Engine::GameObject> gachaPanel;
    Engine::Ref<Engine::RectTransform> bannerRoot;
    Engine::Ref<Engine::Text> walletText;
    Engine::Ref<Game::Containers::Gacha::GachaPageContainer> page;
    Engine::Ref<Game::Containers::Gacha::GachaResultContainer> result;
    Engine::Ref<Game::Containers::Gacha::GachaMovieContainer> movie;
    int pageGacha = 0;
    int lastCount = 1;
    int movieRun = 0;
    Game::Controllers::Gachas::DrawResult pending;   // the draw the movie stands for

    Engine::Ref<Engine::GameObject> equipmentPanel;
    Engine::Ref<Engine::RectTransform> cellRoot;
    Engine::Ref<Framework::Observerss::SpineObserver> doll;
    Engine::Ref<Engine::Image> dollBody;
    Engine::Ref<Engine::Image> dollHat;
    Engine::Ref<Engine::Image> dollNeck;
    Engine::Ref<Engine::Image> dollKnot;
};

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
