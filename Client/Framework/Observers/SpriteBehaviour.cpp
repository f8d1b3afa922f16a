/*
 * Gives 2D objects a sprite, colour, position and scale through their own renderer and transform.
 * SpriteBehaviour and ModelBehaviour share no base of their own, so both forward to the same
 * file-local helpers, and a change in a helper reaches both. The helpers skip a missing renderer,
 * transform or object, which makes the setters harmless on an incomplete object.
 */
#include "Client/Framework/Observers/SpriteBehaviour.h"

#include "Client/Framework/Core/ResourceManager.h"

namespace Client::Framework::Observerss {

namespace {

// Looks the renderer up only while the cache is empty. A failed lookup is not remembered, so a
// renderer added later is still found, at the price of a search on each call until then.
Engine::SpriteRenderer* Cached(Engine::Ref<Engine::SpriteRenderer>& cache, const Engine::Component& owner) {
    if (!cache) cache = owner.GetComponent<Engine::SpriteRenderer>();
    return cache.Get();
}

void Show(Engine::SpriteRenderer* r, std::shared_ptr<Engine::Sprite> sprite) {
    if (r) r->sprite = std::move(sprite);
}

// Stores the colour before testing the renderer, so GetColor reports the last colour set even when
// nothing could be tinted.
void Tint(Engine::SpriteRenderer* r, Engine::Color& stored, Engine::Color col) {
    stored = col;
    if (r) r->color = col;
}

void Place(Engine::Transform* t, Engine::Vector3 pos) {
    if (t) t->SetLocalPosition(pos);
}

// Without a transform the answer is zero, which a caller cannot tell from an object standing at
// the origin.
Engine::Vector3 PositionOf(Engine::Transform* t) { return t ? t->LocalPosition() : Engine::Vector3::Zero(); }

void DestroyObject(Engine::GameObject* go) {
    if (go) Engine::Destroy(go);
}

}  // namespace

// ---- SpriteBehaviour ----------------------------------------------------------------

Engine::SpriteRenderer* SpriteBehaviour::rendrer() { return Cached(_rendrer, *this); }

void SpriteBehaviour::CreateSprite(const std::string& sprite_sheet, const std::string& sprite_name) {
    std::shared_ptr<Engine::Sprite> sprite = Core::ResourceManager::Instance()->GetSprite(sprite_sheet, sprite_name);
    // Returning here keeps the sprite already shown; passing the null on would clear the renderer.
    if (!sprite) {
        Engine::Log::Warning("SpriteSheet[" + sprite_sheet + "]もしくはその中の[" + sprite_name + "]がありません");
        return;
    }
    UpdateSprite(std::move(sprite));
}

void SpriteBehaviour::UpdateSprite(std::shared_ptr<Engine::Sprite> sprite) { Show(rendrer(), std::move(sprite)); }
void SpriteBehaviour::SetColor(Engine::Color col) { Tint(rendrer(), color, col); }
Engine::Color SpriteBehaviour::GetColor() { return color; }
void SpriteBehaviour::SelfDestroy() { DestroyObject(cachedGameObject()); }
Engine::Vector3 SpriteBehaviour::GetPosition() { return PositionOf(cachedTransform()); }
void SpriteBehaviour::SetPosition(float x, float y, float z) { SetPosition(Engine::Vector3{x, y, z}); }
void SpriteBehaviour::SetPosition(Engine::Vector3 pos) { Place(cachedTransform(), pos); }
// Goes through the virtual two-value overload, so a class overriding that one also receives
// uniform scales.
void SpriteBehaviour::SetScale(float scale) { SetScale(scale, scale); }

void SpriteBehaviour::SetScale(float x, float y) {
    if (Engine::Transform* t = cachedTransform()) t->SetLocalScale({x, y, 1});
}

// ---- ModelBehaviour -----------------------------------------------------------------

Engine::SpriteRenderer* ModelBehaviour::rendrer() { return Cached(_rendrer, *this); }

void ModelBehaviour::CreateSprite(const std::string& sprite_sheet, const std::string& sprite_name) {
    // No null test here: a sprite that is not found reaches the renderer as null and replaces the
    // current one.
    UpdateSprite(Core::ResourceManager::Instance()->GetSprite(sprite_sheet, sprite_name));
}

void ModelBehaviour::UpdateSprite(std::shared_ptr<Engine::Sprite> sprite) { Show(rendrer(), std::move(sprite)); }
void ModelBehaviour::SetColor(Engine::Color col) { Tint(rendrer(), color, col); }
Engine::Color ModelBehaviour::GetColor() { return color; }
void ModelBehaviour::SelfDestroy() { DestroyObject(cachedGameObject()); }
Engine::Vector3 ModelBehaviour::GetPosition() { return PositionOf(cachedTransform()); }
void ModelBehaviour::SetPosition(float x, float y, float z) { SetPosition(Engine::Vector3{x, y, z}); }
void ModelBehaviour::SetPosition(Engine::Vector3 pos) { Place(cachedTransform(), pos); }

void ModelBehaviour::SetScale(float scale) {
    if (Engine::Transform* t = cachedTransform()) t->SetLocalScale({scale, scale, scale});
}

}  // namespace Client::Framework::Observerss
