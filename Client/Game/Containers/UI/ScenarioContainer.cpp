/*
 * Applies each call straight to the parts of the scenario window; the running shake is the only
 * state kept besides the parts. SetText is what opens the window, and Hide, also reached through
 * the "Close" message, closes it. The picture and plate calls switch only their own objects, so
 * they don't open a closed window. SetBg settles on a sprite before it touches the image, and
 * Shake moves that same image.
 */
#include "Client/Game/Containers/UI/ScenarioContainer.h"

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Scripts/ScriptLint.h"
#include "Client/Framework/Scripts/ScriptText.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"

namespace Client::Game::Containers::UI {

namespace {
void Show(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void Show(Engine::Component* part, bool active) {
    if (part) Show(part->GetGameObject(), active);
}
}  // namespace

ScenarioContainer::ScenarioContainer() {
    RegisterMessage("Close", [this](const std::string&) { Hide(); });
}

void ScenarioContainer::SetText(const std::string& text) {
    Show(root.Get(), true);
    if (Engine::Text* t = comment.Get()) t->SetText(text);
    Show(loadingText.Get(), text.empty());
}

void ScenarioContainer::SetTextColor(Engine::Color color) {
    if (Engine::Text* t = comment.Get()) t->SetColor(color);
    if (Engine::Text* t = loadingText.Get()) t->SetColor(color);
}

void ScenarioContainer::SetBg(const std::string& bg) {
    Engine::Image* image = bgImage.Get();
    if (bg.empty()) {
        Show(image, false);
        return;
    }
    using Client::Framework::Scripts::Printable;
    const std::string sheet = std::string(BgFolder) + bg;
    std::shared_ptr<Engine::Sprite> sprite;
    // The name is checked before the lookup because it becomes part of the sheet path: "town" asks
    // for the sprite "town" in the sheet "Sprites/Scenarios/Bgs/town". Either failure leaves
    // sprite null, and that is what hides the picture below.
    if (!Client::Framework::Scripts::ScriptLint::IsSegment(bg)) {
        Engine::Log::Error("ScenarioContainer.SetBg: refused the background [" + Printable(bg) + "]");
    } else if (!(sprite = Client::Framework::Core::ResourceManager::Instance()->GetSprite(sheet, bg))) {
        Engine::Log::Error("ScenarioContainer.SetBg: the sheet [" + Printable(sheet) + "] is not loaded or holds no [" +
                           Printable(bg) + "]; the background is hidden");
    }
    if (!image) return;
    // Without a sprite the image would draw a plain white box.
    Show(image, sprite != nullptr);
    if (sprite) image->SetSprite(std::move(sprite));
}

void ScenarioContainer::SetBackColor(Engine::Color color) {
    Engine::Image* image = backImage.Get();
    if (!image) return;
    Show(image, true);
    image->SetColor(color);
}

// onComplete may be empty. Without a picture it runs before Shake returns, so the caller must be
// ready for it inside the call.
void ScenarioContainer::Shake(std::function<void()> onComplete) {
    Engine::Image* image = bgImage.Get();
    Engine::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
    if (!rect) {
        Engine::Log::Warning("ScenarioContainer.Shake: no background picture to shake");
        if (onComplete) onComplete();
        return;
    }
    // A second shake would start from a shaken position and end there.
    shake_.Kill(true);
    shake_ = Engine::Tweens::ShakeAnchorPos(rect, ShakeSeconds, ShakeStrength, ShakeVibrato, ShakeRandomness, false,
                                            true);
    if (onComplete) shake_.OnComplete(std::move(onComplete));
}

void ScenarioContainer::Hide() { Show(root.Get(), false); }

}  // namespace Client::Game::Containers::UI
