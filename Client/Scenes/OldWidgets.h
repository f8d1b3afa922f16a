#pragma once
// Scene data of the widgets of the earlier games. Each template's root is
// the size given here, centred in its parent; place it after making a copy.
//
//   kFailedContainerTemplate  FailedContainer filling its parent: a dim cover
//       (CanvasGroupObserver) with a 540 x 560 panel: the question, the
//       countdown ring "Timer" (a radial fill of "circle" and its seconds),
//       "RetryButton" (RetryButton, ButtonInteractObserver; CONTINUE_RETRY)
//       and "NoThanksButton" (CONTINUE_NO_THANKS); hidden once made
//   kCounterGaugeTemplate     CounterGaugeContainer, 550 x 25: "Black" from
//       the left end, "White" from the right end, their numbers inside the
//       bars' inner ends, "ClearLine" (a red marker) with "ClearText", and
//       "TotalText" beyond the right end
//   kMovieButtonTemplate      MovieButton, 240 x 110: an orange button with the
//       video icon, "Heart", "RestTime", "Message" (MOVIE_BUTTON_MESSAGE) and
//       the bubble "Fukidashi" above it
//   kRecordFrameTemplate      RecordFrame filling its parent: a dim cover with
//       a 600 x 820 panel: the title (RECORD_TITLE), clips "Clip0".."Clip3"
//       (raw images, each a button with a "Cover" image inside) in two rows
//       with "Time0".."Time3" below them, "SelectFrame", "ConvertFrame" (its
//       "ConvertTitle" and "ConvertProgress"), "EmptyText" (RECORD_NONE),
//       "TweetButton" and "CloseButton" (ButtonInteractObserver each);
//       hidden once made (RecordFrame::Show opens it)
//   kItemRewardButtonTemplate ItemRewardButton, 160 x 180: the plate, "Item",
//       "ItemText" and the "got" mark "Got" (hidden)
//   kScorePanelTemplate       ScorePanel, 420 x 150: "Score", "Bar" and three
//       stars "Star0".."Star2"
//   kGameContainerTemplate    GameContainer, 560 x 120: "Root" with the
//       buttons "Create0" and "Create1" (OnCraeteButtonClicked 0 and 1)
//   kStageProgressGaugeTemplate StageProgressGauge, 550 x 40: the frame, the
//       horizontal fill "Fill" (empty) and the stage numbers "StartText" and
//       "GoalText" above its ends (transparent until SetText)
//
// The templates use the UI sheet and the widgets' sheet: load both through
// the resource manager before making a copy. The continue panel and the
// picker ask Yes/No questions through the scene's standard dialogs.

namespace Client::Scenes {

inline constexpr const char* kFailedContainerTemplate = "Prefabs/UI/FailedContainer";
inline constexpr const char* kCounterGaugeTemplate = "Prefabs/UI/CounterGauge";
inline constexpr const char* kMovieButtonTemplate = "Prefabs/UI/MovieButton";
inline constexpr const char* kRecordFrameTemplate = "Prefabs/UI/RecordFrame";
inline constexpr const char* kItemRewardButtonTemplate = "Prefabs/UI/ItemRewardButton";
inline constexpr const char* kScorePanelTemplate = "Prefabs/UI/ScorePanel";
inline constexpr const char* kGameContainerTemplate = "Prefabs/UI/GameContainer";
inline constexpr const char* kStageProgressGaugeTemplate = "Prefabs/UI/StageProgressGauge";

}  // namespace Client::Scenes
