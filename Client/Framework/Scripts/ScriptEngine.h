#pragma once
// The per-scene interpreter of labelled scripts read from ScriptCommandMaster.
//
// A row whose command is "Label" opens an entry point named by its arg1;
// Play(label, onEnded) runs the rows after it in table order until a row
// ends the script (End, StayEnd, SceneLoad) or waits. Label rows met on the
// way are stepped over. Arguments may hold "$name$" references to script
// variables (ScriptVar), replaced before use.
//
// Running: rows that go on at once run in a loop inside the call that
// started them, so a run of them costs no frame and no stack. A Play, Finish
// or End made inside a row (a message handler, onEnded) is taken up by that
// loop. After MaxRowsPerFrame rows in one frame the run goes on in the next
// frame (logged), so a label that replays itself from onEnded cannot hold a
// frame for ever.
//
// Waiting: a waiting row goes on through a one-shot continuation: its wait
// task, a load completion, the container's `done`, or Finish(). Each row goes
// on at most once; a continuation for a row the script has left (another
// Play, End) does nothing, and leaving a row stops its wait task. Finish()
// goes on from the row current at the call.
//
// ResourcePreLoad shows the scene's loading overlay (LoadingContainer) while
// the loads it asked for are pending.
//
// Running past the last row of the table acts as End, logged as an error.
// The script checker (ScriptLint) runs when the rows are set and logs what it
// finds.
//
// Clear counts: the int save entry "ScriptEngineReadedLabel_" + label. A
// label plays only while its count is 0 or less.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Scripts/IScriptEngineContainer.h"
#include "Client/Framework/Scripts/ScriptCommandMaster.h"
#include "Client/Framework/Scripts/ScriptVarMaster.h"

namespace Client::Framework::Scripts {

class ScriptEngine : public Core::SceneSingleton<ScriptEngine> {
    ENGINE_COMPONENT(ScriptEngine, "Client.Framework.Scripts.ScriptEngine")

public:
    using Row = Game::Model::Master::ScriptCommandModel;

    enum class Command {
        SceneLoad = 0, PlayLabel, End, ExecFunction, ResourcePreLoad, Wait, Touchable, ClearFlag, IsClearFlag,
        AddItem, FadeIn, FadeOut, Bgm, BgmFadeOut, SE, StopSE, Text, HideText, CreateBg, HideBg, CreateMaskBg,
        HideMaskBg, TextClose, CreateObject, DeleteObject, MoveObject, SetObject, Animation, AnimationStop,
        AnimationWait, TouchWait, TouchArea, OpenDialog, CloseDialog, CustumExecute, AllHideCell, HideCell,
        llSlidable, SetSlidableCell, WaitSlide, WaitErace, Equipment,
    };
    static constexpr int CommandCount = 42;
    static std::string_view Name(Command command);
    static std::optional<Command> ParseCommand(std::string_view name);   // exact member names

    static constexpr int SCRIPT_ID_NONE = -1;
    static constexpr float FadeTime = 0.5f;
    static constexpr int MaxRowsPerFrame = 10000;
    static constexpr int MaxAddItemCount = 9999;      // the most one AddItem row grants
    static constexpr std::string_view ClearFlagKeyPrefix = "ScriptEngineReadedLabel_";
    static constexpr std::string_view ScenarioItemComment = "シナリオ中にもらったアイテムです";

    std::vector<std::shared_ptr<const Row>> scripts;   // every row, in table order
    std::map<std::string, int> labels;                 // label -> index of its Label row
    int currentScriptID = SCRIPT_ID_NONE;
    std::function<void()> onEnded = [] {};
    Engine::Ref<IScriptEngineContainer> scriptContainer;
    bool initialized = false;
    bool IsPause = false;   // for callers; the engine does not read it

    // ---- Setting up ---------------------------------------------------------
    // Always keeps the container. The first call also loads the variables,
    // sets the rows and marks the engine initialised; later calls change only
    // the container.
    void Initialize(IScriptEngineContainer* container, Game::Model::Master::ScriptCommandMaster* commands,
                    Game::Model::Master::ScriptVarMaster* vars);
    using Core::SceneSingleton<ScriptEngine>::Initialize;
    // Takes every row, forgets the position, records the labels (a later row
    // of the same name wins), checks the rows (findings logged), then calls
    // the container's Initialize.
    void SetScriptCommandMaster(Game::Model::Master::ScriptCommandMaster& master);
    void InitializeGame();   // the container's Initialize again

    // ---- Labels -------------------------------------------------------------
    std::vector<std::string> GetAllLabelList() const;
    int GetClearFlagCount(const std::string& label) const;
    bool IsExistLabel(const std::string& label) const;

    // ---- Playing ------------------------------------------------------------
    // Logs "Label[<label>] is not found..." and changes nothing for a label
    // that does not exist; otherwise keeps onEnded and plays the row after
    // the label's row, leaving any row that was running.
    void Play(const std::string& label, std::function<void()> onEnded);
    void Play(int script_id);
    void Finish();
    bool IsFinished() const { return currentScriptID == SCRIPT_ID_NONE; }
    // End: every tween of the application stops, the container ends, the
    // engine is idle and onEnded runs. StayEnd: idle and onEnded only.
    // Eternal: nothing.
    void End();
    void StayEnd();
    void Eternal() {}
    void PlayLabel(const Row& row, std::function<void()> onEnded);

    // ---- The command table --------------------------------------------------
    // How a row of a command goes on, for the script checker.
    enum class Flow {
        Next,    // at once
        Later,   // when something reports back (may also be never)
        Ends,    // ends the script
        Never,   // waits for ever
    };
    struct CommandInfo {
        std::string_view name;
        bool member;          // a member of Command
        bool handled;         // false: waits for Finish()
        Flow flow;
        unsigned numberArgs;  // bit n-1 set: arg n is read as a number
    };
    // The entry of a command name, or null for a name the engine does not know.
    static const CommandInfo* FindCommand(std::string_view name);

protected:
    void Update() override;

private:
    enum class Step { Next, Hold };
    using Handler = Step (ScriptEngine::*)(const Row& row);
    struct Entry {
        CommandInfo info;
        Handler handler;
        bool dumps;
    };
    static std::span<const Entry> Table();
    static const Entry* FindEntry(std::string_view name);

    // ---- The executor -------------------------------------------------------
    void Schedule(int index);
    void Run();
    void Execute(int index);
    // Goes on from the row that `token` was issued for, if it is still the
    // current one and has not gone on yet.
    void Continue(std::uint64_t token);
    std::function<void()> Continuation();
    // The current row is left: its continuations go stale, its task stops.
    void Leave();
    void StopWait();
    void RunEnded();
    void KeepWaitTask(Engine::TaskHandle task);

    IScriptEngineContainer* Container(const Row& row);
    std::string R(const Row& row, int n) const;
    int I(const Row& row, int n) const;
    float F(const Row& row, int n) const;
    static void _Dump(const Row& row);

    Engine::Task WaitTask(std::uint64_t token, float seconds);
    Engine::Task FadeWaitTask(std::uint64_t token);
    Engine::Task TouchWaitTask(std::uint64_t token);

    // ---- Handlers -----------------------------------------------------------
    Step OnSceneLoad(const Row& row);
    Step OnEnd(const Row& row);
    Step OnExecFunction(const Row& row);
    Step OnResourcePreLoad(const Row& row);
    Step OnWait(const Row& row);
    Step OnTouchable(const Row& row);
    Step OnClearFlag(const Row& row);
    Step OnIsClearFlag(const Row& row);
    Step OnAddItem(const Row& row);
    Step OnFadeIn(const Row& row);
    Step OnFadeOut(const Row& row);
    Step Fade(const Row& row, bool fadeIn);
    Step OnBgm(const Row& row);
    Step OnBgmFadeOut(const Row& row);
    Step OnSE(const Row& row);
    Step OnStopSE(const Row& row);
    Step OnText(const Row& row);
    Step OnHideText(const Row& row);
    Step OnCreateBg(const Row& row);
    Step OnHideBg(const Row& row);
    Step OnCreateMaskBg(const Row& row);
    Step OnHideMaskBg(const Row& row);
    Step OnCreateObject(const Row& row);
    Step OnDeleteObject(const Row& row);
    Step OnMoveObject(const Row& row);
    Step OnSetObject(const Row& row);
    Step OnAnimation(const Row& row);
    Step OnAnimationStop(const Row& row);
    Step OnAnimationWait(const Row& row);
    Step OnTouchWait(const Row& row);
    Step OnTouchArea(const Row& row);
    Step OnOpenDialog(const Row& row);
    Step OnCloseDialog(const Row& row);
    Step OnCustumExecute(const Row& row);
    Step OnEquipment(const Row& row);
    Step OnDeleteAllObject(const Row& row);
    Step OnSetSkin(const Row& row);
    Step OnDialog(const Row& row);
    Step OnLoadSound(const Row& row);
    Step OnStayEnd(const Row& row);
    Step OnEternal(const Row& row);

    std::uint64_t serial_ = 0;          // the current row's continuation token
    std::optional<int> pending_;        // the row the loop runs next
    bool running_ = false;
    int rowsFrame_ = -1;
    int rowsThisFrame_ = 0;
    Engine::TaskHandle waitTask_;
};

}  // namespace Client::Framework::Scripts
