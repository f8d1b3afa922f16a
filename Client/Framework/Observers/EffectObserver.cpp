/*
 * Builds one-shot sprite animations under names derived from a base key and plays one of them by
 * direction. CreateSpriteAnimation must run before Play, because it sets the key and registers the
 * names that Play puts together. The frames advance only through OnUpdate, which passes the frame
 * time on to the SpriteAnimation.
 */
#include "Client/Framework/Observers/EffectObserver.h"

#include <memory>
#include <vector>

#include "Client/Framework/Core/CompositeFormat.h"
#include "engine/core/time.h"

namespace Client::Framework::Observerss {

using Model = Dao::Model::SpriteAnimationModel;

Observers::SpriteAnimation* EffectObserver::spriteAnimation() {
    if (!_spriteAnimation) _spriteAnimation = GetComponent<Observers::SpriteAnimation>();
    return _spriteAnimation.Get();
}

void EffectObserver::CreateSpriteAnimation(const std::string& animationKey, float interval, const std::string& spriteSheetName,
                                           const std::string& spriteFormatName, int count, FlipType type) {
    Observers::SpriteAnimation* animation = spriteAnimation();
    // Returns before anything is changed, so a failed call leaves the earlier key and its
    // animations in use.
    if (count <= 0 || !animation) {
        Engine::Log::Warning("EffectObserver: no animation [" + animationKey + "] made (" +
                             (animation ? "no frames" : "no SpriteAnimation") + ")");
        return;
    }
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    // A count of 3 with "hit_{0}" gives hit_0, hit_1 and hit_2; numbering starts at 0.
    for (int i = 0; i < count; ++i) names.push_back(Core::CompositeFormat::Format(spriteFormatName, i));
    // Must be set before the switch below, which builds the registered names from the member key.
    key = animationKey;
    animation->SetSpriteSheet(spriteSheetName);
    const auto add = [&](const std::string& name, bool flipX, bool flipY) {
        // Each variant gets its own model with the same frame names and interval; only the name
        // and the mirror flags differ.
        animation->SetAnimation(name, std::make_shared<Model>(name, interval, Model::PlayType::Once, flipX, flipY, names));
    };
    switch (type) {
        case FlipType::SpriteAnimation: add(key, false, false); break;
        case FlipType::SpriteFlipAnimation:
            add(key + "L", false, false);
            add(key + "R", true, false);
            break;
        case FlipType::SpriteDirAnimation:
            add(key + "L", false, true);
            add(key + "R", true, false);
            add(key + "U", true, true);
            add(key + "D", true, false);
            break;
    }
}

void EffectObserver::Play(int dir, std::function<void()> onFinished) {
    Observers::SpriteAnimation* animation = spriteAnimation();
    if (!animation) return;
    static const char* const kSuffix[4] = {"U", "R", "D", "L"};
    // Direction 1 plays key + "R", and -1 plays the bare key. The direction must suit the type
    // used at creation: a plain SpriteAnimation registers the bare key alone, so it needs a code
    // outside 0 to 3.
    const std::string name = key + (dir >= 0 && dir < 4 ? kSuffix[dir] : "");
    if (onFinished) {
        animation->onFinished = std::move(onFinished);
    } else {
        // The default callback holds a reference, not a raw pointer, and tests it before use.
        // Setting it here also replaces a callback left from an earlier Play.
        Engine::Ref<Observers::SpriteAnimation> target = animation;
        animation->onFinished = [target] {
            if (target) target->SetActive(false);
        };
    }
    Engine::Log::Info("Effect:" + name);
    animation->Play(name, 1, false);
}

void EffectObserver::OnUpdate() {
    if (Observers::SpriteAnimation* animation = spriteAnimation()) animation->OnUpdate(Engine::Time::DeltaTime());
}

}  // namespace Client::Framework::Observerss
