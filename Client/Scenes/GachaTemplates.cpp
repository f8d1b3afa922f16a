/*
 * Builds the widget trees of the gacha screens in code and registers each builder under a template
 * path. A builder creates its root below the given parent, adds the container component that runs
 * the screen, stores in that container the parts it will change later, and points button taps at
 * its methods. The tap listeners capture a Ref to the container and test it before calling. One
 * routine builds the item cell for both the single cell and the result grid.
 * RegisterGachaTemplates has to run before a template is looked up, and names from master data
 * pass through GachaTemplatePath first.
 */
#include "Client/Scenes/GachaTemplates.h"

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "Client/Game/Containers/Gacha/GachaWidgets.h"
#include "Client/Game/Containers/UI/ItemCellContainer.h"
#include "Client/Game/Model/Master/MasterText.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace Client::Scenes {

using Game::Containers::Gacha::GachaBannerContainer;
using Game::Containers::Gacha::GachaMovieContainer;
using Game::Containers::Gacha::GachaPageContainer;
using Game::Containers::Gacha::GachaResultContainer;
using Game::Containers::UI::ItemCellContainer;

namespace {

constexpr Engine::FontStyle kBold = Engine::FontStyle::Bold;
constexpr Engine::Color kDim{0.08f, 0.09f, 0.16f, 0.78f};
constexpr Engine::Vector2 kCellSize{120, 150};
constexpr float kCellGapX = 150;
constexpr float kCellGapY = 180;

std::shared_ptr<Engine::Sprite> GachaSprite(const std::string& name) {
    return Framework::Core::ResourceManager::Instance()->GetSprite(kGachaSheet, name);
}

// The sprite may be null: the item pictures start that way, and their container keeps the image so
// that it can set one later. Raycasts are off so that a tap on the picture reaches the button or
// cover behind it.
Engine::Image* Picture(Engine::RectTransform* rect, std::shared_ptr<Engine::Sprite> sprite) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// A plate button of the UI sheet with a localised label.
Engine::Button* PlateButton(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 anchor,
                            Engine::Vector2 size, Engine::Vector2 offset, const char* key, const char* sprite) {
    Engine::RectTransform* rect = Pinned(name, parent, anchor, size, offset);
    Engine::Image* plate = SlicedImage(rect->GetGameObject(), sprite);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    // The label is a stretched child, so it follows the plate's size, and it sits 3 units above
    // the plate's middle. Its text comes from the key through the observer, so callers pass no
    // wording here.
    Engine::RectTransform* text = Stretched("Text", rect);
    text->SetAnchoredPosition({0, 3});
    Label(text, 28, Engine::Color::White, Engine::TextAnchor::MiddleCenter, kBold);
    text->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(key);
    return button;
}

// The image goes on the root itself, so children draw over it and can take their own taps first.
// It is returned because the movie uses it as the target graphic of a button that fills the
// screen.
Engine::Image* Cover(Engine::RectTransform* root) {
    auto* cover = root->GetGameObject()->AddComponent<Engine::Image>();
    cover->SetColor(kDim);   // takes every tap under the screen
    return cover;
}

// Fills a root the caller has already placed, which lets the single template and the result grid
// share one layout. The three frame sprites are kept on the cell so that it can change frames
// without going back to the sheet.
ItemCellContainer* BuildCell(Engine::RectTransform* root) {
    auto* cell = root->GetGameObject()->AddComponent<ItemCellContainer>();
    cell->normalFrame = GachaSprite("frame_normal");
    cell->silverFrame = GachaSprite("frame_silver");
    cell->goldFrame = GachaSprite("frame_gold");
    Engine::RectTransform* frame = Pinned("Frame", root, {0.5f, 1}, {120, 120});
    cell->frameImage = frame->GetGameObject()->AddComponent<Engine::Image>();
    cell->frameImage->SetType(Engine::Image::Type::Sliced);
    cell->frameImage->SetSprite(cell->normalFrame);
    auto* button = frame->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(cell->frameImage.Get());
    button->onClick.AddListener(cell, [cell = Engine::Ref<ItemCellContainer>(cell)] {
        if (cell) cell->OnClick();
    });
    cell->itemImage = Picture(Pinned("Item", frame, {0.5f, 0.5f}, {92, 92}, {0, 6}), nullptr);
    // StarRoot is a 1 x 1 point 24 above the frame's bottom edge. The stars are its children, so
    // moving this one transform shifts the whole row without touching the spacing.
    Engine::RectTransform* stars = Pinned("StarRoot", frame, {0.5f, 0}, {1, 1}, {0, 24});
    cell->starRoot = stars;
    // Five stars 20 apart, placed from the middle outwards (0, +20, -20, +40,
    // -40), so the first r of them, with the row moved by SetRarity (0 for an
    // odd r, -10 for an even one), sit centred.
    constexpr float kStarX[] = {0, 20, -20, 40, -40};
    for (int k = 0; k < 5; ++k) {
        Engine::RectTransform* star = Pinned("Star" + std::to_string(k), stars, {0.5f, 0.5f}, {22, 22}, {kStarX[k], 0});
        Picture(star, GachaSprite("gacha_star"));
        // The list must keep the placement order, because showing r stars means taking the first r
        // entries. With four, the stars sit at 0, 20, -20 and 40, a span from -20 to 40 whose
        // middle is 10; moving the row by -10 centres it.
        cell->starList.emplace_back(star->GetGameObject());
    }
    // The offset pushes the badge 10 to the right of and 8 above the frame's top right corner, so
    // it overlaps the edge and leaves the picture mostly clear. Its plate ignores raycasts to keep
    // that corner of the frame tappable.
    Engine::RectTransform* badge = Pinned("New", frame, {1, 1}, {64, 28}, {10, 8});
    auto* plate = badge->GetGameObject()->AddComponent<Engine::Image>();
    plate->SetType(Engine::Image::Type::Sliced);
    plate->SetSprite(GachaSprite("new_badge"));
    plate->SetRaycastTarget(false);
    Label(Stretched("Text", badge), 18, Engine::Color::White, Engine::TextAnchor::MiddleCenter, kBold)->SetText("NEW");
    // Hidden from the start, so a cell shows no badge until its newObject is switched on.
    badge->GetGameObject()->SetActive(false);
    cell->newObject = badge->GetGameObject();
    // This line goes in levelText although the object is called "Name". The frame uses the top 120
    // of the cell's 150 units, and the text's 28 fit in the 30 left. Its width of 150 equals the
    // column step, so the lines of neighbouring cells meet without overlapping.
    cell->levelText =
        Label(Pinned("Name", root, {0.5f, 0}, {150, 28}), 20, Engine::Color::White, Engine::TextAnchor::MiddleCenter, kBold);
    return cell;
}

Engine::GameObject* MakeItemCell(Engine::Transform* parent) {
    return BuildCell(Pinned("ItemCell", parent, {0.5f, 0.5f}, kCellSize))->GetGameObject();
}

Engine::GameObject* MakeResult(Engine::Transform* parent) {
    Engine::RectTransform* root = Stretched("GachaResult", parent);
    Cover(root);
    auto* result = root->GetGameObject()->AddComponent<GachaResultContainer>();
    for (int k = 0; k < GachaResultContainer::kCellCount; ++k) {
        const int row = k / 3;
        // The first three rows hold three cells and the fourth holds two, which is right for 11
        // cells. Another cell count needs another rule here, or the last row will be off centre.
        const int inRow = row < 3 ? 3 : 2;
        // The column is measured from the middle of its row. Cell 4 has column 1 of 3, giving x =
        // 0 and y = 90. Cells 9 and 10 are columns 0 and 1 of a row of two, giving x = -75 and 75
        // at y = -270.
        const float x = (static_cast<float>(k % 3) - (static_cast<float>(inRow) - 1) / 2) * kCellGapX;
        const float y = 270 - static_cast<float>(row) * kCellGapY;
        Engine::RectTransform* rect = Pinned("Cell" + std::to_string(k), root, {0.5f, 0.5f}, kCellSize, {x, y});
        ItemCellContainer* cell = BuildCell(rect);
        // Cells start hidden, so a result with fewer prizes than cells has no empty frames to
        // clear away. They join itemList in grid order, left to right and top to bottom.
        rect->GetGameObject()->SetActive(false);
        result->itemList.emplace_back(cell);
    }
    Engine::Button* back = PlateButton("BackButton", root, {0.5f, 0}, {220, 84}, {-125, 70}, "GACHA_BACK", "button_blue");
    back->onClick.AddListener(result, [r = Engine::Ref<GachaResultContainer>(result)] {
        if (r) r->OnClickCancel();
    });
    // Retry is a child of the back button, so switching backButton on or off shows or hides the
    // pair together; under the root it would need a handle of its own. Its offset of 250 from a
    // parent at -125 puts it at 125, which leaves a gap of 30 between the two 220-wide plates
    // around the screen's middle.
    Engine::Button* retry = PlateButton("RetryButton", back->GetGameObject()->GetTransformAs<Engine::RectTransform>(), {0.5f, 0.5f},
                                        {220, 84}, {250, 0}, "GACHA_RETRY", "button_green");
    retry->onClick.AddListener(result, [r = Engine::Ref<GachaResultContainer>(result)] {
        if (r) r->OnClickRetry();
    });
    back->GetGameObject()->SetActive(false);
    result->backButton = back->GetGameObject();
    return root->GetGameObject();
}

Engine::GameObject* MakeMovie(Engine::Transform* parent) {
    Engine::RectTransform* root = Stretched("GachaMovie", parent);
    Engine::Image* cover = Cover(root);
    auto* movie = root->GetGameObject()->AddComponent<GachaMovieContainer>();
    // One handler serves both the full-screen cover and the skip button. Each AddListener call
    // gets its own copy, so nothing refers to this local after the builder returns.
    auto skip = [m = Engine::Ref<GachaMovieContainer>(movie)] {
        if (m) m->OnClickSkip();
    };
    auto* coverButton = root->GetGameObject()->AddComponent<Engine::Button>();
    coverButton->SetTargetGraphic(cover);
    coverButton->onClick.AddListener(movie, skip);
    // The burst lies over the middle of the cover but takes no raycasts, so a tap on it still
    // skips.
    Picture(Pinned("Burst", root, {0.5f, 0.5f}, {512, 512}, {0, 60}), GachaSprite("movie_burst"));
    PlateButton("SkipButton", root, {0.5f, 0}, {220, 84}, {0, 80}, "GACHA_SKIP", "button_blue")
        ->onClick.AddListener(movie, skip);
    return root->GetGameObject();
}

// The height of 150 matches the page's item frame, which puts the arrows level with the picture.
// At x = 220 an arrow starts 178 from the middle, clear of the frame's edge at 120. The glyph is
// set directly, with no localisation key.
Engine::Button* Arrow(const char* name, Engine::RectTransform* parent, float x, const char* glyph) {
    Engine::RectTransform* rect = Pinned(name, parent, {0.5f, 0.5f}, {84, 84}, {x, 150});
    Engine::Image* plate = SlicedImage(rect->GetGameObject(), "button_blue");
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    Label(Stretched("Text", rect), 36, Engine::Color::White, Engine::TextAnchor::MiddleCenter, kBold)->SetText(glyph);
    return button;
}

// The coin and gem pages share this layout and differ only in tint, text keys and currency mark.
// The tint goes to the panel alone, so the dim cover behind it looks the same on both.
Engine::GameObject* BuildPage(Engine::Transform* parent, Engine::Color tint, const char* nameKey, const char* commentKey,
                              const char* currency) {
    Engine::RectTransform* root = Stretched("GachaPage", parent);
    Cover(root);
    auto* page = root->GetGameObject()->AddComponent<GachaPageContainer>();
    Engine::RectTransform* panel = Pinned("Panel", root, {0.5f, 0.5f}, {580, 900});
    SlicedImage(panel->GetGameObject(), "dialog_panel")->SetColor(tint);
    auto* title = Label(Pinned("Title", panel, {0.5f, 1}, {520, 60}, {0, -36}), 40, kInk, Engine::TextAnchor::MiddleCenter, kBold);
    title->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(nameKey);
    auto* comment = Label(Pinned("Comment", panel, {0.5f, 1}, {520, 40}, {0, -100}), 24, kInk);
    comment->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(commentKey);
    Engine::RectTransform* frame = Pinned("ItemFrame", panel, {0.5f, 0.5f}, {240, 240}, {0, 150});
    auto* frameImage = frame->GetGameObject()->AddComponent<Engine::Image>();
    frameImage->SetType(Engine::Image::Type::Sliced);
    frameImage->SetSprite(GachaSprite("frame_gold"));
    frameImage->SetRaycastTarget(false);
    page->itemImage = Picture(Pinned("Item", frame, {0.5f, 0.5f}, {190, 190}), nullptr);
    page->itemNameText = Label(Pinned("ItemName", panel, {0.5f, 0.5f}, {420, 44}, {0, -10}), 30, kInk,
                               Engine::TextAnchor::MiddleCenter, kBold);
    page->abilityText = Label(Pinned("Ability", panel, {0.5f, 0.5f}, {420, 36}, {0, -50}), 22, kInk);
    Engine::Ref<GachaPageContainer> ref(page);
    Arrow("ArrowL", panel, -220, "◀")->onClick.AddListener(page, [ref] {
        if (ref) ref->OnClickArrowL();
    });
    Arrow("ArrowR", panel, 220, "▶")->onClick.AddListener(page, [ref] {
        if (ref) ref->OnClickArrowR();
    });
    // Makes a draw button with its price and returns the price label, since the page changes that
    // text later. The inner listener copies ref and call because it runs long after this function
    // has returned; the outer reference captures are used only while building.
    auto drawButton = [&](const char* name, float x, const char* key, auto call) {
        Engine::Button* button = PlateButton(name, panel, {0.5f, 0}, {240, 100}, {x, 190}, key, "button_green");
        button->onClick.AddListener(page, [ref, call] {
            if (ref) call(ref.Get());
        });
        // The price hangs below the plate as its child, so it moves and hides with the button. It
        // fills the strip between the draw buttons, 190 above the panel's bottom, and the cancel
        // button, whose top is at 130.
        auto* price = Label(Pinned("Price", button->GetGameObject()->GetTransformAs<Engine::RectTransform>(), {0.5f, 0}, {240, 34}, {0, -40}),
                            26, kInk, Engine::TextAnchor::MiddleCenter, kBold);
        // The currency mark is a label of its own at the left of the price, so the page can
        // replace the number without rewriting the mark.
        Label(Pinned("Currency", price->GetRectTransform(), {0, 0.5f}, {34, 34}, {-4, 0}), 20, kInk)->SetText(currency);
        return price;
    };
    page->oneCostText = drawButton("OneButton", -130, "GACHA_ONE", [](GachaPageContainer* p) { p->OnClickExecute1(); });
    page->tenCostText = drawButton("TenButton", 130, "GACHA_ELEVEN", [](GachaPageContainer* p) { p->OnClickExecute10(); });
    // drawButton hands back only the label, so the buttons are found again by name among the
    // panel's children. These strings must match the names passed above, because the result of
    // Find is used directly.
    page->oneButton = panel->GetTransform()->Find("OneButton")->GetGameObject()->GetComponent<Engine::Button>();
    page->tenButton = panel->GetTransform()->Find("TenButton")->GetGameObject()->GetComponent<Engine::Button>();
    PlateButton("CancelButton", panel, {0.5f, 0}, {220, 80}, {0, 50}, "GACHA_BACK", "button_blue")
        ->onClick.AddListener(page, [ref] {
            if (ref) ref->OnClickCancel();
        });
    return root->GetGameObject();
}

// The whole plate is the button, so a tap anywhere on the banner counts. The texts start at x =
// 140, just past the capsule, which covers 20 to 130.
Engine::GameObject* BuildBanner(Engine::Transform* parent, Engine::Color tint, const char* nameKey, const char* commentKey) {
    Engine::RectTransform* root = Pinned("GachaBanner", parent, {0.5f, 0.5f}, {520, 140});
    Engine::Image* plate = SlicedImage(root->GetGameObject(), "banner");
    plate->SetColor(tint);
    auto* banner = root->GetGameObject()->AddComponent<GachaBannerContainer>();
    auto* button = root->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    button->onClick.AddListener(banner, [b = Engine::Ref<GachaBannerContainer>(banner)] {
        if (b) b->OnClicked();
    });
    Picture(Pinned("Capsule", root, {0, 0.5f}, {110, 110}, {20, 0}), GachaSprite("movie_burst"));
    auto* name = Label(Pinned("Name", root, {0, 1}, {360, 50}, {140, -22}), 34, kInk, Engine::TextAnchor::MiddleLeft, kBold);
    name->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(nameKey);
    auto* comment = Label(Pinned("Comment", root, {0, 0}, {360, 40}, {140, 24}), 22, kInk, Engine::TextAnchor::MiddleLeft);
    comment->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(commentKey);
    return root->GetGameObject();
}

// The page and the banner of one currency take the same tint, so a player sees the banner's colour
// again on the page it belongs to.
constexpr Engine::Color kCoinTint{1, 0.93f, 0.7f, 1};
constexpr Engine::Color kGemTint{0.78f, 0.88f, 1, 1};

}  // namespace

// The name is checked before it is joined to the prefix, so one that fails never becomes part of a
// path, and the warning leaves its text out. "PageCoin" with the page prefix gives
// "Prefabs/Gacha/Page/PageCoin". A result does not mean that a template is registered under that
// path.
std::optional<std::string> GachaTemplatePath(const char* prefix, const std::string& name) {
    if (!Game::Model::Master::IsPlainName(name)) {
        Engine::Log::Warning("GachaTemplates: a template name that is not a plain name; refused");
        return std::nullopt;
    }
    return std::string(prefix) + name;
}

void RegisterGachaTemplates() {
    Engine::Templates::Register(kItemCellTemplate, MakeItemCell);
    Engine::Templates::Register(kGachaResultTemplate, MakeResult);
    Engine::Templates::Register(kGachaMovieTemplate, MakeMovie);
    // The prefix is a plain character pointer, so it becomes a std::string before the name can be
    // appended. The suffixes are the names master data has to use. A new gacha needs both a page
    // and a banner entry, with the same name and comment keys in each.
    Engine::Templates::Register(std::string(kGachaPagePrefix) + "PageCoin", [](Engine::Transform* parent) {
        return BuildPage(parent, kCoinTint, "GACHA_COIN_NAME", "GACHA_COIN_COMMENT", "C");
    });
    Engine::Templates::Register(std::string(kGachaPagePrefix) + "PageGem", [](Engine::Transform* parent) {
        return BuildPage(parent, kGemTint, "GACHA_GEM_NAME", "GACHA_GEM_COMMENT", "G");
    });
    Engine::Templates::Register(std::string(kGachaBannerPrefix) + "BannerCoin", [](Engine::Transform* parent) {
        return BuildBanner(parent, kCoinTint, "GACHA_COIN_NAME", "GACHA_COIN_COMMENT");
    });
    Engine::Templates::Register(std::string(kGachaBannerPrefix) + "BannerGem", [](Engine::Transform* parent) {
        return BuildBanner(parent, kGemTint, "GACHA_GEM_NAME", "GACHA_GEM_COMMENT");
    });
}

}  // namespace Client::Scenes
