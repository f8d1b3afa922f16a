/*
 * Steps flip-book animations over the sprites of a sheet. SetSpriteSheet takes the sprites and
 * registers their names, Play picks a registered model by key, and OnUpdate turns elapsed time
 * into a frame index. UpdateSprite then resolves that frame's name through FindSprite and applies
 * the mirror flags. The name and model tables are shared by all instances, while the sprites, the
 * gathered time and the play state belong to each one.
 */
#include "Client/Framework/Observers/SpriteAnimation.h"

#include <algorithm>
#include <cmath>

#include "Client/Framework/Core/ResourceManager.h"

namespace Client::Framework::Observers {

std::unordered_map<std::string, std::shared_ptr<SpriteAnimation::Model>>& SpriteAnimation::animationDict() {
    static std::unordered_map<std::string, std::shared_ptr<Model>> dict;
    return dict;
}

std::unordered_map<std::string, std::unordered_map<std::string, int>>& SpriteAnimation::cachedSpriteHashNames() {
    static std::unordered_map<std::string, std::unordered_map<std::string, int>> names;
    return names;
}

// Instances keep their own sprites and current model, but lookups by name find nothing until the
// sheet's names are registered again.
void SpriteAnimation::ClearSpriteCache() {
    cachedSpriteHashNames().clear();
    animationDict().clear();
}

// ---- Set-up ---------------------------------------------------------------------------

void SpriteAnimation::SetSpriteSheet(const std::string& file) {
    // sheetTaken stays false after a failed load, so asking for the same file again retries it.
    if (sheetTaken && file == spriteSheetFile) return;
    spriteSheetFile = file;
    cashedSprites.clear();
    const auto sprites = Core::ResourceManager::Instance()->GetAll<Engine::Sprite>(file);
    sheetTaken = sprites != nullptr;
    if (!sprites) {
        Engine::Log::Warning("SpriteAnimation: SpriteSheet[" + file + "] is not loaded");
    } else {
        cashedSprites = *sprites;
        // A name already known ends the registration: the sheet was taken before.
        std::unordered_map<std::string, int>& names = cachedSpriteHashNames()[file];
        for (std::size_t i = 0; i < cashedSprites.size(); ++i) {
            if (!cashedSprites[i] || names.contains(cashedSprites[i]->name)) break;
            names.emplace(cashedSprites[i]->name, static_cast<int>(i));
        }
    }
    SetScale(1);
}

void SpriteAnimation::SetScale(float scale) {
    baseScale = {scale, scale, 1};
    SetScale(scale, scale);
}

void SpriteAnimation::SetSprite(const std::string& spriteName) { CreateSprite(spriteSheetFile, spriteName); }

void SpriteAnimation::SetAnimation(const std::string& key, std::shared_ptr<Model> motion) {
    if (motion) animationDict().try_emplace(key, std::move(motion));
}

// ---- Playing --------------------------------------------------------------------------

float SpriteAnimation::SpeedScaleOf(float speed) {
    // 0, below 0 and NaN pause: 1 / 0 is infinite, and a negative step never ends.
    return speed > 0 ? 1 / speed : 0;
}

void SpriteAnimation::Play(const std::string& key, float speed, bool blend) {
    const auto it = animationDict().find(key);
    if (it == animationDict().end() || it->second->FrameCount() == 0) return;
    currentMotionKey = key;
    currentIncrement = 1;
    currentAnimationModel = it->second;
    playing = true;
    speedScale = SpeedScaleOf(speed);
    // With blend, frame 3 carries over into a model of five frames but restarts at 0 in one of
    // three. The direction is always reset to forward.
    if (!blend || currentFrame < 0 || static_cast<std::size_t>(currentFrame) >= currentAnimationModel->FrameCount())
        currentFrame = 0;
    UpdateSprite();
}

void SpriteAnimation::SetAnimationSpeed(float speed) { speedScale = SpeedScaleOf(speed); }

void SpriteAnimation::OnUpdate(float spf) {
    // A NaN or infinite frame time must not reach `interval`, where it would stay and spoil every
    // later step.
    if (!playing || !currentAnimationModel || speedScale == 0 || !std::isfinite(spf)) return;
    const Model& model = *currentAnimationModel;
    const int count = static_cast<int>(model.FrameCount());
    if (count == 0) return;
    interval += spf;
    // A model interval of 0.1 at speed 2 has a speedScale of 0.5, so a frame lasts 0.05 seconds.
    const float step = model.interval * speedScale;
    long long k = 1;
    if (step > 0 && std::isfinite(step)) {
        if (interval < step) return;
        // Whole steps by division, so a long frame costs no more than a short
        // one; the remainder is exact and waits for the next call.
        const double rest = std::fmod(static_cast<double>(interval), static_cast<double>(step));
        // With a step of 0.05 and 0.12 gathered, rest is 0.02 and whole is 2, so two frames pass.
        // Rounding absorbs a quotient that lands just beside a whole number.
        const double whole = std::round((static_cast<double>(interval) - rest) / step);
        // The cap keeps the cast and the multiplication below within range when the step is tiny.
        k = whole >= 1e9 ? 1'000'000'000LL : std::max(1LL, static_cast<long long>(whole));
        interval = static_cast<float>(rest);
    } else {
        interval = 0;   // no step length: one frame per call
    }
    const long long next = currentFrame + k * currentIncrement;
    if (next < 0 || next >= count) {
        switch (model.playType) {
            case Model::PlayType::Return: {
                // Taking one increment back makes the end frame show twice: from frame 3 of four,
                // next is 4 and back is 3, and the following step goes to 2. A longer jump is
                // clamped to the end, and its surplus is not played backward.
                const long long back = next - currentIncrement;
                currentIncrement = -currentIncrement;
                currentFrame = static_cast<int>(std::clamp<long long>(back, 0, count - 1));
                break;
            }
            // Steps beyond the end are dropped: from frame 4 of five, a jump of three still lands
            // on 0.
            case Model::PlayType::Loop: currentFrame = 0; break;
            default:
                // Cleared before onFinished, so a callback that calls Play leaves the new
                // animation running. The return then skips the redraw, since Play has already
                // drawn its own frame.
                playing = false;
                if (onFinished) onFinished();
                return;
        }
    } else {
        currentFrame = static_cast<int>(next);
    }
    UpdateSprite();
}

const std::shared_ptr<Engine::Sprite>* SpriteAnimation::FindSprite(const std::string& name) const {
    const auto& sheets = cachedSpriteHashNames();
    const auto sheet = sheets.find(spriteSheetFile);
    if (sheet == sheets.end()) return nullptr;
    const auto index = sheet->second.find(name);
    // The name table outlives this instance's sprites. After a failed load, cashedSprites is empty
    // while indices from an earlier load may remain, so the bounds are checked here.
    if (index == sheet->second.end() || index->second < 0 || static_cast<std::size_t>(index->second) >= cashedSprites.size())
        return nullptr;
    return &cashedSprites[static_cast<std::size_t>(index->second)];
}

void SpriteAnimation::UpdateSprite() {
    if (!currentAnimationModel || currentFrame < 0 || static_cast<std::size_t>(currentFrame) >= currentAnimationModel->FrameCount())
        return;
    const auto frame = static_cast<std::size_t>(currentFrame);
    const std::string& name = currentAnimationModel->spriteNameList[frame];
    if (const std::shared_ptr<Engine::Sprite>* sprite = FindSprite(name)) {
        UpdateSprite(*sprite);
    } else if (missingLogged.insert(name).second) {
        Engine::Log::Warning("SpriteAnimation: SpriteSheet[" + spriteSheetFile + "] has no sprite [" + name + "]");
    }
    // The flags apply even when the sprite is missing, so the sprite still shown takes this
    // frame's mirroring.
    SetFlip(currentAnimationModel->FlipX(frame), currentAnimationModel->FlipY(frame));
}

void SpriteAnimation::SetFlip(bool flipX, bool flipY) {
    Engine::Transform* t = cachedTransform();
    if (!t) return;
    // Computed from baseScale and not from the current scale, so repeating a flipped frame does
    // not flip it back: a base x of 2 gives -2 each time. The transform's own z is kept.
    t->SetLocalScale({flipX ? -baseScale.x : baseScale.x, flipY ? -baseScale.y : baseScale.y, t->LocalScale().z});
}

}  // namespace Client::Framework::Observers
