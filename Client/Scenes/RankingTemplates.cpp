/*
 * Builds the two kinds of ranking row and the rank-up notice, and loads the sheets they draw from.
 * The builders leave the star images without a sprite and store them, with the labels and rings,
 * in the widget's fields, so a copy shows no rank until those are filled. Both rows share the
 * helpers for the plate and the ringed badge. RankingSprite asks the resource manager for a
 * picture while a piece is being built, which is why the sheets have to be loaded first.
 */
#include "Client/Scenes/RankingTemplates.h"

#include "Client/Game/Containers/PlayerListBar.h"
#include "Client/Game/Containers/RankUpDialog.h"
#include "Client/Game/Containers/RankingBar.h"
#include "Client/Game/Controllers/RankManager.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiText.h"

namespace Client::Scenes {

using Game::Containers::PlayerListBar;
using Game::Containers::RankingBar;
using Game::Containers::RankUpDialog;

namespace {

constexpr Engine::Color kFrameGold{1, 0.84f, 0.2f, 1};

std::shared_ptr<Engine::Sprite> RankingSprite(const std::string& name) {
    return Framework::Core::ResourceManager::Instance()->GetSprite(kRankingSheet, name);
}

// The sprite may be null: the badges pass null for the star, whose picture depends on the rank and
// is set later through the widget's field. Hit tests are off, so these pictures do not take taps
// meant for what lies under them.
Engine::Image* PlainImage(Engine::RectTransform* rect, std::shared_ptr<Engine::Sprite> sprite) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    return image;
}

// The badge and its ring, centred at x from the bar's left edge.
std::pair<Engine::Image*, Engine::Image*> Badge(Engine::RectTransform* bar, float x, float badge, float ring) {
    // The rects are placed by their left edge, so half the size is subtracted. In a ranking bar, x
    // = 62 with a ring of 110 and a badge of 84 gives left edges of 7 and 20, both centred on 62.
    // The ring is added first so that the star draws over it.
    Engine::Image* ringImage = PlainImage(Pinned("Ring", bar, {0, 0.5f}, {ring, ring}, {x - ring / 2, 0}),
                                          RankingSprite("rank_ring"));
    Engine::Image* star = PlainImage(Pinned("Star", bar, {0, 0.5f}, {badge, badge}, {x - badge / 2, 0}), nullptr);
    // Star first, then ring. Both callers unpack the pair in this order, and since the two types
    // are the same, a swap would still compile.
    return {star, ringImage};
}

// Sliced drawing keeps the plate's borders in shape on bars of different heights, 100 for
// RankingBar and 80 for PlayerListBar.
Engine::Image* BarPlate(Engine::RectTransform* rect) {
    auto* plate = rect->GetGameObject()->AddComponent<Engine::Image>();
    plate->SetSprite(RankingSprite("bar_plate"));
    plate->SetType(Engine::Image::Type::Sliced);
    plate->SetRaycastTarget(false);
    return plate;
}

Engine::GameObject* MakeRankingBar(Engine::Transform* parent) {
    Engine::RectTransform* rect = NewRect("RankingBar", parent);
    rect->SetSizeDelta({600, 100});
    auto* bar = rect->GetGameObject()->AddComponent<RankingBar>();
    bar->barBase = BarPlate(rect);
    const auto [star, ring] = Badge(rect, 62, 84, 110);
    bar->starRankImage = star;
    bar->starLink = ring;
    bar->rankingText = PlainLabel(Pinned("RankingText", rect, {0, 0.5f}, {96, 60}, {122, 0}), 30, Engine::Color::White,
                                  Engine::TextAnchor::MiddleLeft, Engine::FontStyle::Bold);
    bar->nameText = PlainLabel(Pinned("NameText", rect, {0, 0.5f}, {230, 60}, {222, 0}), 30, Engine::Color::White,
                               Engine::TextAnchor::MiddleLeft);
    bar->coinText = PlainLabel(Pinned("CoinText", rect, {1, 0.5f}, {130, 60}, {-24, 0}), 30, Engine::Color::White,
                               Engine::TextAnchor::MiddleRight, Engine::FontStyle::Bold);
    // Added after the badge and the texts so that it draws over them. The bar keeps the object,
    // not the image, because the frame is shown and hidden by switching it on and off.
    Engine::RectTransform* frame = Stretched("UserFrame", rect);
    Engine::Image* frameImage = PlainImage(frame, RankingSprite("user_frame"));
    frameImage->SetType(Engine::Image::Type::Sliced);
    frameImage->SetColor(kFrameGold);
    bar->userFrame = frame->GetGameObject();
    frame->GetGameObject()->SetActive(false);
    return rect->GetGameObject();
}

Engine::GameObject* MakePlayerListBar(Engine::Transform* parent) {
    Engine::RectTransform* rect = NewRect("PlayerListBar", parent);
    rect->SetSizeDelta({600, 80});
    auto* bar = rect->GetGameObject()->AddComponent<PlayerListBar>();
    bar->barBase = BarPlate(rect);
    // The ring spans 12 to 92 and the star 22 to 82, which leaves 20 before the name at 112.
    const auto [star, ring] = Badge(rect, 52, 60, 80);
    bar->rankingImage = star;
    bar->rankingLing = ring;
    bar->nameText = PlainLabel(Pinned("NameText", rect, {0, 0.5f}, {440, 56}, {112, 0}), 30, Engine::Color::White,
                               Engine::TextAnchor::MiddleLeft);
    return rect->GetGameObject();
}

Engine::GameObject* MakeRankUpDialog(Engine::Transform* parent) {
    Engine::RectTransform* root = Stretched("RankUpDialog", parent);
    Engine::GameObject* go = root->GetGameObject();
    go->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.55f});   // takes every tap under it
    auto* dialog = go->AddComponent<RankUpDialog>();
    Engine::RectTransform* panel = Pinned("Panel", root, {0.5f, 0.5f}, {560, 560});
    SlicedImage(panel->GetGameObject(), "dialog_panel");
    Label(Pinned("Title", panel, {0.5f, 1}, {480, 60}, {0, -30}), 40, kInk, Engine::TextAnchor::MiddleCenter,
          Engine::FontStyle::Bold)
        ->SetText("ランクアップ！");

    // Has the same centre as the RankAfter badge and is added before it, so it shows as a halo
    // behind: 300 across against a ring of 160 * 1.3 = 208.
    Engine::RectTransform* gold = Pinned("GoldCircle", panel, {0.5f, 0.5f}, {300, 300}, {80, 10});
    PlainImage(gold, RankingSprite("gold_circle"));
    dialog->goldCircle = gold;
    // These rects are placed by their centre, so star and ring take the same position and no half
    // sizes are subtracted as in Badge. The ring is 1.3 times the star: 130 around 100, 208 around
    // 160.
    auto badge = [&](const char* name, Engine::Vector2 at, float size) {
        Engine::Image* ring = PlainImage(Pinned(std::string(name) + "Ling", panel, {0.5f, 0.5f},
                                                {size * 1.3f, size * 1.3f}, at),
                                         RankingSprite("rank_ring"));
        Engine::Image* star = PlainImage(Pinned(name, panel, {0.5f, 0.5f}, {size, size}, at), nullptr);
        return std::pair{star, ring};
    };
    const auto [before, beforeRing] = badge("RankBefore", {-150, 10}, 100);
    const auto [after, afterRing] = badge("RankAfter", {80, 10}, 160);
    dialog->rankImageBefore = before;
    dialog->rankImageBeforeLing = beforeRing;
    dialog->rankImageAfter = after;
    dialog->rankImageAfterLing = afterRing;
    // The arrow's centre lies between the two rings: the left one ends at -150 + 65 = -85 and the
    // right one starts at 80 - 104 = -24. It is added after the gold circle, which reaches left to
    // -70 and would otherwise cover part of it.
    Label(Pinned("Arrow", panel, {0.5f, 0.5f}, {80, 80}, {-62, 10}), 44, kInk, Engine::TextAnchor::MiddleCenter,
          Engine::FontStyle::Bold)
        ->SetText("▶");

    Engine::RectTransform* close = Pinned("CloseButton", panel, {0.5f, 0}, {240, 80}, {0, 28});
    LabelledButton(close, "button_green", "OK", 32, "UI_DIALOG_OK")
        ->onClick.AddListener(dialog, [dialog] { dialog->OnClickClose(); });
    go->SetActive(false);
    return go;
}

}  // namespace

void LoadRankingSheets() {
    std::vector<std::string> sheets{kUiSpriteSheet, kRankingSheet};
    // StarCount itself is included, and so is 0, the rank without stars: StarCount + 1 rank sheets
    // follow the two shared ones.
    for (int stars = 0; stars <= Game::Controllers::RankManager::StarCount; ++stars)
        sheets.push_back("City/Sprites/rank" + std::to_string(stars));
    // One request each: the first sheet of a request loads inside the call,
    // so copies made right after have their pictures.
    for (const auto& sheet : sheets) Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({sheet});
}

void RegisterRankingTemplates() {
    Engine::Templates::Register(kRankingBarTemplate, MakeRankingBar);
    Engine::Templates::Register(kPlayerListBarTemplate, MakePlayerListBar);
    Engine::Templates::Register(kRankUpDialogTemplate, MakeRankUpDialog);
}

}  // namespace Client::Scenes
