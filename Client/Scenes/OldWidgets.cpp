/*
 * Builds eight widget templates in code and registers them with the engine under their template
 * keys. Each builder takes a parent transform, creates a root object under it, adds the widget's
 * behaviour component, builds the child graphics and stores pointers to them in that component's
 * fields, then returns the root. The behaviour later works through those fields, so a new or
 * renamed part has to be wired here as well. Button taps go straight to methods of the behaviour.
 * Some sprites come from the MetaUi sheet, which has to be loaded before a builder runs, because
 * the lookup gives null otherwise.
 */
#include "Client/Scenes/OldWidgets.h"

#include <string>

#include "Client/Framework/Observers/UI/ButtonInteractObserver.h"
#include "Client/Game/Containers/GameContainer.h"
#include "Client/Game/Containers/UI/CounterGaugeContainer.h"
#include "Client/Game/Containers/UI/FailedContainer.h"
#include "Client/Game/Containers/UI/ItemRewardButton.h"
#include "Client/Game/Containers/UI/MovieButton.h"
#include "Client/Game/Controllers/Route/CanvasGroupObserver.h"
#include "Client/Game/UI/RecordFrame.h"
#include "Client/Game/UI/ScorePanel.h"
#include "Client/Game/UI/StageProgressGauge.h"
#include "Client/Scenes/MetaUi.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"

namespace Client::Scenes {

using Framework::Observerss::UI::ButtonInteractObserver;
namespace Widgets = Game::Containers::UI;

namespace {

constexpr Engine::FontStyle kBold = Engine::FontStyle::Bold;
constexpr Engine::Color kTimerRing{1, 0.62f, 0.16f, 1};

// ---- The continue panel --------------------------------------------------------

Engine::GameObject* MakeFailedContainer(Engine::Transform* parent) {
    Engine::RectTransform* root = Stretched("FailedContainer", parent);
    Engine::GameObject* go = root->GetGameObject();
    // The panel starts hidden twice over: alpha 0 here and inactive at the end of the builder.
    // Whoever shows it has to activate the object and also raise the alpha, which the
    // CanvasGroupObserver stored in panel->canvasGroup is there to reach.
    go->AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    auto* fader = go->AddComponent<Game::Controllers::Route::CanvasGroupObserver>();
    auto* panel = go->AddComponent<Widgets::FailedContainer>();
    panel->canvasGroup = fader;
    // The dim cover goes on the root itself, so it shares the root's canvas group and fades
    // together with the plate. It also takes the taps that miss the two buttons, keeping them from
    // whatever lies behind.
    Engine::RectTransform* plate = CoverWithPanel(root, {540, 560});

    Engine::Text* question = LocalisedLabel(Pinned("Question", plate, {0.5f, 1}, {460, 80}, {0, -40}),
                                            "CONTINUE_CHECK_DIALOG_TEXT", "動画を見てコンティニューしますか？", 28, kInk);
    // The question is localised, so its length varies by language; wrapping keeps a long line
    // inside the 460 wide box.
    question->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);

    // The countdown is a stack of three layers whose order matters: a grey disc, the orange radial
    // fill over it, and a smaller disc on top that leaves just a ring in sight. With 150 outside
    // and 112 inside, the ring is (150 - 112) / 2 = 19 wide. As the fill amount drops, the grey
    // disc shows through where the orange was.
    Engine::RectTransform* timer = Pinned("Timer", plate, {0.5f, 1}, {150, 150}, {0, -130});
    Picture(Stretched("Ring", timer), UiSprite("circle"))->SetColor({0.88f, 0.9f, 0.94f, 1});
    Engine::Image* fill = Picture(Stretched("Fill", timer), UiSprite("circle"));
    fill->SetColor(kTimerRing);
    fill->SetType(Engine::Image::Type::Filled);
    fill->SetFillMethod(Engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(2);   // from the top
    Engine::RectTransform* face = Pinned("Face", timer, {0.5f, 0.5f}, {112, 112});
    Picture(face, UiSprite("circle"));
    Engine::Text* seconds = Label(Stretched("Seconds", face), 56, kInk, Engine::TextAnchor::MiddleCenter, kBold);

    Engine::RectTransform* retryRect = Pinned("RetryButton", plate, {0.5f, 0}, {360, 110}, {0, 130});
    Engine::Button* retry = TextButton(retryRect, "button_green", "CONTINUE_RETRY", "コンティニュー", 34);
    auto* interact = retryRect->GetGameObject()->AddComponent<ButtonInteractObserver>();
    // RetryButton owns the countdown's parts as well as the button's own: its timeText and
    // buttonImage are the number and the orange ring built above, which sit elsewhere on the plate
    // and not under the button.
    auto* retryButton = retryRect->GetGameObject()->AddComponent<Widgets::RetryButton>();
    retryButton->retryButton = interact;
    retryButton->timeText = seconds;
    retryButton->buttonImage = fill;
    // The caption is looked up by the child name "Text" that TextButton gives it. The result is
    // used without a null check, so that name must stay the same in both places.
    retryButton->buttonText = retryRect->Find("Text")->GetGameObject()->GetComponent<Engine::Text>();
    panel->retryButton = retryButton;
    retry->onClick.AddListener(panel, [panel] { panel->OnClickRetry(); });

    Engine::RectTransform* noThanksRect = Pinned("NoThanksButton", plate, {0.5f, 0}, {240, 70}, {0, 36});
    TextButton(noThanksRect, "button_blue", "CONTINUE_NO_THANKS", "あきらめる", 28)
        ->onClick.AddListener(panel, [panel] { panel->OnClickEnd(); });
    // The panel receives the whole object here, not the Button, so switching it off removes the
    // plate and caption together.
    panel->noThanksButton = noThanksRect->GetGameObject();
    // Deactivated last, once the children and references are in place.
    go->SetActive(false);
    return go;
}

// ---- The stage progress bar -----------------------------------------------------------

Engine::GameObject* MakeStageProgressGauge(Engine::Transform* parent) {
    Engine::RectTransform* root = Pinned("StageProgressGauge", parent, {0.5f, 0.5f}, {550, 40});
    auto* progress = root->GetGameObject()->AddComponent<Game::UI::StageProgressGauge>();
    SlicedImage(root->GetGameObject(), "gauge_frame")->SetRaycastTarget(false);
    // The fill is 20 narrower and 12 lower than its 550 by 40 frame, which leaves a border of 10
    // at the sides and 6 above and below.
    auto* fill = Pinned("Fill", root, {0.5f, 0.5f}, {530, 28})->GetGameObject()->AddComponent<Engine::Image>();
    fill->SetSprite(UiSprite("gauge_bar"));
    fill->SetColor({0.36f, 0.74f, 0.42f, 1});   // the white bar tinted green
    fill->SetRaycastTarget(false);
    // A filled image is cut off by its fill amount and not resized, so progress is a value from 0
    // to 1: 0.25 shows 132.5 of the 530 units. It starts at 0, an empty bar.
    fill->SetType(Engine::Image::Type::Filled);
    fill->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    progress->gauge = fill;
    // The stage numbers above the bar's ends, faded in by SetText.
    const auto stageLabel = [&](const char* name, Engine::Vector2 anchor, float x, Engine::TextAnchor align) {
        Engine::Text* text = Label(Pinned(name, root, anchor, {120, 30}, {x, 30}), 24, kInk, align, kBold);
        // The ink colour is kept and just the alpha is zeroed, so a fade has to change nothing but
        // the alpha.
        text->SetColor({kInk.r, kInk.g, kInk.b, 0});
        return text;
    };
    progress->startText = stageLabel("StartText", {0, 0.5f}, 60, Engine::TextAnchor::MiddleLeft);
    progress->GoalText = stageLabel("GoalText", {1, 0.5f}, -60, Engine::TextAnchor::MiddleRight);
    return root->GetGameObject();
}

// ---- The counter bar ----------------------------------------------------------------

// A point pinned in parent at anchor, `x` units in from it (no graphic).
Engine::Transform* PivotPoint(const char* name, Engine::RectTransform* parent, Engine::Vector2 anchor, float x) {
    return Pinned(name, parent, anchor, {0, 0}, {x, 0});
}

// A number centred in the gauge to begin with. It is a child of the gauge and not of a bar, so
// resizing a bar doesn't move it; its place has to be set from the pivot points.
Engine::Text* BarNumber(const char* name, Engine::RectTransform* root, Engine::Color colour) {
    return Label(Pinned(name, root, {0.5f, 0.5f}, {60, 25}), 20, colour, Engine::TextAnchor::MiddleCenter, kBold);
}

Engine::GameObject* MakeCounterGauge(Engine::Transform* parent) {
    using Widgets::CounterGaugeContainer;
    Engine::RectTransform* root =
        Pinned("CounterGauge", parent, {0.5f, 0.5f}, {CounterGaugeContainer::BarWidth, CounterGaugeContainer::BarHeight});
    auto* gauge = root->GetGameObject()->AddComponent<CounterGaugeContainer>();
    // The sprites have to be stored before the bars are made, since the bar calls below read them
    // back from these fields. Either is null if the MetaUi sheet isn't loaded.
    gauge->blackSprite = MetaSprite("gauge_black");
    gauge->whiteSprite = MetaSprite("gauge_white");

    // Makes one bar fixed to an end of the gauge, where end is 0 for the left and 1 for the right.
    // Its width starts at 0, so nothing of it shows until the gauge component sets a size. The
    // sliced type lets it stretch without distorting its corners.
    auto bar = [&](const char* name, float end, const std::shared_ptr<Engine::Sprite>& sprite) {
        Engine::RectTransform* rect = Pinned(name, root, {end, 0.5f}, {0, CounterGaugeContainer::BarHeight});
        auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
        image->SetSprite(sprite);
        image->SetType(Engine::Image::Type::Sliced);
        image->SetRaycastTarget(false);
        return image;
    };
    gauge->black = bar("Black", 0, gauge->blackSprite);
    gauge->white = bar("White", 1, gauge->whiteSprite);
    // The numbers sit 24 inside each bar's inner end, never nearer the gauge's ends than 24.
    gauge->pivotBlack = PivotPoint("PivotBlack", gauge->black->GetRectTransform(), {1, 0.5f}, -24);
    // PivotBlack and PivotWhite are children of the bars and follow their inner ends. A black bar
    // 200 wide puts its point 176 from the bar's left edge, but one 30 wide puts it at 6, too
    // close to the end for a number.
    gauge->pivotWhite = PivotPoint("PivotWhite", gauge->white->GetRectTransform(), {0, 0.5f}, 24);
    // These two belong to the gauge and stay put whatever the bars do, giving the nearest
    // positions to the ends that a number may take.
    gauge->leftPivot = PivotPoint("LeftPivot", root, {0, 0.5f}, 24);
    gauge->rightPivot = PivotPoint("RightPivot", root, {1, 0.5f}, -24);
    gauge->upperTextPivot = PivotPoint("UpperTextPivot", root, {0.5f, 0.5f}, 0);
    // Made after the bars so that the numbers draw over them: white on the black bar, dark ink on
    // the white one.
    gauge->blackText = BarNumber("BlackText", root, Engine::Color::White);
    gauge->whiteText = BarNumber("WhiteText", root, kInk);

    // The line is 4 wide and 45 tall and starts in the gauge's middle. The gauge component gets
    // the transform, not the image, because the line's position is what marks the clear point.
    Engine::RectTransform* line = Pinned("ClearLine", root, {0.5f, 0.5f}, {4, 45});
    line->SetAnchoredPosition({0, 0});
    auto* marker = line->GetGameObject()->AddComponent<Engine::Image>();
    marker->SetSprite(UiSprite("pixel"));
    marker->SetColor({0.9f, 0.2f, 0.2f, 1});
    marker->SetRaycastTarget(false);
    gauge->clearLine = line;
    gauge->clearText = Label(Pinned("ClearText", root, {0.5f, 0.5f}, {60, 24}), 20, {0.9f, 0.2f, 0.2f, 1},
                             Engine::TextAnchor::MiddleCenter, kBold);
    gauge->totalText = Label(Pinned("TotalText", root, {1, 0.5f}, {60, 25}, {40, 0}), 22, kInk,
                             Engine::TextAnchor::MiddleCenter, kBold);
    return root->GetGameObject();
}

// ---- The video button -----------------------------------------------------------------

Engine::GameObject* MakeMovieButton(Engine::Transform* parent) {
    Engine::RectTransform* root = Pinned("MovieButton", parent, {0.5f, 0.5f}, {240, 110});
    // The plate is both the button's picture and its target graphic. The icon, heart and bubble
    // made through Picture take no taps, so a tap on them isn't blocked from reaching the plate.
    Engine::Image* plate = SlicedImage(root->GetGameObject(), "button_orange");
    auto* button = root->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    auto* movie = root->GetGameObject()->AddComponent<Widgets::MovieButton>();
    movie->button = button;
    Picture(Pinned("Icon", root, {0, 0.5f}, {64, 64}, {18, 4}), UiSprite("icon_video"));
    // The heart and the bubble are stored as objects, so each can be switched on or off whole. The
    // "free" caption is a child of the bubble and disappears with it.
    movie->heart = Picture(Pinned("Heart", root, {0, 1}, {48, 48}, {-8, 10}), MetaSprite("heart"))->GetGameObject();
    movie->messageText = LocalisedLabel(Pinned("Message", root, {1, 0.5f}, {150, 40}, {-10, 18}), "MOVIE_BUTTON_MESSAGE",
                                        "動画を見る", 20, Engine::Color::White);
    // Left without text here and without a localisation key, since the remaining time is written
    // at run time.
    movie->restTimeText = Label(Pinned("RestTime", root, {1, 0.5f}, {150, 40}, {-10, -18}), 28, Engine::Color::White,
                                Engine::TextAnchor::MiddleCenter, kBold);
    Engine::RectTransform* bubble = Pinned("Fukidashi", root, {0.5f, 1}, {160, 72}, {0, 64});
    Picture(bubble, MetaSprite("fukidashi"));
    LocalisedLabel(Pinned("Text", bubble, {0.5f, 1}, {150, 50}, {0, -6}), "MOVIE_BUTTON_FREE", "無料", 26,
                   Engine::Color::White);
    movie->fukidashi = bubble->GetGameObject();
    return root->GetGameObject();
}

// ---- The clip picker --------------------------------------------------------------------

Engine::GameObject* MakeRecordFrame(Engine::Transform* parent) {
    using Game::UI::RecordFrame;
    Engine::RectTransform* root = Stretched("RecordFrame", parent);
    auto* frame = root->GetGameObject()->AddComponent<RecordFrame>();
    // The picker stays on its own object; the cover and panel are what Show hides.
    Engine::RectTransform* view = Stretched("View", root);
    frame->rootObject = view->GetGameObject();
    Engine::RectTransform* panel = CoverWithPanel(view, {600, 820});
    LocalisedLabel(Pinned("Title", panel, {0.5f, 1}, {460, 44}, {0, -28}), "RECORD_TITLE", "録画したプレイ", 34, kInk);

    constexpr Engine::Vector2 kClip{240, 180};
    // Lays the clips out two to a row: even indexes on the left, odd on the right, 0 and 1 in the
    // upper row and the rest in the lower. The positions cover four clips; with a larger
    // GifMaxCount, clip 4 would land exactly on clip 2.
    for (int i = 0; i < RecordFrame::GifMaxCount; ++i) {
        const float x = i % 2 == 0 ? -132.0f : 132.0f;
        const float y = i < 2 ? -100.0f : -350.0f;
        const std::string n = std::to_string(i);
        // The offset is the row's y less half the clip's height of 180. Clip 0 gets (-132, -100 -
        // 90) = (-132, -190) and clip 3 gets (132, -350 - 90) = (132, -440).
        Engine::RectTransform* clip = Pinned("Clip" + n, panel, {0.5f, 1}, kClip, {x, y - kClip.y / 2});
        auto* picture = clip->GetGameObject()->AddComponent<Engine::RawImage>();
        auto* tap = clip->GetGameObject()->AddComponent<Engine::Button>();
        tap->SetTargetGraphic(picture);
        // The index is captured by value, so each clip keeps its own number after the loop moves
        // on. A reference would point to a loop variable that no longer exists when the tap comes.
        tap->onClick.AddListener(frame, [frame, i] { frame->OnClickThumbnail(i); });
        // A light shade over the thumbnail. It must not take taps, because it covers the whole
        // button beneath it.
        auto* cover = Stretched("Cover", clip)->GetGameObject()->AddComponent<Engine::Image>();
        cover->SetColor({0, 0, 0, 0.25f});
        cover->SetRaycastTarget(false);
        // Thumbnails and time labels are appended in the same pass, so entry i of both lists
        // belongs to the clip that reports i to OnClickThumbnail.
        frame->thumbnailList.emplace_back(picture);
        frame->timeTextList.emplace_back(Label(Pinned("Time" + n, panel, {0.5f, 1}, {240, 34}, {x, y - kClip.y - 22}), 24,
                                               kInk, Engine::TextAnchor::MiddleCenter, kBold));
    }
    // One frame serves every clip, so it is a child of the panel and can be moved to the chosen
    // one. It measures 256 by 196, 16 more than a clip each way, so its border shows around the
    // picture. Being made after the clips, it draws above them.
    Engine::RectTransform* select = Pinned("SelectFrame", panel, {0.5f, 0.5f}, {kClip.x + 16, kClip.y + 16});
    auto* lit = select->GetGameObject()->AddComponent<Engine::Image>();
    lit->SetSprite(MetaSprite("frame_lit"));
    lit->SetType(Engine::Image::Type::Sliced);
    lit->SetRaycastTarget(false);
    frame->selectFrame = select;

    // Exactly the size of a clip, so that it covers one fully while that clip is being converted.
    // The title and progress are its children and move and hide with it.
    Engine::RectTransform* convert = Pinned("ConvertFrame", panel, {0.5f, 0.5f}, kClip);
    auto* dim = convert->GetGameObject()->AddComponent<Engine::Image>();
    dim->SetColor({0.1f, 0.12f, 0.18f, 0.8f});   // takes the taps meant for the clip below
    frame->convertFrame = convert;
    frame->convertTitleText = Label(Pinned("ConvertTitle", convert, {0.5f, 0.5f}, {220, 36}, {0, 22}), 24,
                                    Engine::Color::White, Engine::TextAnchor::MiddleCenter, kBold);
    frame->convertProgressText = Label(Pinned("ConvertProgress", convert, {0.5f, 0.5f}, {220, 40}, {0, -22}), 30,
                                       Engine::Color::White, Engine::TextAnchor::MiddleCenter, kBold);

    // The frame keeps the label's object instead of the text component: the wording is fixed by
    // the key, and just its visibility is left to change.
    frame->emptyText = LocalisedLabel(Pinned("EmptyText", panel, {0.5f, 0.5f}, {500, 40}, {0, 30}), "RECORD_NONE",
                                      "録画したプレイはありません", 28, kInk)
                           ->GetGameObject();

    // Half the button width plus half of a 24 gap. Buttons at -x and x have their centres one
    // width plus 24 apart, so 24 stays free between them whatever the dialog button size is.
    const float x = (kDialogButtonSize.x + 24) / 2;
    // The share button gets no localisation key, unlike the close button. Its caption is passed to
    // the frame as shareText, again found by the child name "Text", so that the frame can change
    // the wording itself.
    Engine::Button* tweet = PanelButton("TweetButton", panel, -x, "button_green", nullptr, "シェアする");
    Engine::Button* close = PanelButton("CloseButton", panel, x, "button_blue", "RECORD_CLOSE", "閉じる");
    frame->shareText = tweet->GetGameObject()->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Engine::Text>();
    frame->tweetButton = tweet->GetGameObject()->AddComponent<ButtonInteractObserver>();
    frame->closeButton = close->GetGameObject()->AddComponent<ButtonInteractObserver>();
    tweet->onClick.AddListener(frame, [frame] { frame->OnClickTweet(); });
    close->onClick.AddListener(frame, [frame] { frame->OnClickCancel(); });
    // Hides the view but leaves the root active, so the RecordFrame component stays on an active
    // object while the picker is closed.
    view->GetGameObject()->SetActive(false);
    return root->GetGameObject();
}

// ---- Small widgets ------------------------------------------------------------------------

Engine::GameObject* MakeItemRewardButton(Engine::Transform* parent) {
    Engine::RectTransform* root = Pinned("ItemRewardButton", parent, {0.5f, 0.5f}, {160, 180});
    Engine::Image* plate = SlicedImage(root->GetGameObject(), "cell");
    auto* button = root->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    auto* reward = root->GetGameObject()->AddComponent<Widgets::ItemRewardButton>();
    reward->button = button;
    // No sprite yet: which item is shown isn't known when the template is built, so the reward
    // component has to fill in the picture and the text.
    reward->itemImage = Picture(Pinned("Item", root, {0.5f, 1}, {110, 110}, {0, -14}), nullptr);
    reward->itemText =
        Label(Pinned("ItemText", root, {0.5f, 0}, {150, 34}, {0, 14}), 24, kInk, Engine::TextAnchor::MiddleCenter, kBold);
    Engine::RectTransform* got = Stretched("Got", root);
    // On a stretched rect the size delta is added to the parent's size, so the mark is 14 larger
    // each way: 174 by 194 around the 160 by 180 cell. It starts inactive, meaning not yet
    // received.
    got->SetSizeDelta({14, 14});
    auto* mark = got->GetGameObject()->AddComponent<Engine::Image>();
    mark->SetSprite(MetaSprite("frame_lit"));
    mark->SetType(Engine::Image::Type::Sliced);
    mark->SetRaycastTarget(false);
    got->GetGameObject()->SetActive(false);
    reward->getObject = got->GetGameObject();
    return root->GetGameObject();
}

// The panel is display only, so the banner and the bar both give up their raycasts and taps pass
// through to what lies behind.
Engine::GameObject* MakeScorePanel(Engine::Transform* parent) {
    Engine::RectTransform* root = Pinned("ScorePanel", parent, {0.5f, 0.5f}, {420, 150});
    SlicedImage(root->GetGameObject(), "banner")->SetRaycastTarget(false);
    auto* score = root->GetGameObject()->AddComponent<Game::UI::ScorePanel>();
    score->scoreText =
        Label(Pinned("Score", root, {0.5f, 1}, {380, 50}, {0, -18}), 40, kInk, Engine::TextAnchor::MiddleCenter, kBold);
    Engine::RectTransform* bar = Pinned("Bar", root, {0.5f, 0}, {340, 20}, {0, 30});
    score->barImage = SlicedImage(bar->GetGameObject(), "gauge_bar");
    score->barImage->SetRaycastTarget(false);
    // The stars stand at x = -110, 0 and 110 and are added from left to right, so starList[0] is
    // the leftmost. They start visible, and the score component holds their objects to switch
    // them.
    for (int i = 0; i < 3; ++i) {
        Engine::RectTransform* star = Pinned("Star" + std::to_string(i), root, {0.5f, 0}, {36, 36},
                                             {-110.0f + 110.0f * static_cast<float>(i), 44});
        Picture(star, MetaSprite("point"))->SetColor({1, 0.78f, 0.2f, 1});
        score->starList.emplace_back(star->GetGameObject());
    }
    return root->GetGameObject();
}

// The component sits on the holder while the buttons sit under a separate root object. Hiding
// container->root removes the buttons without deactivating the component.
Engine::GameObject* MakeGameContainer(Engine::Transform* parent) {
    Engine::RectTransform* holder = Pinned("GameContainer", parent, {0.5f, 0.5f}, {560, 120});
    auto* container = holder->GetGameObject()->AddComponent<Game::Containers::GameContainer>();
    Engine::RectTransform* root = Stretched("Root", holder);
    container->root = root->GetGameObject();
    for (int type = 0; type < 2; ++type) {
        // Two buttons 240 wide at -135 and 135 leave 270 - 240 = 30 between them. The type, 0 or
        // 1, is captured by value and is what the container's handler receives.
        Engine::RectTransform* rect = Pinned("Create" + std::to_string(type), root, {0.5f, 0.5f}, {240, 90},
                                             {type == 0 ? -135.0f : 135.0f, 0});
        TextButton(rect, type == 0 ? "button_green" : "button_blue", nullptr, type == 0 ? "つくる 1" : "つくる 2", 28)
            ->onClick.AddListener(container, [container, type] { container->OnCraeteButtonClicked(type); });
    }
    return holder->GetGameObject();
}

}  // namespace

// The builders are private to this source file, so these registrations are the way other code
// reaches them, and the call has to come before a template is requested by key. A new widget needs
// a builder with the same signature, taking the parent and returning the root object, and its own
// key registered here.
void RegisterOldWidgetTemplates() {
    Engine::Templates::Register(kFailedContainerTemplate, MakeFailedContainer);
    Engine::Templates::Register(kCounterGaugeTemplate, MakeCounterGauge);
    Engine::Templates::Register(kMovieButtonTemplate, MakeMovieButton);
    Engine::Templates::Register(kRecordFrameTemplate, MakeRecordFrame);
    Engine::Templates::Register(kItemRewardButtonTemplate, MakeItemRewardButton);
    Engine::Templates::Register(kScorePanelTemplate, MakeScorePanel);
    Engine::Templates::Register(kGameContainerTemplate, MakeGameContainer);
    Engine::Templates::Register(kStageProgressGaugeTemplate, MakeStageProgressGauge);
}

}  // namespace Client::Scenes
