/*
 * Runs a script table row by row. Play turns a label into a row index, Schedule stores it, Run
 * loops while a row is pending, and Execute finds the command's entry and calls its handler. A
 * handler answers Next to go on at once, or Hold when the script has ended or a task, load
 * callback or container will report back through Continue. The counter serial_ changes whenever a
 * row is entered, continued or left, so a late report from an earlier row is ignored. Rows must be
 * set through Initialize or SetScriptCommandMaster before a label can play.
 */
#include "Client/Framework/Scripts/ScriptEngine.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

#include <fmt/format.h>

#include "Client/Framework/Core/InputManager.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Observers/UI/LoadingContainer.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Scripts/ScriptItemGrant.h"
#include "Client/Framework/Scripts/ScriptLint.h"
#include "Client/Framework/Scripts/ScriptMessageTarget.h"
#include "Client/Framework/Scripts/ScriptText.h"
#include "Client/Framework/Scripts/ScriptVar.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"

namespace Client::Framework::Scripts {

using Core::PlayerPrefsEx;
using Game::Model::Master::ScriptCommandMaster;
using Game::Model::Master::ScriptVarMaster;

namespace {

constexpr std::string_view kTransition = "ColorFadeTransition";
constexpr std::string_view kLabel = "Label";

// Packs argument numbers into the bit mask kept in numberArgs. Args({1, 3}) sets bits 0 and 2 and
// gives 5; Args({3, 4, 5, 6}) gives 60. Numbers start at 1, since a 0 would shift by a negative
// amount.
constexpr unsigned Args(std::initializer_list<int> numbers) {
    unsigned mask = 0;
    for (int n : numbers) mask |= 1u << (n - 1);
    return mask;
}

std::string IdText(const ScriptEngine::Row& row) { return RowTag(row.id); }

}  // namespace

// ---- The command table -------------------------------------------------------

std::span<const ScriptEngine::Entry> ScriptEngine::Table() {
    using F = Flow;
    // The 42 members of Command in their order, then the handlers of names
    // outside it. A null handler waits for Finish().
    static const Entry table[] = {
        {{"SceneLoad", true, true, F::Ends, 0}, &ScriptEngine::OnSceneLoad, false},
        {{"PlayLabel", true, false, F::Later, 0}, nullptr, false},
        {{"End", true, true, F::Ends, 0}, &ScriptEngine::OnEnd, false},
        {{"ExecFunction", true, true, F::Next, 0}, &ScriptEngine::OnExecFunction, true},
        {{"ResourcePreLoad", true, true, F::Later, 0}, &ScriptEngine::OnResourcePreLoad, false},
        {{"Wait", true, true, F::Later, Args({1})}, &ScriptEngine::OnWait, true},
        {{"Touchable", true, true, F::Next, Args({1})}, &ScriptEngine::OnTouchable, true},
        {{"ClearFlag", true, true, F::Next, 0}, &ScriptEngine::OnClearFlag, true},
        {{"IsClearFlag", true, true, F::Later, 0}, &ScriptEngine::OnIsClearFlag, true},
        {{"AddItem", true, true, F::Next, Args({1, 3})}, &ScriptEngine::OnAddItem, true},
        {{"FadeIn", true, true, F::Later, Args({1, 2})}, &ScriptEngine::OnFadeIn, true},
        {{"FadeOut", true, true, F::Later, Args({1, 2})}, &ScriptEngine::OnFadeOut, true},
        {{"Bgm", true, true, F::Next, 0}, &ScriptEngine::OnBgm, true},
        {{"BgmFadeOut", true, true, F::Next, 0}, &ScriptEngine::OnBgmFadeOut, true},
        {{"SE", true, true, F::Next, 0}, &ScriptEngine::OnSE, true},
        {{"StopSE", true, true, F::Next, 0}, &ScriptEngine::OnStopSE, true},
        {{"Text", true, true, F::Later, 0}, &ScriptEngine::OnText, true},
        {{"HideText", true, true, F::Next, 0}, &ScriptEngine::OnHideText, false},
        {{"CreateBg", true, true, F::Next, 0}, &ScriptEngine::OnCreateBg, true},
        {{"HideBg", true, true, F::Next, 0}, &ScriptEngine::OnHideBg, true},
        {{"CreateMaskBg", true, true, F::Next, Args({3, 4, 5, 6})}, &ScriptEngine::OnCreateMaskBg, true},
        {{"HideMaskBg", true, true, F::Next, 0}, &ScriptEngine::OnHideMaskBg, true},
        {{"TextClose", true, false, F::Later, 0}, nullptr, false},
        {{"CreateObject", true, true, F::Next, Args({3, 4, 5, 6})}, &ScriptEngine::OnCreateObject, true},
        {{"DeleteObject", true, true, F::Next, 0}, &ScriptEngine::OnDeleteObject, true},
        {{"MoveObject", true, true, F::Later, Args({3, 4, 5})}, &ScriptEngine::OnMoveObject, true},
        {{"SetObject", true, true, F::Next, Args({3, 4, 5, 6})}, &ScriptEngine::OnSetObject, true},
        {{"Animation", true, true, F::Later, 0}, &ScriptEngine::OnAnimation, true},
        {{"AnimationStop", true, true, F::Next, 0}, &ScriptEngine::OnAnimationStop, true},
        {{"AnimationWait", true, true, F::Later, 0}, &ScriptEngine::OnAnimationWait, true},
        {{"TouchWait", true, true, F::Later, 0}, &ScriptEngine::OnTouchWait, true},
        {{"TouchArea", true, true, F::Later, 0}, &ScriptEngine::OnTouchArea, true},
        {{"OpenDialog", true, true, F::Next, 0}, &ScriptEngine::OnOpenDialog, true},
        {{"CloseDialog", true, true, F::Next, 0}, &ScriptEngine::OnCloseDialog, true},
        {{"CustumExecute", true, true, F::Later, 0}, &ScriptEngine::OnCustumExecute, true},
        {{"AllHideCell", true, false, F::Later, 0}, nullptr, false},
        {{"HideCell", true, false, F::Later, 0}, nullptr, false},
        {{"llSlidable", true, false, F::Later, 0}, nullptr, false},
        {{"SetSlidableCell", true, false, F::Later, 0}, nullptr, false},
        {{"WaitSlide", true, false, F::Later, 0}, nullptr, false},
        {{"WaitErace", true, false, F::Later, 0}, nullptr, false},
        {{"Equipment", true, true, F::Next, 0}, &ScriptEngine::OnEquipment, true},
        // Names outside Command (logged as such, then run).
        {{"DeleteAllObject", false, true, F::Next, 0}, &ScriptEngine::OnDeleteAllObject, false},
        {{"SetSkin", false, true, F::Next, 0}, &ScriptEngine::OnSetSkin, false},
        {{"SelectDialog", false, true, F::Next, 0}, &ScriptEngine::OnDialog, true},
        {{"Dialog", false, true, F::Next, 0}, &ScriptEngine::OnDialog, true},
        {{"LoadSound", false, true, F::Later, 0}, &ScriptEngine::OnLoadSound, true},
        {{"StayEnd", false, true, F::Ends, 0}, &ScriptEngine::OnStayEnd, false},
        {{"Eternal", false, true, F::Never, 0}, &ScriptEngine::OnEternal, false},
    };
    // Checks the size only, not the order. Name and ParseCommand match enum values to entries by
    // position, so swapping two of the leading entries would still compile but pair commands with
    // the wrong names.
    static_assert(std::size(table) >= CommandCount);
    return table;
}

// The map is built on the first call and keeps pointers into the static table, whose entries never
// move. emplace keeps the first entry if a name were listed twice.
const ScriptEngine::Entry* ScriptEngine::FindEntry(std::string_view name) {
    static const auto byName = [] {
        std::unordered_map<std::string_view, const Entry*> map;
        for (const Entry& e : Table()) map.emplace(e.info.name, &e);
        return map;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const ScriptEngine::CommandInfo* ScriptEngine::FindCommand(std::string_view name) {
    const Entry* e = FindEntry(name);
    return e ? &e->info : nullptr;
}

// A negative value becomes a huge index in the cast, so it fails the range check like one that is
// too large, and both give an empty name.
std::string_view ScriptEngine::Name(Command command) {
    const auto index = static_cast<std::size_t>(command);
    return index < CommandCount ? Table()[index].info.name : std::string_view();
}

// Searches just the entries that mirror the enum. "Dialog" therefore gives nullopt here although
// FindCommand knows it.
std::optional<ScriptEngine::Command> ScriptEngine::ParseCommand(std::string_view name) {
    const auto table = Table();
    for (int i = 0; i < CommandCount; ++i)
        if (table[static_cast<std::size_t>(i)].info.name == name) return static_cast<Command>(i);
    return std::nullopt;
}

// ---- Setting up ------------------------------------------------------------------

void ScriptEngine::Initialize(IScriptEngineContainer* container, ScriptCommandMaster* commands, ScriptVarMaster* vars) {
    scriptContainer = container;
    if (initialized) return;
    Core::SceneSingleton<ScriptEngine>::Initialize();
    // Variables are loaded before the rows because SetScriptCommandMaster ends by calling the
    // container's Initialize, which then finds them in place.
    if (vars) {
        ScriptVar::Instance()->Load(*vars);
    } else {
        Engine::Log::Error("ScriptEngine.Initialize: no ScriptVarMaster; no variables are declared");
    }
    if (commands) {
        SetScriptCommandMaster(*commands);
    } else {
        Engine::Log::Error("ScriptEngine.Initialize: no ScriptCommandMaster; no label exists");
    }
    initialized = true;
}

void ScriptEngine::SetScriptCommandMaster(ScriptCommandMaster& master) {
    // Leaving the row and dropping the pending index come before the rows are cleared, since both
    // refer to positions in the old table. The run that was in progress is abandoned without
    // calling onEnded.
    Leave();
    pending_.reset();
    scripts.clear();
    labels.clear();
    scripts.reserve(master.Rows().size());
    // Each row is copied into shared ownership, so the engine does not depend on the master's
    // rows, and Execute can keep one alive while this list is replaced.
    for (const Row* row : master.Rows()) scripts.push_back(std::make_shared<const Row>(*row));
    currentScriptID = SCRIPT_ID_NONE;
    // Records the position of the Label row itself. If rows 4 and 9 both open "A", the map ends
    // with 9 and Play("A") starts at row 10.
    for (std::size_t i = 0; i < scripts.size(); ++i)
        if (scripts[i]->command == kLabel) labels[scripts[i]->arg1] = static_cast<int>(i);
    ScriptLint::Log(ScriptLint::Check(master, scriptContainer.Get(), ScriptItemGrant::Installed()));
    if (auto* c = scriptContainer.Get()) c->Initialize();
}

void ScriptEngine::InitializeGame() {
    if (auto* c = scriptContainer.Get()) c->Initialize();
}

// ---- Labels ----------------------------------------------------------------------

std::vector<std::string> ScriptEngine::GetAllLabelList() const {
    // Names come out sorted, in map order rather than table order, and include labels whose clear
    // count currently stops them from playing.
    std::vector<std::string> names;
    names.reserve(labels.size());
    for (const auto& [name, index] : labels) names.push_back(name);
    return names;
}

// A label with no saved entry counts as 0, so it is playable until a ClearFlag row raises its
// count.
int ScriptEngine::GetClearFlagCount(const std::string& label) const {
    return PlayerPrefsEx::GetInt(std::string(ClearFlagKeyPrefix) + label, 0);
}

// Tests for playable, not just present: a label in the table with a clear count of 1 gives false,
// and Play then reports it as not found.
bool ScriptEngine::IsExistLabel(const std::string& label) const {
    return labels.contains(label) && GetClearFlagCount(label) <= 0;
}

// ---- Playing ---------------------------------------------------------------------

void ScriptEngine::Play(const std::string& label, std::function<void()> ended) {
    if (!IsExistLabel(label)) {
        Engine::Log::Info("Label[" + Printable(label) + "] is not found...");
        return;
    }
    // An empty callback becomes one that does nothing. The callback of a script that is being
    // replaced is overwritten here and not called.
    onEnded = ended ? std::move(ended) : [] {};
    // The lookup cannot insert a new entry, because IsExistLabel has just confirmed the key.
    // Adding 1 starts after the Label row.
    Play(labels[label] + 1);
}

// Leave makes the old row's continuations stale before the new index is stored. With no loop
// running, the rows run inside this call; from within a handler, the index is only queued.
void ScriptEngine::Play(int script_id) {
    Leave();
    Schedule(script_id);
}

// The executor does not come here for a PlayLabel row: that table entry has a null handler, so
// such a row waits for Finish.
void ScriptEngine::PlayLabel(const Row& row, std::function<void()> ended) {
    _Dump(row);
    Play(R(row, 1), std::move(ended));
}

// Passing the current serial means the token always matches. The call still does nothing when the
// engine is idle or a next row is already pending.
void ScriptEngine::Finish() { Continue(serial_); }

// The pending row is dropped as well, so a run put off to the next frame does not resume after the
// end. RunEnded comes last because its callback may start another label, which the earlier steps
// would otherwise cancel.
void ScriptEngine::End() {
    Leave();
    pending_.reset();
    Engine::Tweens::KillAll();
    if (auto* c = scriptContainer.Get()) c->End();
    RunEnded();
}

// Unlike End, this leaves tweens running and does not tell the container, so what the script put
// on screen is not torn down here.
void ScriptEngine::StayEnd() {
    Leave();
    pending_.reset();
    RunEnded();
}

void ScriptEngine::RunEnded() {
    // Idle is set before the callback, so IsFinished is already true inside it, and a label played
    // there is not overwritten afterwards.
    currentScriptID = SCRIPT_ID_NONE;
    // A copy: the callback may play a label, which replaces onEnded.
    const auto ended = onEnded;
    if (ended) ended();
}

// ---- The executor ----------------------------------------------------------------

void ScriptEngine::Schedule(int index) {
    // There is one slot, so a later request replaces an earlier one. While the loop is running the
    // index is only stored, which keeps a Play made inside a handler from nesting another Run.
    pending_ = index;
    if (!running_) Run();
}

void ScriptEngine::Run() {
    running_ = true;
    while (pending_) {
        // The count belongs to the frame, not to one call of Run. Several Play calls in the same
        // frame share the limit, and once it is spent a further one just leaves its row pending.
        if (Engine::Time::FrameCount() != rowsFrame_) {
            rowsFrame_ = Engine::Time::FrameCount();
            rowsThisFrame_ = 0;
        }
        if (rowsThisFrame_ >= MaxRowsPerFrame) {
            Engine::Log::Warning("ScriptEngine: " + std::to_string(MaxRowsPerFrame) +
                                 " rows ran in this frame; the script goes on in the next frame");
            break;   // Update picks the pending row up
        }
        ++rowsThisFrame_;
        const int index = *pending_;
        // Emptied before the row runs, because Continue refuses to act while something is pending.
        // If the old index stayed, the row could not go on and the loop would execute it again.
        pending_.reset();
        Execute(index);
    }
    running_ = false;
}

void ScriptEngine::Update() {
    // A row is still pending outside the loop only after the frame limit stopped Run, so on other
    // frames this does nothing.
    if (pending_ && !running_) Run();
}

void ScriptEngine::Execute(int index) {
    // Entering a row takes a new serial, so a continuation issued earlier cannot move this one on.
    ++serial_;
    // Only a direct Play(int) can bring a negative index, as label positions start at 0. The
    // engine goes idle without running onEnded.
    if (index < 0) {
        Engine::Log::Error("ScriptEngine: there is no row " + std::to_string(index));
        currentScriptID = SCRIPT_ID_NONE;
        return;
    }
    auto at = static_cast<std::size_t>(index);
    while (at < scripts.size() && scripts[at]->command == kLabel) ++at;
    if (at >= scripts.size()) {
        const int lastId = scripts.empty() ? -1 : scripts.back()->id;
        Engine::Log::Error(fmt::format("ScriptEngine: the script ran past the last row of the table (id {}); it ends there", lastId));
        End();
        return;
    }
    // The position after skipping labels is stored, not the requested index. Asked for row 7 when
    // 7 and 8 are labels, it stores 9, and the script goes on to 10.
    currentScriptID = static_cast<int>(at);
    // Held for the handler: a handler may reach code that sets new rows.
    const std::shared_ptr<const Row> row = scripts[at];
    const Entry* entry = FindEntry(row->command);
    // A name outside the enum is logged but still runs if the table has a handler for it. A name
    // with no entry at all is logged and then holds the script.
    if (!entry || !entry->info.member) {
        _Dump(*row);
        Engine::Log::Info("command[" + Printable(row->command) + "]がありません");
    }
    if (!entry || !entry->handler) return;   // waits for Finish()
    // Taken before the handler runs. If the handler plays, finishes or ends a script, serial_
    // moves on and the Next it returns is ignored, so no row is skipped or run twice.
    const std::uint64_t token = serial_;
    if (entry->dumps) _Dump(*row);
    if ((this->*entry->handler)(*row) == Step::Next) Continue(token);
}

void ScriptEngine::Continue(std::uint64_t token) {
    // Three cases are turned away: a token from a row already left or continued, an idle engine,
    // and a next row already chosen.
    if (token != serial_ || currentScriptID == SCRIPT_ID_NONE || pending_) return;
    // Changing the serial here uses the token up, so a second call with the same one fails the
    // check above even before the next row is entered.
    ++serial_;
    StopWait();   // also when it is the task that called this: it ends with this step
    Schedule(currentScriptID + 1);
}

// The function may outlive the engine, so it holds a reference it tests at the call rather than a
// bare pointer. Copies share one token: whichever is called first moves the script on and the rest
// do nothing.
std::function<void()> ScriptEngine::Continuation() {
    Engine::Ref<ScriptEngine> self(this);
    const std::uint64_t token = serial_;
    return [self, token] {
        if (ScriptEngine* engine = self.Get()) engine->Continue(token);
    };
}

// Does not change currentScriptID or pending_. Callers that need the script to stop altogether
// must clear those themselves, as End and StayEnd do.
void ScriptEngine::Leave() {
    ++serial_;
    StopWait();
}

void ScriptEngine::StopWait() {
    if (!waitTask_.Done()) StopTask(waitTask_);
    waitTask_ = {};
}

void ScriptEngine::KeepWaitTask(Engine::TaskHandle task) {
    // A wait can finish while it is being started, in which case Continue has already queued the
    // next row and there is nothing left to stop.
    if (!task.Done()) waitTask_ = std::move(task);
}

// ---- Arguments and the log -------------------------------------------------------

std::string ScriptEngine::R(const Row& row, int n) const { return ScriptVar::Instance()->ReplaceString(row.Arg(n)); }
int ScriptEngine::I(const Row& row, int n) const { return ScriptVar::Instance()->IntParse(row.Arg(n)); }
float ScriptEngine::F(const Row& row, int n) const { return ScriptVar::Instance()->FloatParse(row.Arg(n)); }

void ScriptEngine::_Dump(const Row& row) {
    // Checked first so that no text is built when logging is off. Arguments are printed as written
    // in the table, with variable references not yet replaced.
    if (!Engine::Log::Enabled()) return;
    std::string line = IdText(row) + "command[" + Printable(row.command) + "] ";
    for (int n = 1; n <= 6; ++n)
        if (!row.Arg(n).empty()) line += fmt::format("arg{}[{}] ", n, Printable(row.Arg(n)));
    if (!row.text.empty()) line += "text[" + Printable(row.text) + "] ";
    Engine::Log::Info(line);
}

// Callers treat null as nothing to do and return Next, so a missing container lets the script run
// through instead of leaving it waiting for a report.
IScriptEngineContainer* ScriptEngine::Container(const Row& row) {
    IScriptEngineContainer* c = scriptContainer.Get();
    if (!c) Engine::Log::Error(IdText(row) + row.command + ": the script has no container; the row goes on");
    return c;
}

// ---- Waits -----------------------------------------------------------------------

Engine::Task ScriptEngine::WaitTask(std::uint64_t token, float seconds) {
    // The current frame's time is added before the first test. With frames of 0.1 s, a wait of
    // 0.25 s sees 0.1, 0.2 and 0.3, and so ends after two frame waits. A wait of 0 or less ends
    // without waiting for a frame.
    float elapsed = 0;
    while (true) {
        elapsed += Engine::Time::DeltaTime();
        if (elapsed >= seconds) break;
        co_await Engine::NextFrame{};
    }
    Continue(token);
}

Engine::Task ScriptEngine::FadeWaitTask(std::uint64_t token) {
    while (Scenes::SceneManager::Instance()->IsFading()) co_await Engine::NextFrame{};
    Continue(token);
}

Engine::Task ScriptEngine::TouchWaitTask(std::uint64_t token) {
    auto touches = [] { return Core::InputManager::Instance()->touchCount(); };
    // Waits for a full press and release. After this first frame a finger that is already down
    // counts as the press, and the script goes on one frame after the last finger is lifted.
    co_await Engine::NextFrame{};
    while (touches() < 1) co_await Engine::NextFrame{};
    while (touches() >= 1) co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    Continue(token);
}

// ---- Handlers --------------------------------------------------------------------

ScriptEngine::Step ScriptEngine::OnSceneLoad(const Row& row) {
    const std::string scene = R(row, 1);
    // The name is checked before End, because ending stops the script for good and a wrong name
    // should not cost the remaining rows.
    if (!Engine::SceneRegistry::Has(scene)) {
        Engine::Log::Error(IdText(row) + "SceneLoad: no scene is named [" + Printable(scene) + "]; the row goes on");
        return Step::Next;
    }
    // End runs onEnded before the load is requested, so the callback still executes ahead of the
    // scene change.
    End();
    Scenes::SceneManager::Instance()->Load(scene, 0.25f, std::string(kTransition));
    return Step::Hold;
}

// Hold, because the script is over or the callback has already queued another label; there is no
// following row to move to.
ScriptEngine::Step ScriptEngine::OnEnd(const Row&) {
    End();
    return Step::Hold;
}

ScriptEngine::Step ScriptEngine::OnStayEnd(const Row&) {
    StayEnd();
    return Step::Hold;
}

// Starts nothing that would report back, so the script stays on this row until an outside call
// such as Finish or Play moves it.
ScriptEngine::Step ScriptEngine::OnEternal(const Row&) {
    Eternal();
    return Step::Hold;
}

ScriptEngine::Step ScriptEngine::OnExecFunction(const Row& row) {
    const std::string message = R(row, 2);
    // The receiver may call Play, Finish or End on this engine. The Next returned below then
    // carries a stale token and has no effect.
    if (Engine::GameObject* go = ScriptMessageTarget::Find(row.id, "ExecFunction", R(row, 1), message))
        go->SendMessage(message);
    return Step::Next;
}

ScriptEngine::Step ScriptEngine::OnResourcePreLoad(const Row& row) {
    std::vector<std::string> templates;
    std::vector<std::string> sheets;
    std::size_t at = static_cast<std::size_t>(currentScriptID) + 1;
    // Looks ahead up to the first End row, passing over labels and other commands, including
    // StayEnd. References are replaced with the variables' values at this moment, not those they
    // will have when each row runs.
    for (; at < scripts.size() && scripts[at]->command != "End"; ++at) {
        const Row& next = *scripts[at];
        if (next.command == "CreateObject") {
            std::string path = R(next, 2);
            if (!ScriptLint::IsDataPath(path)) {
                Engine::Log::Error(IdText(next) + "ResourcePreLoad: refused the template [" + Printable(path) + "]");
                continue;
            }
            templates.push_back(std::move(path));
        } else if (next.command == "CreateBg") {
            const std::string sprite = R(next, 1);
            if (sprite.empty()) continue;
            // Prefix and sprite name are joined directly: arg2 "bg/" and arg1 "sky" give "bg/sky".
            // The sprite must pass as a single segment and the joined text as a data path.
            std::string sheet = R(next, 2) + sprite;
            if (!ScriptLint::IsSegment(sprite) || !ScriptLint::IsDataPath(sheet)) {
                Engine::Log::Error(IdText(next) + "ResourcePreLoad: refused the sheet [" + Printable(sheet) + "]");
                continue;
            }
            sheets.push_back(std::move(sheet));
        } else if (next.command == "Bgm") {
            const std::string clip = R(next, 1);
            if (ScriptLint::IsSegment(clip)) Sounds::SoundManager::Instance()->SetBGM({clip});
        }
    }
    if (at >= scripts.size())
        Engine::Log::Error(IdText(row) + "ResourcePreLoad: no End row follows; the preload stops at the table's end");
    // Music alone does not make the row wait; with no template or sheet to load, the overlay is
    // never shown.
    if (templates.empty() && sheets.empty()) return Step::Next;
    auto* resources = Core::ResourceManager::Instance();
    if (!templates.empty()) resources->LoadPrefabs(templates);
    if (!sheets.empty()) resources->LoadSpriteSheets(sheets);
    Observerss::UI::LoadingContainer* overlay = Observerss::UI::LoadingContainer::Instance();
    overlay->SetActive(true);
    // Taken while this row is current, so it carries this row's token however late the loads
    // complete.
    auto next = Continuation();
    // The resource manager outlives scenes: the overlay is held weakly, and
    // hidden even when the script has left the row, so every show is matched.
    resources->ResourcesLoaded([overlay = Engine::Ref<Observerss::UI::LoadingContainer>(overlay), next] {
        if (auto* o = overlay.Get()) o->SetActive(false);
        next();
    });
    return Step::Hold;
}

ScriptEngine::Step ScriptEngine::OnWait(const Row& row) {
    // The task gets this row's serial, so it cannot advance a later row. Keeping its handle lets
    // Leave stop it when the script is played elsewhere or ended.
    KeepWaitTask(StartTask(WaitTask(serial_, F(row, 1))));
    return Step::Hold;
}

ScriptEngine::Step ScriptEngine::OnTouchable(const Row& row) {
    // The argument reads as a lock: 0 makes the screen touchable and any other number makes it
    // untouchable.
    if (auto* c = Container(row)) c->SetTouchable(I(row, 1) == 0);
    return Step::Next;
}

ScriptEngine::Step ScriptEngine::OnClearFlag(const Row& row) {
    const std::string label = R(row, 1);
    const int count = GetClearFlagCount(label);
    // Stays at the largest int instead of overflowing. A count that wrapped to a negative value
    // would make a cleared label playable again.
    const int raised = count == std::numeric_limits<int>::max() ? count : count + 1;
    PlayerPrefsEx::SetInt(std::string(ClearFlagKeyPrefix) + label, raised, true);
    return Step::Next;
}

ScriptEngine::Step ScriptEngine::OnIsClearFlag(const Row& row) {
    // Goes on only if the label has been cleared at least once. Otherwise the whole script ends
    // here, onEnded included.
    if (GetClearFlagCount(R(row, 1)) > 0) return Step::Next;
    End();
    return Step::Hold;
}

ScriptEngine::Step ScriptEngine::OnAddItem(const Row& row) {
    const int itemId = I(row, 1);
    const std::string target = R(row, 2);
    const int count = I(row, 3);
    // The checks run in order and the first failure supplies the message. The service must exist
    // before it can be asked about the id. Counts 1 to 9999 pass, so 0 and 10000 are refused, and
    // a refused row grants nothing but lets the script go on.
    ScriptItemGrant* grant = ScriptItemGrant::Installed();
    std::string refusal;
    if (!grant) {
        refusal = "no item service is installed";
    } else if (!grant->IsItem(itemId)) {
        refusal = "the item table has no id " + std::to_string(itemId);
    } else if (count < 1 || count > MaxAddItemCount) {
        refusal = "the count " + std::to_string(count) + " is not 1 to " + std::to_string(MaxAddItemCount);
    }
    if (!refusal.empty()) {
        Engine::Log::Error(IdText(row) + "AddItem refused: " + refusal);
        return Step::Next;
    }
    // The match is exact; an empty or different target goes to possession.
    if (target == "Inventory") {
        grant->AddToInventory(itemId, count, std::string(ScenarioItemComment), 0);
    } else {
        grant->AddToPossession(itemId, count);
    }
    return Step::Next;
}

ScriptEngine::Step ScriptEngine::OnFadeIn(const Row& row) { return Fade(row, true); }
ScriptEngine::Step ScriptEngine::OnFadeOut(const Row& row) { return Fade(row, false); }

ScriptEngine::Step ScriptEngine::Fade(const Row& row, bool fadeIn) {
    // An empty arg1 means the default of 0.5 seconds, not an instant fade.
    const float time = row.arg1.empty() ? FadeTime : F(row, 1);
    auto* scenes = Scenes::SceneManager::Instance();
    if (fadeIn) {
        scenes->FadeIn(time, std::string(kTransition));
    } else {
        scenes->FadeOut(time, std::string(kTransition));
    }
    // With arg2 equal to 1 the next rows run while the fade is still in progress. Other values
    // hold the row until the scene manager reports that fading is over.
    if (I(row, 2) == 1) return Step::Next;
    KeepWaitTask(StartTask(FadeWaitTask(serial_)));
    return Step::Hold;
}

ScriptEngine::Step ScriptEngine::OnBgm(const Row& row) {
    // A refused name leaves the current music as it was, and the script still goes on.
    if (ScriptLint::IsSegment(row.arg1)) {
        Sounds::SoundManager::Instance()->PlayBGM(row.arg1, false);
    } else {
        Engine::Log::Error(IdText(row) + "Bgm: refused the clip name [" + Printable(row.arg1) + "]");
    }
    return Step::Next;
}

ScriptEngine::Step ScriptEngine::OnBgmFadeOut(const Row&) {
    Sounds::SoundManager::Instance()->StopBGM();
    return Step::Next;
}

ScriptEngine::Step ScriptEngine::OnSE(const Row& row) {
    if (ScriptLint::IsSegment(row.arg1)) {
        Sounds::SoundManager::Instance()->PlaySE(row.arg1, 0);
    } else {
        Engine::Log::Error(IdText(row) + "SE: refused the clip name [" + Printable(row.arg1) + "]");
    }
    return Step::Next;
}

ScriptEngine::Step ScriptEngine::OnStopSE(const Row&) {
    Sounds::SoundManager::Instance()->StopSE();
    return Step::Next;
}

ScriptEngine::Step ScriptEngine::OnLoadSound(const Row& row) {
    const std::string bank = row.arg1;
    const std::string clip = row.arg2;
    if (!ScriptLint::IsSegment(clip)) {
        Engine::Log::Error(IdText(row) + "LoadSound: refused the clip name [" + Printable(clip) + "]");
        return Step::Next;
    }
    auto* sound = Sounds::SoundManager::Instance();
    if (bank == "BGM") {
        sound->LoadBGM({clip});
    } else if (bank == "SE") {
        sound->LoadSE({clip});
    } else {
        Engine::Log::Error(IdText(row) + "LoadSound: the bank [" + Printable(bank) + "] is not BGM or SE");
    }
    // The callback captures copies of the bank and clip, as the row may be gone when loading
    // completes. For an unknown bank nothing is registered, but the row still waits for this
    // callback.
    auto next = Continuation();
    Core::ResourceManager::Instance()->ResourcesLoaded([bank, clip, next] {
        // Registered even when the script has left the row: the load is done.
        if (bank == "BGM") Sounds::SoundManager::Instance()->SetBGM({clip});
        if (bank == "SE") Sounds::SoundManager::Instance()->SetSE({clip});
        next();
    });
    return Step::Hold;
}

ScriptEngine::Step ScriptEngine::OnTouchWait(const Row&) {
    KeepWaitTask(StartTask(TouchWaitTask(serial_)));
    return Step::Hold;
}

// SelectDialog and Dialog rows are logged and passed over. Without this handler they would hold
// the script until Finish.
ScriptEngine::Step ScriptEngine::OnDialog(const Row&) { return Step::Next; }

// Container rows: those that go on at once, and those that go on at `done`.
#define KG_SCRIPT_CONTAINER_NOW(Name, call)                     \
    ScriptEngine::Step ScriptEngine::On##Name(const Row& row) { \
        if (auto* c = Container(row)) c->call;                  \
        return Step::Next;                                      \
    }
// The container must call the function it is given, or the row waits for Finish. If it calls it
// before returning, the next row is only queued and runs once this handler has returned.
#define KG_SCRIPT_CONTAINER_DONE(Name)                           \
    ScriptEngine::Step ScriptEngine::On##Name(const Row& row) { \
        auto* c = Container(row);                                \
        if (!c) return Step::Next;                               \
        c->Name(row, Continuation());                            \
        return Step::Hold;                                       \
    }

// The first argument names the handler and the second is the call made on the container.
// CreateObject is handed an empty callback, so the script does not wait for the object to be
// ready.
KG_SCRIPT_CONTAINER_NOW(HideText, HideText())
KG_SCRIPT_CONTAINER_NOW(CreateBg, CreateBg(row))
KG_SCRIPT_CONTAINER_NOW(HideBg, HideBg())
KG_SCRIPT_CONTAINER_NOW(CreateMaskBg, CreateMaskBg(row))
KG_SCRIPT_CONTAINER_NOW(HideMaskBg, HideMaskBg())
KG_SCRIPT_CONTAINER_NOW(CreateObject, CreateObject(row, [] {}))
KG_SCRIPT_CONTAINER_NOW(DeleteObject, DeleteObject(row))
KG_SCRIPT_CONTAINER_NOW(SetObject, SetObject(row))
KG_SCRIPT_CONTAINER_NOW(AnimationStop, AnimationStop(row))
KG_SCRIPT_CONTAINER_NOW(OpenDialog, OpenDialog(row))
KG_SCRIPT_CONTAINER_NOW(CloseDialog, CloseDialog(row))
KG_SCRIPT_CONTAINER_NOW(Equipment, Equipment(row))
KG_SCRIPT_CONTAINER_NOW(DeleteAllObject, DeleteAllObject())
KG_SCRIPT_CONTAINER_NOW(SetSkin, SetSkin(row))
KG_SCRIPT_CONTAINER_DONE(Text)
KG_SCRIPT_CONTAINER_DONE(MoveObject)
KG_SCRIPT_CONTAINER_DONE(Animation)
KG_SCRIPT_CONTAINER_DONE(AnimationWait)
KG_SCRIPT_CONTAINER_DONE(TouchArea)
KG_SCRIPT_CONTAINER_DONE(CustumExecute)

#undef KG_SCRIPT_CONTAINER_NOW
#undef KG_SCRIPT_CONTAINER_DONE

}  // namespace Client::Framework::Scripts
