#pragma once
// The 2D sprite bases: a sprite renderer on the object (cached), the last
// colour set, and setters for the sprite, colour, position and scale.
//
// SpriteBehaviour's operations are all virtual (in this order); its
// CreateSprite logs a missing sheet or sprite and changes nothing.
// ModelBehaviour keeps the colour, destroy and position operations virtual;
// its CreateSprite shows whatever the sheet answers (none included, without
// a log), and its SetScale scales all three axes.

#include <memory>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/render/renderer.h"

namespace Client::Framework::Observerss {

class SpriteBehaviour : public Core::SystemBehaviour {
    ENGINE_COMPONENT(SpriteBehaviour, "Client.Framework.Observerss.SpriteBehaviour")

public:
    Engine::Color color = Engine::Color::White;   // the last colour set

    // The sprite of the loaded sheet through the resource manager, shown by
    // UpdateSprite; without it "SpriteSheet[<sheet>]もしくはその中の[<name>]がありません".
    virtual void CreateSprite(const std::string& sprite_sheet, const std::string& sprite_name);
    virtual void UpdateSprite(std::shared_ptr<Engine::Sprite> sprite);
    virtual void SetColor(Engine::Color col);
    virtual Engine::Color GetColor();
    virtual void SelfDestroy();
    virtual Engine::Vector3 GetPosition();                 // local
    virtual void SetPosition(float x, float y, float z);   // through SetPosition(Vector3)
    virtual void SetPosition(Engine::Vector3 pos);
    virtual void SetScale(float scale);                    // through SetScale(scale, scale)
    virtual void SetScale(float x, float y);               // local scale (x, y, 1)

protected:
    Engine::SpriteRenderer* rendrer();   // null without one

private:
    Engine::Ref<Engine::SpriteRenderer> _rendrer;
};

class ModelBehaviour : public Core::SystemBehaviour {
    ENGINE_COMPONENT(ModelBehaviour, "Client.Framework.Observerss.ModelBehaviour")

public:
    Engine::Color color = Engine::Color::White;

    virtual void SetColor(Engine::Color col);
    virtual Engine::Color GetColor();
    virtual void SelfDestroy();
    virtual Engine::Vector3 GetPosition();
    virtual void SetPosition(float x, float y, float z);
    virtual void SetPosition(Engine::Vector3 pos);

    void CreateSprite(const std::string& sprite_sheet, const std::string& sprite_name);
    void UpdateSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetScale(float scale);   // local scale (scale, scale, scale)

protected:
    Engine::SpriteRenderer* rendrer();

private:
    Engine::Ref<Engine::SpriteRenderer> _rendrer;
};

}  // namespace Client::Framework::Observerss
