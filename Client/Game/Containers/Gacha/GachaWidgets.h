#pragma once
// The gacha screen's widgets: the banner of a gacha, the movie placeholder,
// the page that presents a gacha's items with its draw buttons, and the
// timed result panel.
//
// Page: SetItemList shows the first item; the arrows step with wrap-around;
// untouched for 5 s it moves on by itself. An empty list leaves the page
// blank and the arrows and the cycle do nothing.
//
// Result panel: SetItemList fills cell 4 for one id, cells 0, 1, 2 ... for
// several (ids beyond the cells are dropped, logged), each hidden. Play
// counts through the filled cells, one every 0.5 s (twice as fast while a
// finger is down), each cell shown once the count has passed it; after the
// last, the back button shows and onCompleted runs. Skip passes the rest one
// a frame.

#include <array>
#include <functional>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Containers/UI/ItemCellContainer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::Gacha {

class GachaBannerContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(GachaBannerContainer, "Client.Game.Containers.Gacha.GachaBannerContainer")

public:
    std::function<void(int)> onClicked = [](int) {};
    int gachaId = 0;

    void SetGachaId(int id) { gachaId = id; }
    void OnClicked() {
        if (auto clicked = onClicked) clicked(gachaId);
    }
};

class GachaMovieContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(GachaMovieContainer, "Client.Game.Containers.Gacha.GachaMovieContainer")

public:
    std::function<void()> onClickSkip = [] {};
    void OnClickSkip() {
        if (auto skip = onClickSkip) skip();
    }
};

class GachaPageContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(GachaPageContainer, "Client.Game.Containers.Gacha.GachaPageContainer")

public:
    static constexpr float kIdleSeconds = 5;

    std::function<void()> onClickCancel = [] {};
    std::function<void(int)> onClickExecute = [](int) {};
    Engine::Ref<Engine::Image> itemImage;
    Engine::Ref<Engine::Text> itemNameText;
    Engine::Ref<Engine::Text> abilityText;
    Engine::Ref<Engine::Text> oneCostText;
    Engine::Ref<Engine::Text> tenCostText;
    Engine::Ref<Engine::Button> oneButton;
    Engine::Ref<Engine::Button> tenButton;
    std::vector<int> itemList;
    int currentItemIndex = 0;
    float idleTime = 0;

    void SetCost(int oneCost);
    void SetItemList(const std::vector<int>& list);
    void OnClickArrowL();
    void OnClickArrowR();
    void OnClickCancel() {
        if (auto cancel = onClickCancel) cancel();
    }
    void OnClickExecute1() {
        if (auto execute = onClickExecute) execute(1);
    }
    void OnClickExecute10() {
        if (auto execute = onClickExecute) execute(11);
    }
    void Update() override;

private:
    void ShowItem(int itemId);
};

class GachaResultContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(GachaResultContainer, "Client.Game.Containers.Gacha.GachaResultContainer")

public:
    static constexpr int kCellCount = 11;
    static constexpr int kSingleCell = 4;   // the centre of the layout
    static constexpr float kStepSeconds = 0.5f;

    std::function<void()> onClickCancel = [] {};
    std::function<void()> onClickRetry = [] {};
    std::function<void()> onCompleted = [] {};
    Engine::Ref<Engine::GameObject> backButton;
    std::vector<Engine::Ref<UI::ItemCellContainer>> itemList;   // the cells
    std::vector<Engine::Ref<Engine::GameObject>> workList;      // objects of the filled cells, in order
    std::array<int, kCellCount> rarityList{};
    int step = 0;
    int targetIndex = 0;
    float targetInterval = kStepSeconds;
    float interval = 0;
    std::vector<int> newItemList;

    void SetItemList(const std::vector<int>& ids);
    void Play(std::function<void()> completed);
    void Skip() {
        targetInterval = 0;
        interval = 0;
    }
    void Clear();
    void OnClickCancel() {
        if (auto cancel = onClickCancel) cancel();
    }
    void OnClickRetry() {
        if (auto retry = onClickRetry) retry();
    }
    void Update() override;

private:
    void Fill(int cell, int itemId);
};

}  // namespace Client::Game::Containers::Gacha
