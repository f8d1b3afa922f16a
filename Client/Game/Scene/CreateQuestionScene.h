#pragma once
// The authoring scene: generates prepared puzzles in batches over a range of
// word counts, stores each as "WordData/question{w}_{n}", and previews and
// browses the stored puzzles. Its buttons are wired in its scene data; only
// the tools executable registers it.
//
// A batch (Create) makes requestNumQuestion puzzles of every word count from
// countMin to countMax on a 10 x 8 field. Each puzzle is tried up to 101
// times in a row (a round); a round that ends without a puzzle waits one
// frame, so Cancel and the window keep working, and then starts the same
// puzzle anew. The generator completes inside its call, so a batch without
// exhausted rounds runs to its end inside the press.
//
// The batch task is made once per scene start. Cancel stops it and keeps its
// place (wordCount, countQuestion); Create then reads its three parameters
// anew and goes on from that place. A batch that ran to its end leaves
// Create doing nothing until the scene is loaded again. A puzzle that can't
// be stored stops the batch as Cancel does, at that puzzle.
//
// Texts of the fields are read as whole decimal numbers ("12abc", "" and
// " 5" don't read); a text that doesn't read, or a browse word count outside
// 0-14, changes nothing (logged).

#include <array>
#include <string>

#include "Client/Game/Scene/SceneBase.h"
#include "Client/Game/Word/CrossWordCreater.h"
#include "Client/Game/Word/Viewer/ParamSliderViewer.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Client::Game::Scene {

class CreateQuestionScene : public SceneBase {
    ENGINE_COMPONENT(CreateQuestionScene, "Client.Game.Scene.CreateQuestionScene")

public:
    // ---- Scene data ---------------------------------------------------------
    Engine::Ref<Word::CrossWordCreater> wordCreater;
    Engine::Ref<Word::Viewer::ParamSliderViewer> sliderMin;   // lowest word count of a batch
    Engine::Ref<Word::Viewer::ParamSliderViewer> sliderMax;   // highest word count of a batch
    Engine::Ref<Engine::InputField> questionNumInput;        // puzzles per word count
    Engine::Ref<Engine::InputField> inputField;              // name of a stored puzzle to preview
    Engine::Ref<Engine::InputField> debugDispWordNum;        // word count to browse
    Engine::Ref<Engine::Text> debugStageIndexText;           // index of the browsed puzzle

    // Prepared puzzles per word count (the index), 2,100 in all.
    static constexpr std::array<int, 15> maxStageIndexs{0, 0, 0, 100, 100, 300, 300, 300, 300, 200, 200, 100, 100, 50, 50};
    static constexpr int kFieldSizeX = 10;
    static constexpr int kFieldSizeY = 8;
    static constexpr int kRetries = 100;        // immediate retries after the first try of a round
    static constexpr int kDebugWordCount = 10;  // CreateDebug's trial

    // ---- Working state ------------------------------------------------------
    // The batch task: made by Initialize, running, stopped by Cancel (its
    // place kept), or ended.
    struct BatchTask {
        enum class State { Unmade, Made, Running, Stopped, Ended };
        State state = State::Unmade;
        Engine::TaskHandle handle;
    };
    BatchTask createCoroutine;
    int countMin = 0;
    int countMax = 0;
    int requestNumQuestion = 0;
    int wordCount = 0;       // the word count being generated
    int countQuestion = 0;   // the index being generated for it
    int cntLoop = 0;         // immediate retries of the current puzzle so far
    bool isFinished = false; // the current puzzle's round has ended
    bool inCreating = false; // a batch is running
    int failedRounds = 0;    // rounds of the current puzzle that ended without it
    int wordLevel = 0;       // browse position: word count ...
    int stageIndex = 0;      // ... and index

    // ---- Buttons ------------------------------------------------------------
    void Initialize() override;
    void OnClickCreateButton();
    void OnClickCancelButton();
    // The generator's completion callback during a batch: stores the puzzle,
    // or retries it.
    void OnFinishCreateQuestion(bool result);
    void OnClickDebugViewButton();   // previews the puzzle named by inputField
    void OnClickCreateDebug();       // a trial of 10 words, previewed, not stored
    void OnClickDebugDisp();
    void OnClickDebugDispNext();
    void OnClickDebugDispBack();
    // Previews the stored puzzle "WordData/" + fileName, read anew from its
    // file; an empty preview when there is none or the name is refused.
    void _DebugDisp(const std::string& fileName);

private:
    Engine::Task CreateQuestion();
    // Starts the generator for the current puzzle; retries asked for by the
    // completion callback while it runs are started by its loop, not nested.
    void StartCreate();
    void ShowStageIndex();
    void Browse(int index);

    bool inStartCreate = false;
    bool retryRequested = false;
    bool haltBatch = false;   // the batch stops at this puzzle (not stored, or no generator)
};

}  // namespace Client::Game::Scene
