#pragma once
// The script checker: finds, before anything plays, the rows of a script
// table that would fail or hang. The script engine runs it when its rows are
// set (findings logged with the row ids); `kanagrid-tools scripts` runs it
// on a master file.
//
// Errors: an unknown command; a Label row with an empty or repeated name; a
// repeated row id (the loader drops the row, shifting the script); a run that
// can reach the end of the table; a ResourcePreLoad without a later End row;
// a number argument that is no number; a LoadSound bank other than BGM and
// SE; a template, sheet, sprite or clip name that breaks the path rule; an
// AddItem that would be refused.
// Warnings: rows that would never go on: commands without a handler (they
// wait for Finish()), and rows the container says it never calls done for.
//
// Arguments that hold a "$" depend on the variables at run time and are not
// checked.

#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Scripts/IScriptEngineContainer.h"
#include "Client/Framework/Scripts/ScriptCommandMaster.h"

namespace Client::Framework::Scripts {

class ScriptItemGrant;

struct ScriptFinding {
    enum class Level { Error, Warning };
    Level level;
    int rowId;
    std::string message;   // printable (control characters escaped)

    bool IsError() const { return level == Level::Error; }
};

class ScriptLint {
public:
    // container and items may be null: without a container no row is asked
    // about; without items every AddItem is refused.
    static std::vector<ScriptFinding> Check(Game::Model::Master::ScriptCommandMaster& master,
                                            IScriptEngineContainer* container, const ScriptItemGrant* items);
    // Each finding as one log line: "[id] message", at its level.
    static void Log(const std::vector<ScriptFinding>& findings);
    static int ErrorCount(const std::vector<ScriptFinding>& findings);

    // The names scripts give the resource layer: a data path (relative, no
    // "..", backslash or NUL) and a single path segment (no "/" either).
    static bool IsDataPath(std::string_view path);
    static bool IsSegment(std::string_view name);
};

}  // namespace Client::Framework::Scripts
