/*
 * Runs puzzle generation as a resumable coroutine and shows stored puzzles through the same
 * generator object. CreateQuestion picks the puzzle and waits, StartCreate runs the generator, and
 * OnFinishCreateQuestion stores the result or asks for another try. They talk only through
 * members: isFinished and haltBatch end the wait, and an advanced countQuestion means success.
 * Browsing keeps its own position in wordLevel and stageIndex, apart from the batch.
 */
#include "Client/Game/Scene/CreateQuestionScene.h"

#include <algorithm>
#include <vector>

#include "Client/Game/Word/DecimalText.h"
#include "Client/Game/Word/QuestionWordData.h"
#include "engine/resources/resources.h"

namespace Client::Game::Scene {

using Word::QuestionWordData;
using State = CreateQuestionScene::BatchTask::State;

namespace {

std::string TextOf(const Engine::Ref<Engine::InputField>& field) { return field ? field->GetText() : std::string(); }

}  // namespace

void CreateQuestionScene::Initialize() {
    // Made is the one state from which Create takes its starting place from the sliders; before
    // this runs, Create is refused.
    createCoroutine = BatchTask{State::Made, {}};
    Engine::Log::Info("CreateQuestionScene Initialize");
}

// ---- Batches ----------------------------------------------------------------

void CreateQuestionScene::OnClickCreateButton() {
    if (inCreating) return;
    if (createCoroutine.state == State::Unmade) {
        Engine::Log::Warning("CreateQuestionScene: Create before the scene has started");
        return;
    }
    if (createCoroutine.state == State::Ended) {
        Engine::Log::Info("CreateQuestionScene: the batch has ended; load the scene again for another");
        return;
    }
    if (!wordCreater || !sliderMin || !sliderMax) {
        Engine::Log::Error("CreateQuestionScene: the generator or a slider is missing");
        return;
    }
    const std::string countText = TextOf(questionNumInput);
    const auto count = Word::ParseDecimal(countText);
    if (!count) {
        Engine::Log::Warning("CreateQuestionScene: \"" + countText + "\" is not a number of puzzles");
        return;
    }
    wordCreater->FieldSizeX(kFieldSizeX);
    wordCreater->FieldSizeY(kFieldSizeY);
    countMin = sliderMin->GetValue();
    countMax = sliderMax->GetValue();
    requestNumQuestion = *count;
    // Only a fresh batch starts at the lower slider. After a stop at word count 4, index 37, the
    // next press goes on with question4_37, even if the lower slider has moved; the upper slider
    // and the number of puzzles do take their new values.
    if (createCoroutine.state == State::Made) {
        wordCount = countMin;
        countQuestion = 0;
    }
    // Must be set before StartTask: a batch that finishes in there has already written Ended or
    // Stopped, and setting Running afterwards would overwrite it.
    createCoroutine.state = State::Running;
    // The first step runs inside StartTask and may end the whole batch there.
    createCoroutine.handle = StartTask(CreateQuestion());
}

void CreateQuestionScene::OnClickCancelButton() {
    if (!inCreating) return;
    StopTask(createCoroutine.handle);
    createCoroutine.state = State::Stopped;
    // A stopped task never reaches its own lines that clear this flag, and Create ignores presses
    // while it is set.
    inCreating = false;
    Engine::Log::Info("CreateQuestion is Canceled");
}

Engine::Task CreateQuestionScene::CreateQuestion() {
    inCreating = true;
    haltBatch = false;
    // No initial value, so a resumed batch keeps its place. The index goes back to 0 only when the
    // word count advances.
    for (; wordCount <= countMax; ++wordCount, countQuestion = 0) {
        while (countQuestion < requestNumQuestion) {
            // Remembers which puzzle this round is for. The callback raises countQuestion on
            // success, so an unchanged value after the wait means the round gave nothing.
            const int index = countQuestion;
            if (wordCreater) {
                wordCreater->NumWord(wordCount);
                // Both are reset before StartCreate because the callback may run inside it; a
                // later reset would wipe out its result and leave the wait below without an end.
                isFinished = false;
                cntLoop = 0;
                StartCreate();
                while (!isFinished && !haltBatch) co_await Engine::WaitForSeconds{0.05f};
            } else {
                Engine::Log::Error("CreateQuestionScene: the generator is gone; the batch stops");
                haltBatch = true;
            }
            if (haltBatch) {
                createCoroutine.state = State::Stopped;   // Create goes on from this puzzle
                inCreating = false;
                co_return;
            }
            if (countQuestion == index) {
                // A round of tries ended without the puzzle: a frame for
                // Cancel and the window, then the same puzzle anew.
                ++failedRounds;
                co_await Engine::NextFrame{};
            }
        }
    }
    inCreating = false;
    createCoroutine.state = State::Ended;
}

// Turns retries into a loop. When a try fails inside Create, the callback calls back in here,
// finds inStartCreate set and only leaves a request, which the do-while picks up after Create
// returns. Two failures and a success thus make three passes at the same stack depth, where direct
// calls would nest deeper with each failure.
void CreateQuestionScene::StartCreate() {
    if (inStartCreate) {
        retryRequested = true;
        return;
    }
    inStartCreate = true;
    // The callback holds a reference that it checks first, so a result that arrives after the
    // scene is gone is dropped.
    Engine::Ref<CreateQuestionScene> self(this);
    do {
        retryRequested = false;
        if (!wordCreater) break;
        wordCreater->StartTask(wordCreater->Create([self](bool result) {
            if (CreateQuestionScene* scene = self.Get()) scene->OnFinishCreateQuestion(result);
        }));
    } while (retryRequested);
    inStartCreate = false;
}

void CreateQuestionScene::OnFinishCreateQuestion(bool result) {
    if (result) {
        // Named before countQuestion is raised, since the file belongs to the puzzle just made.
        const std::string fileName = QuestionWordData::FileName(wordCount, countQuestion);
        const QuestionWordData asset =
            QuestionWordData::Create(wordCreater->GetQuestionData(), wordCreater->GetCrossWordData(), fileName);
        if (!asset.Save()) {
            Engine::Log::Error("CreateQuestion stopped: " + fileName + " could not be stored");
            // Ends the wait without touching countQuestion, so the next Create tries this same
            // index again.
            haltBatch = true;
            return;
        }
        isFinished = true;
        ++countQuestion;
        failedRounds = 0;
        Engine::Log::Info("Completed : " + fileName);
        return;
    }
    if (cntLoop <= kRetries) {
        ++cntLoop;
        StartCreate();
        return;
    }
    // Gives up the round but leaves countQuestion as it was, which is how the task tells this from
    // a stored puzzle.
    isFinished = true;
}

// ---- Preview and browsing ---------------------------------------------------

void CreateQuestionScene::OnClickDebugViewButton() { _DebugDisp(TextOf(inputField)); }

void CreateQuestionScene::OnClickCreateDebug() {
    if (!wordCreater) return;
    wordCreater->FieldSizeX(kFieldSizeX);
    wordCreater->FieldSizeY(kFieldSizeY);
    wordCreater->NumWord(kDebugWordCount);
    Engine::Ref<Word::CrossWordCreater> creater = wordCreater;
    // Captures the generator instead of the scene and leaves the batch counters and flags alone,
    // so a trial never counts as a batch puzzle.
    wordCreater->StartTask(wordCreater->Create([creater](bool result) {
        if (result && creater) creater->DrawDebug(creater->GetCrossWordData());
    }));
}

void CreateQuestionScene::OnClickDebugDisp() {
    const std::string text = TextOf(debugDispWordNum);
    const auto level = Word::ParseDecimal(text);
    // This check keeps wordLevel a valid index into maxStageIndexs, which Next and Back rely on
    // when they look up the count without checking again.
    if (!level || *level < 0 || *level >= static_cast<int>(maxStageIndexs.size())) {
        Engine::Log::Warning("CreateQuestionScene: \"" + text + "\" is not a word count from 0 to 14");
        return;
    }
    wordLevel = *level;
    Browse(0);
}

void CreateQuestionScene::OnClickDebugDispNext() {
    const int next = stageIndex + 1;
    // Wraps at the end: with 100 puzzles, index 99 leads to 0. A count of 0 also gives 0, as any
    // next index is past it.
    Browse(next >= maxStageIndexs[static_cast<std::size_t>(wordLevel)] ? 0 : next);
}

void CreateQuestionScene::OnClickDebugDispBack() {
    const int back = stageIndex - 1;
    // Word counts without puzzles (0-2) stay at index 0.
    Browse(back < 0 ? std::max(0, maxStageIndexs[static_cast<std::size_t>(wordLevel)] - 1) : back);
}

void CreateQuestionScene::Browse(int index) {
    // Stored first, because both the index text and the file name below are built from the member.
    stageIndex = index;
    ShowStageIndex();
    _DebugDisp(QuestionWordData::FileName(wordLevel, stageIndex));
}

void CreateQuestionScene::ShowStageIndex() {
    if (debugStageIndexText) debugStageIndexText->SetText(std::to_string(stageIndex));
}

void CreateQuestionScene::_DebugDisp(const std::string& fileName) {
    if (!wordCreater) return;
    // The typed name itself goes through the loader's path check too, so an
    // absolute name is refused rather than read below "WordData/"; the
    // uncached loader shows a puzzle stored earlier in this run.
    const auto asset = Engine::Resources::IsSafePath(fileName) ? QuestionWordData::Load(fileName) : std::nullopt;
    if (!asset) Engine::Log::Info("CreateQuestionScene: no stored puzzle \"" + fileName + "\"");
    wordCreater->DrawDebug(asset ? asset->crossWordData : std::vector<Model::CrossWordData>{});
}

}  // namespace Client::Game::Scene
