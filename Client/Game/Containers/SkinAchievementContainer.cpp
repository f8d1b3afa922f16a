/*
 * Shows unlock banners one at a time from a queue. Play appends an entry and starts it if nothing
 * runs; Begin fills in the panel and builds the slide, whose last step calls Finished. Finished
 * removes the entry, reports it and starts the next. The running entry stays at the front of
 * waiting throughout, so Finished relies on the queue not being empty.
 */
#include "Client/Game/Containers/SkinAchievementContainer.h"

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Game/Model/Master/MasterText.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"

namespace Client::Game::Containers {

void SkinAchievementContainer::Play(const std::string& prefabName, std::function<void()> onCompleted) {
    // A null callback becomes an empty one, since Finished calls it unchecked.
    waiting.emplace_back(prefabName, onCompleted ? std::move(onCompleted) : std::function<void()>([] {}));
    if (!playing) Begin(waiting.front().first);
}

void SkinAchievementContainer::Begin(const std::string& prefabName) {
    playing = true;
    if (animalImage) {
        std::shared_ptr<Engine::Sprite> sprite;
        if (Model::Master::IsPlainName(prefabName))
            sprite = Client::Framework::Core::ResourceManager::Instance()->GetSprite(std::string(kSheet), prefabName);
        else
            Engine::Log::Warning("SkinAchievementContainer: a model name that is not a plain name; no thumbnail");
        // A refused name sets a null sprite, so the previous animal's thumbnail does not remain.
        animalImage->SetSprite(std::move(sprite));
    }
    // Done once: the turn loops forever, and starting it at every banner would stack tweens on the
    // same transform.
    if (!initialize) {
        initialize = true;
        if (text) text->SetText(Client::Framework::Localizations::LocalizeManager::Instance()->GetText("COLLECTION_ACHIEVE_GET"));
        if (circleTransform)
            turning = Engine::Tweens::LocalRotate(circleTransform.Get(), {0, 0, -360}, kTurnSeconds, Engine::RotateMode::FastBeyond360)
                          .SetRelative()
                          .SetEase(Engine::Ease::Linear)
                          .SetLoops(-1, Engine::LoopType::Incremental);
    }
    if (root) root->SetActive(true);
    if (!backRoot) {
        Engine::Log::Warning("SkinAchievementContainer: no sliding panel; the banner ends at once");
        // Finished pops the entry that prefabName may refer to, so the name must not be used after
        // this call.
        Finished();
        return;
    }
    backRoot->SetAnchoredPosition({0, 50});
    auto s = Engine::Tweens::NewSequence();
    s.Append(Engine::Tweens::AnchorPos(backRoot.Get(), {0, -100}, kSlideSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(Engine::Tweens::AnchorPos(backRoot.Get(), {0, 50}, kSlideSeconds))
        .AppendCallback([this] { Finished(); });
    s.SetTarget(GetGameObject());
    slide = s;
}

void SkinAchievementContainer::Finished() {
    if (root) root->SetActive(false);
    // Moved out before pop_front destroys the entry that holds it.
    auto done = std::move(waiting.front().second);
    waiting.pop_front();
    // Cleared before done, which may call Play. With B waiting and C added by done, Play starts B
    // at once; the check below then sees playing set and does not start B again.
    playing = false;
    done();
    if (!playing && !waiting.empty()) Begin(waiting.front().first);
}

}  // namespace Client::Game::Containers
