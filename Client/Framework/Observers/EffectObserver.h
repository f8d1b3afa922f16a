#pragma once
// One-shot effects from a numbered sprite sequence on the object's
// SpriteAnimation, optionally in mirrored variants per direction. Its owner
// calls OnUpdate once a frame.
//
// CreateSpriteAnimation names the frames by formatting spriteFormatName
// with 0 .. count - 1 (the composite formatter: "hit_{0}") and registers
// Once animations by type:
//   SpriteAnimation      key                      (no mirror)
//   SpriteFlipAnimation  key+"L" (none), key+"R" (x)
//   SpriteDirAnimation   key+"L" (y), key+"R" (x), key+"U" (x and y), key+"D" (x)
// Play(dir) plays key followed by "U", "R", "D" or "L" for the direction
// codes 0 to 3 (key alone for any other); when it ends, onFinished runs, or,
// without one, the effect's object is deactivated.

#include <functional>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Framework/Observers/SpriteAnimation.h"

namespace Client::Framework::Observerss {

class EffectObserver : public Core::SystemBehaviour {
    ENGINE_COMPONENT(EffectObserver, "Client.Framework.Observerss.EffectObserver")

public:
    enum class FlipType { SpriteAnimation = 0, SpriteFlipAnimation = 1, SpriteDirAnimation = 2 };

    std::string key;   // the base name of its animations

    // Nothing for a count of 0 or less, or without a SpriteAnimation.
    void CreateSpriteAnimation(const std::string& key, float interval, const std::string& spriteSheetName,
                               const std::string& spriteFormatName, int count, FlipType type);
    void Play(int dir, std::function<void()> onFinished);
    void OnUpdate();

    Observers::SpriteAnimation* spriteAnimation();   // the object's, cached; null without one

private:
    Engine::Ref<Observers::SpriteAnimation> _spriteAnimation;
};

}  // namespace Client::Framework::Observerss
