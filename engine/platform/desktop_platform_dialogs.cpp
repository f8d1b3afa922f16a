// The desktop platform dialogs: in-game modals above everything.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/internal/overlay_ui.h"
#include "engine/platform/platform_dialogs.h"
#include "engine/resources/resources.h"

namespace Engine {
namespace {

using namespace Detail::Overlay;

constexpr int kSortingOrder = 30200;   // above the placeholder ads and the store's confirmation

// The panel, in overlay units (the view is 320 wide).
constexpr float kPanelWidth = 272;
constexpr float kTextWidth = 232;
constexpr float kTopPad = 24;
constexpr float kTitleGap = 10;
constexpr float kButtonGap = 20;
constexpr float kBottomPad = 20;
constexpr float kMaxMessageHeight = 300;
constexpr Vector2 kButtonSize{104, 36};
constexpr float kButtonSpread = 58;     // a select dialog's buttons, left and right of the middle
constexpr int kTitleSize = 16;
constexpr int kMessageSize = 13;
constexpr int kButtonTextSize = 14;
// The UI sheet is drawn for a 640-wide view: two sprite pixels to a unit.
constexpr float kPixelsPerUnit = 200;

constexpr Color kCover{0.04f, 0.05f, 0.07f, 0.6f};
constexpr Color kPanel{0.98f, 0.98f, 0.99f, 1};
constexpr Color kInk{0.16f, 0.18f, 0.26f, 1};
constexpr Color kDecide{0.27f, 0.66f, 0.36f, 1};
constexpr Color kCancel{0.29f, 0.56f, 0.86f, 1};
constexpr Color kButtonInk{1, 1, 1, 1};

struct Sprites {
    std::shared_ptr<Sprite> panel, decide, cancel;
};

// A copy of the sheet's sprite at two pixels to a unit; null when missing.
std::shared_ptr<Sprite> OverlaySprite(const std::vector<std::shared_ptr<Sprite>>& sheet, const std::string& name) {
    if (name.empty()) return nullptr;
    for (const auto& sprite : sheet) {
        if (!sprite || sprite->name != name) continue;
        auto copy = std::make_shared<Sprite>(*sprite);
        copy->pixelsPerUnit = kPixelsPerUnit;
        return copy;
    }
    Log::Warning("Platform dialogs: the sheet has no sprite " + name);
    return nullptr;
}

class PlatformDialogsState : public std::enable_shared_from_this<PlatformDialogsState> {
public:
    using AnswerPost = std::function<void(const PlatformDialog&, bool submitted)>;

    PlatformDialogsState(DesktopDialogLook look, AnswerPost post) : look_(std::move(look)), post_(std::move(post)) {}

    ~PlatformDialogsState() {
        if (filter_) InputFeed::RemoveFilter(filter_);
        if (GameObject* go = root_.Get(); go && World::Exists()) Engine::Destroy(go);
    }

    void Start() {
        filter_ = InputFeed::AddFilter([weak = weak_from_this()](InputSnapshot& input) {
            if (auto self = weak.lock()) self->Filter(input);
        });
    }

    void Open(const PlatformDialog& dialog) {
        EnsureRoot();
        open_.push_back({dialog, {}});
        Build(open_.back());
    }

    void Close(int id) {
        auto it = Find(id);
        if (it == open_.end()) return;
        if (GameObject* view = it->view.Get(); view && World::Exists()) Engine::Destroy(view);
        open_.erase(it);
    }

private:
    struct Entry {
        PlatformDialog dialog;
        Ref<GameObject> view;
    };

    std::vector<Entry>::iterator Find(int id) {
        return std::find_if(open_.begin(), open_.end(), [id](const Entry& e) { return e.dialog.id == id; });
    }

    // Takes the dialog down first: the answer may open the next one.
    void Answer(int id, bool submitted) {
        auto it = Find(id);
        if (it == open_.end()) return;
        const PlatformDialog dialog = it->dialog;
        Close(id);
        post_(dialog, submitted);
    }

    // Runs at every frame's input step: while a dialog is open the keys and
    // the typed text are the modal's; Escape answers the top dialog.
    void Filter(InputSnapshot& input) {
        if (open_.empty()) return;
        EnsureRoot();
        const bool escape = input.keysDown.count(KeyCode::Escape) > 0;
        input.keysDown.clear();
        input.keysHeld.clear();
        input.keysUp.clear();
        input.keysRepeated.clear();
        input.text.clear();
        input.composition.clear();
        if (escape) Answer(open_.back().dialog.id, false);
    }

    // After a world reset the root, and every view with it, is gone: the
    // open dialogs are drawn again on a new one.
    void EnsureRoot() {
        if (root_) return;
        GameObject* go = NewRoot("DesktopDialogs", kSortingOrder);
        go->AddComponent<ViewScaleKeeper>();
        root_ = go;
        for (auto& entry : open_)
            if (!entry.view) Build(entry);
    }

    const Sprites& LookSprites() {
        if (!spritesLoaded_) {
            spritesLoaded_ = true;
            if (!look_.spriteSheet.empty()) {
                if (const auto sheet = Resources::LoadSprites(look_.spriteSheet)) {
                    sprites_.panel = OverlaySprite(*sheet, look_.panelSprite);
                    sprites_.decide = OverlaySprite(*sheet, look_.decideSprite);
                    sprites_.cancel = OverlaySprite(*sheet, look_.cancelSprite);
                } else {
                    Log::Warning("Platform dialogs: no sprite sheet " + look_.spriteSheet);
                }
            }
        }
        return sprites_;
    }

    static Image* Plate(RectTransform* rect, const std::shared_ptr<Sprite>& sprite, Color fallback, bool catchesTaps) {
        Image* image = Fill(rect, sprite ? Color::White : fallback, catchesTaps);
        if (sprite) {
            image->SetSprite(sprite);
            image->SetType(Image::Type::Sliced);
        }
        return image;
    }

    // A text of the panel that wraps at the text width and is as tall as
    // its lines (at most maxHeight; lines past that are dropped).
    static float WrappedText(Text* text, float maxHeight) {
        text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        text->SetVerticalOverflow(VerticalWrapMode::Truncate);
        auto* rect = text->GetGameObject()->GetTransformAs<RectTransform>();
        const float height = std::clamp(text->PreferredHeight(), 1.0f, maxHeight);
        rect->SetSizeDelta({kTextWidth, height});
        return height;
    }

    void Build(Entry& entry) {
        const PlatformDialog& d = entry.dialog;
        const Sprites& sprites = LookSprites();
        RectTransform* cover = Stretched(("Dialog" + std::to_string(d.id)).c_str(), root_.Get()->GetTransform());
        cover->SetAsLastSibling();
        Fill(cover, kCover, true);   // the game below takes no tap while a dialog is up
        entry.view = cover->GetGameObject();

        RectTransform* panel = Placed("Panel", cover, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPanelWidth, 100});
        Plate(panel, sprites.panel, kPanel, true);

        // The texts from the top down, then the buttons; the panel fits them.
        float y = kTopPad;
        if (!d.title.empty()) {
            RectTransform* rect = Placed("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -y}, {kTextWidth, 20});
            Text* title = Label(rect, d.title, kTitleSize, kInk);
            title->SetFontStyle(FontStyle::Bold);
            y += WrappedText(title, kMaxMessageHeight / 2) + kTitleGap;
        }
        RectTransform* messageRect = Placed("Message", panel, {0.5f, 1}, {0.5f, 1}, {0, -y}, {kTextWidth, 20});
        y += WrappedText(Label(messageRect, d.message, kMessageSize, kInk), kMaxMessageHeight);
        y += kButtonGap + kButtonSize.y + kBottomPad;
        panel->SetSizeDelta({kPanelWidth, y});

        if (d.kind == PlatformDialogKind::Select) {
            MakeButton("Decide", panel, -kButtonSpread, d.labels.decide, sprites.decide, kDecide, d.id, true);
            MakeButton("Cancel", panel, kButtonSpread, d.labels.cancel, sprites.cancel, kCancel, d.id, false);
        } else {
            MakeButton("Close", panel, 0, d.labels.close, sprites.decide, kDecide, d.id, true);
        }
    }

    void MakeButton(const char* name, RectTransform* panel, float x, const std::string& text,
                    const std::shared_ptr<Sprite>& sprite, Color fallback, int id, bool submitted) {
        RectTransform* rect = Placed(name, panel, {0.5f, 0}, {0.5f, 0}, {x, kBottomPad}, kButtonSize);
        auto* button = rect->GetGameObject()->AddComponent<Button>();
        button->SetTargetGraphic(Plate(rect, sprite, fallback, true));
        button->onClick.AddListener([weak = weak_from_this(), id, submitted] {
            if (auto self = weak.lock()) self->Answer(id, submitted);
        });
        RectTransform* labelRect = Stretched("Label", rect);
        labelRect->SetAnchoredPosition({0, 1.5f});   // over the button's face, above its lip
        Label(labelRect, text, kButtonTextSize, kButtonInk)->SetFontStyle(FontStyle::Bold);
    }

    DesktopDialogLook look_;
    AnswerPost post_;
    Sprites sprites_;
    bool spritesLoaded_ = false;
    std::vector<Entry> open_;   // oldest first: the last is on top
    Ref<GameObject> root_;
    int filter_ = 0;
};

class DesktopPlatformDialogs final : public PlatformDialogService {
public:
    explicit DesktopPlatformDialogs(DesktopDialogLook look)
        : state_(std::make_shared<PlatformDialogsState>(std::move(look), &PlatformDialogService::PostAnswer)) {
        state_->Start();
    }

protected:
    void Open(const PlatformDialog& dialog) override { state_->Open(dialog); }
    void Close(int id) override { state_->Close(id); }

private:
    std::shared_ptr<PlatformDialogsState> state_;
};

}  // namespace

std::unique_ptr<PlatformDialogService> MakeDesktopPlatformDialogs(DesktopDialogLook look) {
    return std::make_unique<DesktopPlatformDialogs>(std::move(look));
}

}  // namespace Engine
