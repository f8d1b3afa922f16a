/*
 * Walks a script table in row order and collects findings without running a row. Rows the loader
 * dropped come first, then the findings of single rows, then whether a run can leave the table.
 * How a command flows and which of its arguments are numbers come from the engine's command
 * lookup, so a row with an unknown command gets no argument checks. Check only gathers; logging
 * and counting work on the list it returns.
 */
#include "Client/Framework/Scripts/ScriptLint.h"

#include <algorithm>
#include <set>

#include "Client/Framework/Scripts/ScriptEngine.h"
#include "Client/Framework/Scripts/ScriptItemGrant.h"
#include "Client/Framework/Scripts/ScriptNumber.h"
#include "Client/Framework/Scripts/ScriptText.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace Client::Framework::Scripts {

using Game::Model::Master::ScriptCommandModel;
using Level = ScriptFinding::Level;

namespace {

bool Varies(std::string_view arg) { return arg.find('$') != std::string_view::npos; }

// Not checked again where the number check has already reported the argument.
bool Checkable(std::string_view arg) { return !Varies(arg) && (arg.empty() || ScriptNumber::ParseDouble(arg)); }

// Next and Later both lead to the following row; with another flow a run does not fall through to
// it.
bool GoesOn(const ScriptCommandModel& row) {
    const auto* info = ScriptEngine::FindCommand(row.command);
    // A name the engine does not know waits for Finish(), which goes on.
    return !info || info->flow == ScriptEngine::Flow::Next || info->flow == ScriptEngine::Flow::Later;
}

class Findings {
public:
    void Add(Level level, const ScriptCommandModel& row, const std::string& message) {
        list.push_back({level, row.id, message});
    }
    // A name argument that must pass check(name); not checked while it varies.
    template <class Check>
    void Name(const ScriptCommandModel& row, std::string_view what, const std::string& name, Check check) {
        if (!Varies(name) && !check(name)) Add(Level::Error, row, std::string(what) + " [" + Printable(name) + "] breaks the path rule");
    }

    std::vector<ScriptFinding> list;
};

// Both arguments are read with IntOf, so the check sees whole numbers: a count of "2.9" is 2, and
// an empty count is 0 and is reported. One row can give two findings, one for the id and one for
// the count.
void CheckAddItem(Findings& out, const ScriptCommandModel& row, const ScriptItemGrant* items) {
    if (!items) {
        out.Add(Level::Error, row, "AddItem: no item service is installed, so the row would be refused");
        return;
    }
    // An empty id is looked up as item 0.
    if (Checkable(row.arg1) && !items->IsItem(ScriptNumber::IntOf(row.arg1)))
        out.Add(Level::Error, row, "AddItem: the item table has no id [" + Printable(row.arg1) + "]");
    if (!Checkable(row.arg3)) return;
    const int count = ScriptNumber::IntOf(row.arg3);
    if (count < 1 || count > ScriptEngine::MaxAddItemCount)
        out.Add(Level::Error, row,
                "AddItem: the count " + std::to_string(count) + " is not 1 to " + std::to_string(ScriptEngine::MaxAddItemCount));
}

}  // namespace

bool ScriptLint::IsDataPath(std::string_view path) { return Engine::Resources::IsSafePath(path); }

bool ScriptLint::IsSegment(std::string_view name) { return Engine::Resources::IsSafeSegment(name); }

std::vector<ScriptFinding> ScriptLint::Check(Game::Model::Master::ScriptCommandMaster& master,
                                             IScriptEngineContainer* container, const ScriptItemGrant* items) {
    Findings out;
    for (const auto& dropped : master.DroppedRows()) {
        out.list.push_back({Level::Error, dropped.id,
                            "the row id appears again (element " + std::to_string(dropped.element) +
                                "); the loader drops this row, which shifts the script"});
    }
    const auto& rows = master.Rows();
    // Where the next End row is, for each preload.
    std::vector<bool> endFollows(rows.size() + 1, false);
    // Filled from the back, so an entry tells whether an End row stands at i or later. For the
    // rows ResourcePreLoad, Label, End it becomes true, true, true, false; the extra last entry
    // lets the final row look at i + 1 without leaving the vector.
    for (std::size_t i = rows.size(); i-- > 0;) endFollows[i] = rows[i]->command == "End" || endFollows[i + 1];

    std::set<std::string> labels;
    bool arrives = false;   // a run reaches the row
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScriptCommandModel& row = *rows[i];
        if (row.command == "Label") {
            if (row.arg1.empty()) {
                out.Add(Level::Error, row, "a Label row has no name");
            } else if (!labels.insert(row.arg1).second) {
                out.Add(Level::Error, row, "the label [" + Printable(row.arg1) + "] appears again; this later row wins");
            }
            arrives = true;   // Play starts after it, and runs pass through it
            continue;
        }
        // Done before the lookup below, whose continue for an unknown command would skip it. After
        // a Label and a row with Next flow it is still true; a row that does not go on makes it
        // false until the next Label.
        arrives = arrives && GoesOn(row);
        const auto* info = ScriptEngine::FindCommand(row.command);
        if (!info) {
            out.Add(Level::Error, row, "unknown command [" + Printable(row.command) + "]");
            continue;
        }
        if (!info->handled) {
            // The name needs no escaping here, since it matched a known command.
            out.Add(Level::Warning, row, "command [" + row.command + "] has no handler: the script waits here until Finish()");
        } else if (container && info->flow == ScriptEngine::Flow::Later && container->NeverCallsDone(row)) {
            out.Add(Level::Warning, row,
                    "the container never goes on from this " + row.command + " row: the script waits here until Finish()");
        }
        // Bit n - 1 of numberArgs marks argument n as a number: the value 5 (binary 101) selects
        // arg1 and arg3. An empty argument passes because the number readers take it as 0.
        for (int n = 1; n <= 6; ++n) {
            const std::string& arg = row.Arg(n);
            if (!(info->numberArgs & (1u << (n - 1))) || arg.empty() || Varies(arg)) continue;
            if (!ScriptNumber::ParseDouble(arg))
                out.Add(Level::Error, row, "arg" + std::to_string(n) + " [" + Printable(arg) + "] is not a number");
        }
        const std::string_view command = row.command;
        if (command == "ResourcePreLoad" && !endFollows[i + 1]) {
            out.Add(Level::Error, row, "ResourcePreLoad: no End row follows");
        } else if (command == "CreateObject") {
            out.Name(row, "the template", row.arg2, IsDataPath);
        } else if (command == "CreateBg" && !row.arg1.empty()) {
            // The sheet path is arg2 and arg1 joined with nothing between, so arg2 has to bring
            // its own slash: "bg/" and "room" give "bg/room". A "$" in arg2 alone skips the sheet
            // check, while the sprite is still checked.
            out.Name(row, "the sprite", row.arg1, IsSegment);
            out.Name(row, "the sheet", row.arg2 + row.arg1, IsDataPath);
        } else if (command == "Bgm" || command == "SE") {
            out.Name(row, "the clip", row.arg1, IsSegment);
        } else if (command == "LoadSound") {
            if (row.arg1 != "BGM" && row.arg1 != "SE")
                out.Add(Level::Error, row, "LoadSound: the bank [" + Printable(row.arg1) + "] is not BGM or SE");
            out.Name(row, "the clip", row.arg2, IsSegment);
        } else if (command == "AddItem") {
            CheckAddItem(out, row, items);
        }
    }
    // arrives now holds the state after the last row, so a table that ends in a Label is reported
    // too.
    if (arrives && !rows.empty()) {
        out.Add(Level::Error, *rows.back(),
                "a run can go past this last row of the table (there it ends as if at an End row)");
    }
    // list is a member of a local object, which a plain return would copy.
    return std::move(out.list);
}

void ScriptLint::Log(const std::vector<ScriptFinding>& findings) {
    for (const auto& f : findings) {
        const std::string line = "ScriptLint [" + std::to_string(f.rowId) + "] " + f.message;
        if (f.IsError()) {
            Engine::Log::Error(line);
        } else {
            Engine::Log::Warning(line);
        }
    }
}

int ScriptLint::ErrorCount(const std::vector<ScriptFinding>& findings) {
    // Warnings are not counted, so a table with warnings alone gives 0.
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const ScriptFinding& f) { return f.IsError(); }));
}

}  // namespace Client::Framework::Scripts
