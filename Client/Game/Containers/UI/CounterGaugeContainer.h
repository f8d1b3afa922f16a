#pragma once
// A two-colour counter bar, 550 x 25 units: a black bar growing from the
// left end, a white bar growing from the right end, a marker for the count
// that clears the stage, and their numbers. Every length is its count mapped
// linearly from 0..totalCount onto 0..BarWidth (a total of 0 gives 0).
//
//   SetTotalCount(n)  keeps n and shows it in totalText
//   SetBlack(n)       the black bar (length, 25); blackText shows n at the x
//                     of pivotBlack or of leftPivot, whichever is further
//                     right, at the height of pivotBlack
//   SetWhite(n)       the white bar (length, 25); for 0 whiteText is
//                     emptied, otherwise it shows n at the x of pivotWhite or
//                     of rightPivot, whichever is further left, at the
//                     height of pivotWhite
//   SetClearCount(n)  the marker at local (length - 275, 12.5), or x 0 for
//                     0; for n = total clearText is emptied, otherwise it
//                     shows n at the marker's x, 28 below the marker when
//                     the marker is left of upperTextPivot, 28 above it
//                     otherwise
//   SetRev(true)      swaps the looks: blackText turns black, whiteText
//                     white, the black bar shows whiteSprite and the white
//                     bar blackSprite (false changes nothing)
// Positions are compared and followed in world space, except that the
// marker and clearText are placed in their shared parent. Parts that are not
// set are skipped.

#include <memory>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class CounterGaugeContainer : public Engine::Component {
    ENGINE_COMPONENT(CounterGaugeContainer, "Client.Game.Containers.UI.CounterGaugeContainer")

public:
    static constexpr float BarWidth = 550;
    static constexpr float BarHeight = 25;

    std::shared_ptr<Engine::Sprite> blackSprite, whiteSprite;
    Engine::Ref<Engine::Image> black, white;
    Engine::Ref<Engine::RectTransform> clearLine;
    Engine::Ref<Engine::Transform> pivotBlack, pivotWhite, leftPivot, rightPivot, upperTextPivot;
    Engine::Ref<Engine::Text> blackText, whiteText, clearText, totalText;

    int totalCount = 0;
    int clearCount = 0;
    int blackCount = 0;
    int whiteCount = 0;

    void SetTotalCount(int count);
    void SetBlack(int count);
    void SetWhite(int count);
    void SetClearCount(int count);
    void SetRev(bool active);

    // The bar length of count: 0..BarWidth.
    float Length(int count) const;

private:
    Engine::Transform* blackTextTransform();
    Engine::Transform* whiteTextTransform();

    Engine::Ref<Engine::Transform> _blackTextTransform, _whiteTextTransform;
};

}  // namespace Client::Game::Containers::UI
