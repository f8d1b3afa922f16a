/*
 * Fills an item button and recolours it by state. Set keeps the id for the press and the tint in
 * baseColor, from which SetState derives the picture's colour, so Set comes first. Set also puts
 * the picture back to its full tint, so a dark look needs SetState again afterwards.
 */
#include "Client/Game/Containers/UI/CubicItemButton.h"

#include "Client/Framework/Core/Utility.h"

namespace Client::Game::Containers::UI {

namespace {
// Maps 0-255 to an opaque grey: 128 gives about 0.5 in each colour channel.
constexpr Engine::Color Grey(int level) {
    const float v = static_cast<float>(level) / 255.0f;
    return {v, v, v, 1};
}
}  // namespace

void CubicItemButton::Set(int itemId, std::shared_ptr<Engine::Sprite> itemSprite, const std::string& name, int cost,
                          const std::string& color) {
    id = itemId;
    baseColor = Framework::Core::Utility::ColorTranslator_FromHtml(color);
    if (itemImage) {
        // Without a sprite the image would be a plain quad: nothing is shown instead.
        itemImage->SetEnabled(itemSprite != nullptr);
        // The null test has to stay ahead of this line, because the move leaves itemSprite empty.
        itemImage->SetSprite(std::move(itemSprite));
        itemImage->SetColor(baseColor);
    }
    if (itemNameText) itemNameText->SetText(name);
    if (costText) costText->SetText(std::to_string(cost));
}

void CubicItemButton::SetState(State state) {
    _state = state;
    const bool dark = state == State::UnBuy;
    const Engine::Color ink = dark ? Grey(64) : Engine::Color::Black;
    if (onButton)
        if (auto* background = dynamic_cast<Engine::Image*>(onButton->TargetGraphic()))
            background->SetColor(dark ? Grey(128) : Grey(222));
    // Starts from baseColor and not from the picture's current colour, so repeated calls don't
    // darken it further.
    if (itemImage) itemImage->SetColor(dark ? baseColor * Grey(128) : baseColor);
    if (itemNameText) itemNameText->SetColor(ink);
    if (costImage) {
        costImage->SetColor(ink);
        if (state == State::Buied) costImage->GetGameObject()->SetActive(false);
    }
    if (costText) costText->SetColor(ink);
}

void CubicItemButton::FrameActive(bool on) {
    if (frame) frame->SetActive(on);
}

void CubicItemButton::OnButtonClicked() {
    if (onSelected) onSelected(id);
}

}  // namespace Client::Game::Containers::UI
