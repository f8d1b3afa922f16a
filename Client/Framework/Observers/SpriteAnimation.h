#pragma once
// Flip-book animation on a 2D sprite renderer, stepped by its owner
// (OnUpdate with the frame time).
//
// Animations are registered by key in one process-wide table (the first
// registration of a key stays). A sprite sheet's sprite names are
// registered with their indices the first time an animation takes that
// sheet, in a table per sheet; both tables live until ClearSpriteCache.
// Frames are mirrored through negative scale: the sheet's scale (SetScale)
// with x and/or y negated.
//
// A step adds the frame time; each whole interval × (1 / speed) moves one
// frame on (a long frame moves several at once; an interval of 0 moves one
// frame per step). Past either end a Loop starts again at frame 0, a Return
// turns round and shows the end frame once more, a Once stops, runs
// onFinished and keeps its last frame. A speed of 0, below 0 or NaN pauses.
// A frame whose sprite the sheet lacks is logged (once per name) and the
// shown sprite stays.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Client/Framework/Dao/SpriteAnimationModel.h"
#include "Client/Framework/Observers/SpriteBehaviour.h"

namespace Client::Framework::Observers {

class SpriteAnimation : public Observerss::SpriteBehaviour {
    ENGINE_COMPONENT(SpriteAnimation, "Client.Framework.Observers.SpriteAnimation")

public:
    using Model = Dao::Model::SpriteAnimationModel;
    using SpriteBehaviour::SetScale;
    using SpriteBehaviour::UpdateSprite;

    std::function<void()> onFinished = [] {};   // run when a Once animation ends

    std::string currentMotionKey;
    float interval = 0;          // seconds gathered toward the next frame
    int currentIncrement = 1;    // +1 forward, -1 backward
    int currentFrame = 0;
    bool playing = false;

    std::shared_ptr<Model> currentAnimationModel;
    std::string spriteSheetFile;
    Engine::Vector3 baseScale = Engine::Vector3::One();   // the scale that flips mirror
    float speedScale = 1;                                 // time per frame: 1 / speed; 0 pauses
    std::vector<std::shared_ptr<Engine::Sprite>> cashedSprites;   // the current sheet's sprites

    // ---- Process-wide tables ------------------------------------------------------
    static std::unordered_map<std::string, std::shared_ptr<Model>>& animationDict();
    // Sheet -> sprite name -> index in the sheet's sprite array.
    static std::unordered_map<std::string, std::unordered_map<std::string, int>>& cachedSpriteHashNames();
    static void ClearSpriteCache();

    // ---- Set-up -------------------------------------------------------------------
    // Takes the sheet's sprites from the resource manager (the sheet must be
    // loaded: otherwise logged, and no sprites), registers their names, then
    // SetScale(1). Nothing for the sheet already taken.
    void SetSpriteSheet(const std::string& spriteSheetFile);
    void SetScale(float scale) override;   // baseScale (scale, scale, 1), then SetScale(scale, scale)
    void SetSprite(const std::string& spriteName);
    // Registers the model under key unless the key is taken.
    void SetAnimation(const std::string& key, std::shared_ptr<Model> motion);

    // ---- Playing ------------------------------------------------------------------
    // Nothing for an unknown key or a model without frames. With blend, the
    // frame index carries over when the new model has it.
    void Play(const std::string& key, float speed, bool blend);
    void Stop() { playing = false; }
    void SetAnimationSpeed(float speed);
    void OnUpdate(float spf);
    // Shows the current frame's sprite and mirror flags.
    void UpdateSprite();
    void SetFlip(bool flipX, bool flipY);

private:
    static float SpeedScaleOf(float speed);
    // The current sheet's sprite of that name, or null.
    const std::shared_ptr<Engine::Sprite>* FindSprite(const std::string& name) const;

    bool sheetTaken = false;
    std::unordered_set<std::string> missingLogged;
};

}  // namespace Client::Framework::Observers
