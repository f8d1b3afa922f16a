#pragma once
// The authoring scene's data and its headless driver. Only the tools
// executable registers the scene (RegisterCreateQuestionScene), never the
// game's RegisterAll.

#include <functional>
#include <string>
#include <vector>

namespace Client::Scenes {

inline constexpr const char* kCreateQuestionScene = "CreateQuestionScene";
// The preview letter: a 35 x 35 cell with its kana, pivot at its top-left.
inline constexpr const char* kDebugViewerTemplate = "Prefabs/Word/DebugViewer";

// The scene and the preview letter's template.
void RegisterCreateQuestionScene();

// ---- Headless batches ---------------------------------------------------------
// Each batch loads the authoring scene anew, waits for its start, sets the
// two sliders and the puzzle count, presses Create through the scene's
// handler and runs frames (`step` runs one) until the batch ends. A puzzle
// whose rounds of tries end maxRounds times without it cancels the run.
struct AuthoringBatch {
    int minWords = 3;
    int maxWords = 3;
    int count = 1;
};
struct AuthoringResult {
    bool ok = true;
    std::string error;   // what went wrong, naming the word count where there is one
};
AuthoringResult RunAuthoringBatches(const std::vector<AuthoringBatch>& batches, int maxRounds,
                                    const std::function<void()>& step);

}  // namespace Client::Scenes
