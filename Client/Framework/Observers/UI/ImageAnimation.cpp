/*
 * Plays frame animations on UI images in two independent ways. ImageAnimation holds named motions
 * and looks each frame's sprite up by name as OnUpdate advances it, while ImageAnimationLight
 * steps through a ready list of sprites in its own Update.
 */
#include "Client/Framework/Observers/UI/ImageAnimation.h"

#include "Client/Framework/Core/ResourceManager.h"
#include "engine/core/time.h"

namespace Client::Framework::Observerss::UI {

// ---- ImageAnimation ---------------------------------------------------------------

void ImageAnimation::SetAnimation(const std::string& key, std::shared_ptr<Model> motion) {
    // The first motion stored under a key stays: try_emplace ignores a repeated key, and null is
    // refused because Play dereferences what it finds.
    if (motion) animationDict.try_emplace(key, std::move(motion));
}

void ImageAnimation::Play(const std::string& key) {
    const auto it = animationDict.find(key);
    // An unknown key or an empty motion leaves the current animation running untouched.
    if (it == animationDict.end() || it->second->FrameCount() == 0) return;
    currentMotionKey = key;
    currentIncrement = 1;
    currentFrame = 0;
    currentAnimationModel = it->second;
    UpdateSprite();
}

void ImageAnimation::Play(const std::string& key, const std::function<void()>&) { Play(key); }

void ImageAnimation::Play(const std::string& key, const std::function<void()>&, const std::function<void()>&) { Play(key); }

void ImageAnimation::UpdateSprite() {
    if (!currentAnimationModel || currentFrame < 0 || static_cast<std::size_t>(currentFrame) >= currentAnimationModel->FrameCount())
        return;
    const std::string& name = currentAnimationModel->spriteNameList[static_cast<std::size_t>(currentFrame)];
    if (auto sprite = Core::ResourceManager::Instance()->GetSprite(spriteSheetFile, name)) {
        // On a missing sprite this is skipped and the previous image stays; the name is logged
        // only the first time, as insert succeeds once per name.
        SetImage(std::move(sprite));
    } else if (missingLogged.insert(name).second) {
        Engine::Log::Warning("SpriteSheet[" + spriteSheetFile + "]もしくはその中の[" + name + "]がありません");
    }
}

void ImageAnimation::OnUpdate(float spf) {
    if (!currentAnimationModel) return;
    const int count = static_cast<int>(currentAnimationModel->FrameCount());
    interval += spf;
    if (interval < currentAnimationModel->interval) return;
    // Time beyond the interval is dropped, so one call advances at most one frame however long it
    // took.
    interval = 0;
    const int before = currentFrame;
    currentFrame += currentIncrement;
    if (currentFrame < 0 || currentFrame >= count) {
        switch (currentAnimationModel->playType) {
            case Model::PlayType::Return:
                // Turning round repeats the end frame: with three frames the order is 0, 1, 2, 2,
                // 1, 0, 0, 1.
                currentIncrement = -currentIncrement;
                currentFrame = before;
                break;
            case Model::PlayType::Loop: currentFrame = 0; break;
            default:
                currentFrame = before;
                // Any other play type ends here: the last frame stays visible and OnUpdate does
                // nothing until the next Play.
                currentAnimationModel = nullptr;
                return;
        }
    }
    UpdateSprite();
}

// ---- ImageAnimationLight ----------------------------------------------------------

void ImageAnimationLight::Start() {
    if (!targetImage) targetImage = GetComponent<Engine::Image>();
    playing = autoAnimation;
}

void ImageAnimationLight::Update() {
    if (!playing || spriteList.empty()) return;
    time += Engine::Time::DeltaTime();
    if (interval > time) return;
    // Excess time is discarded here too: with an interval of 0.1, a frame lasting 0.25 still
    // advances one sprite.
    time = 0;
    currentFrame += 1;
    if (currentFrame >= static_cast<int>(spriteList.size())) {
        if (!loop) {
            // Stops before SetSprite, so the last sprite remains on the image.
            playing = false;
            return;
        }
        currentFrame = 0;
    }
    // Guards the index below: a negative currentFrame would become a huge size_t.
    if (currentFrame < 0) currentFrame = 0;
    if (Engine::Image* image = targetImage.Get()) image->SetSprite(spriteList[static_cast<std::size_t>(currentFrame)]);
}

}  // namespace Client::Framework::Observerss::UI
