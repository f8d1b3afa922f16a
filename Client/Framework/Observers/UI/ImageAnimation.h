#pragma once
// Flip-book animation on a UI image, stepped by its owner (OnUpdate with the
// frame time), from its own table of animation records.
//
// A simpler stepper than SpriteAnimation: at most one frame per step, and
// the rest of the time is dropped. Past either end a Return turns round and
// shows the end frame once more, a Loop starts again at frame 0, and a Once
// drops its model, stopping on its last frame. Mirror flags are not used.
// A frame whose sprite the sheet lacks is logged (once per name) and the
// image keeps what it shows.
//
// ImageAnimationLight cycles a fixed list of sprites on a UI image by itself,
// one every `interval` seconds, from the second sprite on; without loop it
// stops at the end of the list. It runs from Start when autoAnimation is set.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Client/Framework/Dao/SpriteAnimationModel.h"
#include "Client/Framework/Observers/UI/ImageBehaviour.h"

namespace Client::Framework::Observerss::UI {

class ImageAnimation : public ImageBehaviour {
    ENGINE_COMPONENT(ImageAnimation, "Client.Framework.Observerss.UI.ImageAnimation")

public:
    using Model = Dao::Model::SpriteAnimationModel;

    std::string currentMotionKey;
    float interval = 0;
    int currentIncrement = 1;
    int currentFrame = 0;
    std::unordered_map<std::string, std::shared_ptr<Model>> animationDict;   // this animation's own
    std::shared_ptr<Model> currentAnimationModel;                           // null: not running
    std::string spriteSheetFile;

    void SetSpriteSheetFile(const std::string& file) { spriteSheetFile = file; }
    // Registers the model under key unless the key is taken.
    void SetAnimation(const std::string& key, std::shared_ptr<Model> motion);
    // Nothing for an unknown key or a model without frames; else from frame
    // 0, shown at once. The callbacks of the longer forms are not kept.
    void Play(const std::string& key);
    void Play(const std::string& key, const std::function<void()>& onCompleted);
    void Play(const std::string& key, const std::function<void()>& onKeyFrame, const std::function<void()>& onCompleted);
    void UpdateSprite();
    void OnUpdate(float spf);

private:
    std::unordered_set<std::string> missingLogged;
};

class ImageAnimationLight : public Engine::Component {
    ENGINE_COMPONENT(ImageAnimationLight, "Client.Framework.Observerss.UI.ImageAnimationLight")

public:
    Engine::Ref<Engine::Image> targetImage;                  // the object's own when unset
    std::vector<std::shared_ptr<Engine::Sprite>> spriteList;
    float interval = 0;                                      // seconds per sprite
    bool loop = true;
    bool autoAnimation = true;
    float time = 0;
    bool playing = false;
    int currentFrame = 0;

    void Play() { playing = true; }
    void Stop() { playing = false; }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Client::Framework::Observerss::UI
