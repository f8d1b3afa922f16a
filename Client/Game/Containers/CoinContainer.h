#pragma once
// The coin display of the puzzle scene: the wallet's label, the two hint-cost
// labels, and the coin bursts that fly to the wallet's icon.
//
// AddCoinAnimation flies min(max(count, 0), 100) pooled coins from `start`
// to `endTransform` under `canvas` (width 50, launched 0.05 s apart, 1.2 s in
// flight, no delay), calling goalFunc at each arrival.

#include <array>
#include <functional>
#include <memory>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/core/object_template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class CoinContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CoinContainer, "CoinContainer")

public:
    enum class CoinTypes { Main = 0, Hint = 1, PerfectHint = 2 };

    static constexpr int _animCoinMax = 100;

    std::array<Engine::Ref<Engine::Text>, 3> coinTextList;   // indexed by CoinTypes
    std::shared_ptr<const Engine::ObjectTemplate> coinPrefab;
    Engine::Ref<Engine::RectTransform> canvas;         // the flying coins' parent
    Engine::Ref<Engine::RectTransform> endTransform;   // where they fly to

    // num in decimal into that label.
    void SetCoinNum(CoinTypes type, int num);
    void AddCoinAnimation(int count, Engine::RectTransform* start, std::function<void()> goalFunc);
};
