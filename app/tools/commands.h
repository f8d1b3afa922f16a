#pragma once
// The commands of the developers' tools executable.

#include <string>
#include <vector>

namespace Tools {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* summary;
    const char* help;            // the command's --help text
    int (*run)(const Args& args);   // args after the command name; exit status
};

int RunWordList(const Args& args);
int RunStageTable(const Args& args);
int RunMasters(const Args& args);
int RunScripts(const Args& args);
int RunAuthor(const Args& args);
int RunPuzzles(const Args& args);

// Says which argument was not understood and points at --help; exit status 2.
int UnknownArgument(const std::string& command, const std::string& argument);

}  // namespace Tools
