#pragma once
// Item ids and the prices and counts of the meta-game's item uses.

namespace Client::Game::Controllers::Item {

class ItemConfig {
public:
    enum ItemId {
        Gem = 10,
        Coin = 20,
        StartAbility = 100,
        StartAbilityStripe = 100,
        StartAbilityAround = 101,
        StartAbilityRaibow = 102,
        Ability = 200,
        AbilityAdd3 = 200,
        AbilityStripeY = 201,
        AbilityStripeX = 202,
        AbilityAround = 203,
        AbilityReplace = 204,
        AbilityRainbow = 205,
        AbilityAddHeart = 300,   // bought: a gift; received: one life
    };

    static constexpr int StartAbilityCount = 3;
    static constexpr int GameAbilityCount = 6;
    static constexpr int HealHeartGemCost = 3;
    static constexpr int Add5MoveGemCost = 5;
    static constexpr int AddMoveCountByGem = 10;
    static constexpr int GachaGemCost = 10;
    static constexpr int GachaCoinCost = 10;
};

}  // namespace Client::Game::Controllers::Item
