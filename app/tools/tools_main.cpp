// kanagrid-tools: the developers' content tools, run headless.
//
//   kanagrid-tools wordlist     raw word list -> Texts/Word/WordListMaster.csv
//   kanagrid-tools stagetable   stage bands   -> Texts/Word/StageIndexMaster.csv
//   kanagrid-tools masters      both CSV files -> Texts/Master/*.json
//   kanagrid-tools scripts      checks a script table (ScriptCommandMaster)
//   kanagrid-tools author       the puzzle authoring scene in a window
//   kanagrid-tools puzzles      authoring batches, headless -> WordData/question{w}_{n}.json

#include <cstdio>
#include <string>

#include "app/tools/commands.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Tools {
namespace {

// The single list of commands: main looks names up in it and PrintUsage prints it in this order,
// so a new command needs an entry here and its declaration in commands.h. The limits and defaults
// in the puzzles help are plain text copies of the constants in authoring_commands.cpp and have to
// be kept in step by hand.
constexpr Command kCommands[] = {
    {"wordlist", "filter the raw word list and write WordListMaster.csv",
     "usage: kanagrid-tools wordlist [--no-ng-filter]\n"
     "\n"
     "Reads Texts/Word/WordList.txt (lines of reading \" ： \" word) and Texts/Word/NgWord.txt\n"
     "(one NG fragment per line), removes every entry an NG fragment matches, turns katakana\n"
     "readings into hiragana and writes Texts/Word/WordListMaster.csv.\n"
     "\n"
     "  --no-ng-filter   keep every entry (\"NGワードの除去をスキップします\")\n",
     &RunWordList},
    {"stagetable", "draw the stage table from the stage bands and write StageIndexMaster.csv",
     "usage: kanagrid-tools stagetable\n"
     "\n"
     "Reads the stage bands Texts/Master/StageMaster.json and draws the word count and blank\n"
     "percentage of stages 1 to 1000 into Texts/Word/StageIndexMaster.csv. A stage in no band,\n"
     "or in a band without a positive weight, stops the tool before anything is written.\n",
     &RunStageTable},
    {"masters", "turn the two CSV files into the master files",
     "usage: kanagrid-tools masters\n"
     "\n"
     "Turns Texts/Word/WordListMaster.csv into Texts/Master/WordMaster.json and\n"
     "Texts/Word/StageIndexMaster.csv into Texts/Master/StageIndexMaster.json.\n",
     &RunMasters},
    {"scripts", "check a script table for rows that would fail or hang",
     "usage: kanagrid-tools scripts [FILE]\n"
     "\n"
     "Checks Texts/Master/ScriptCommandMaster.json, or FILE, and prints one line per finding\n"
     "with its row id. Errors: unknown commands, empty or repeated labels, repeated row ids,\n"
     "runs that reach the end of the table, preloads without an End row, arguments that are no\n"
     "number, sound banks other than BGM and SE, names that break the path rule, AddItem rows\n"
     "that would be refused (ids of Texts/Master/ItemMaster.json, counts 1 to 9999).\n"
     "Warnings: rows that would wait for ever under the scenario screen's container.\n"
     "Exit status 1 when there is an error, else 0.\n",
     &RunScripts},
    {"author", "open the puzzle authoring scene in a window",
     "usage: kanagrid-tools author\n"
     "\n"
     "Opens the authoring scene: batches of puzzles over a range of word counts (stored as\n"
     "WordData/question{w}_{n}.json), previews of stored puzzles, and the word-list tool's buttons.\n"
     "It runs with a save store in memory and a temporary data folder, so saves are untouched.\n",
     &RunAuthor},
    {"puzzles", "generate prepared puzzles through the authoring scene, headless",
     "usage: kanagrid-tools puzzles (--words MIN-MAX --count N | --shipped) [--seed S] [--max-rounds R]\n"
     "\n"
     "Runs the authoring scene without a window: sets its sliders and count field, presses\n"
     "Create and runs frames until the batch ends. Each puzzle is stored as\n"
     "WordData/question{w}_{n}.json, replacing a stored one.\n"
     "\n"
     "  --words MIN-MAX   word counts MIN to MAX (3 to 14) ...\n"
     "  --count N         ... N puzzles of each\n"
     "  --shipped         the set the game ships: one batch per word count 3 to 14 with\n"
     "                    100, 100, 300, 300, 300, 300, 200, 200, 100, 100, 50, 50 puzzles\n"
     "  --seed S          seed of the shared random generator (default 2100): a run is reproducible\n"
     "  --max-rounds R    give up on a puzzle after R rounds of 101 tries (default 50); exit 1\n"
     "\n"
     "Exit status: 0 done, 1 a batch failed, 2 bad arguments.\n",
     &RunPuzzles},
};

void PrintUsage(std::FILE* out) {
    std::fputs("usage: kanagrid-tools COMMAND [--help]\n\ncommands:\n", out);
    // The names are padded to 11 characters so the summaries line up; the longest, "stagetable",
    // has 10. A longer name needs a wider column.
    for (const auto& c : kCommands) std::fprintf(out, "  %-11s %s\n", c.name, c.summary);
    std::fputs("\nFiles are read and written below <data folder>/Client/Resources: the source tree in a\n"
               "development build; KANAGRID_DATA_DIR names another data folder.\n",
               out);
}

}  // namespace

// Returns the status as well as printing, so a command can refuse an argument with a single return
// statement. The command name is passed in because it appears twice: as the source of the message
// and in the help call it suggests.
int UnknownArgument(const std::string& command, const std::string& argument) {
    std::fprintf(stderr, "kanagrid-tools %s: unknown argument '%s' (see kanagrid-tools %s --help)\n",
                 command.c_str(), argument.c_str(), command.c_str());
    return 2;
}

}  // namespace Tools

int main(int argc, char** argv) {
    // The program name is dropped, so all[0] is the command and the rest are its arguments.
    const Tools::Args all(argv + 1, argv + argc);
    // Asking for help is a success: the usage goes to stdout with status 0. Giving no command at
    // all is a mistake: the same text goes to stderr with status 2. The bare word "help" counts
    // only in this first place; after a command it is an ordinary argument.
    if (all.empty() || all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
        Tools::PrintUsage(all.empty() ? stderr : stdout);
        return all.empty() ? 2 : 0;
    }
    for (const auto& command : Tools::kCommands) {
        // Names must match exactly and in full; shortened commands are not accepted.
        if (all[0] != command.name) continue;
        const Tools::Args args(all.begin() + 1, all.end());
        // Looked for in all arguments before the command starts, so "puzzles --seed x --help"
        // prints the help and never gets to complain about the seed. The commands themselves
        // therefore need no handling of --help.
        for (const auto& a : args) {
            if (a == "--help" || a == "-h") {
                std::fputs(command.help, stdout);
                return 0;
            }
        }
        // The tools report through the engine log, which is off in release builds.
        Engine::Log::SetEnabled(true);
        // Shows which data folder is in use before a command reads or writes there, which helps
        // when KANAGRID_DATA_DIR points somewhere else.
        Engine::Log::Info("Resources: " + Engine::Application::ResourceRoot().string());
        // The command's own result is the exit status: 0 for success, 1 for a failed run and 2 for
        // arguments it did not accept.
        return command.run(args);
    }
    // Reached only when no entry matched, since a match returns from inside the loop. The message
    // comes first and the command list after it, both on stderr, so a script reading stdout gets
    // nothing.
    std::fprintf(stderr, "kanagrid-tools: unknown command '%s'\n\n", all[0].c_str());
    Tools::PrintUsage(stderr);
    return 2;
}
