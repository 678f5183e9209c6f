// The table of arvolt-tool's commands. Each command lives in a file of its own named after it.
#include <array>

#include "Command.h"

namespace arvolt::tool {

// Declarations of the commands; each is defined in its own file.
int RunProfileCommand(std::span<char*> args);
int RunPuzzlesCommand(std::span<char*> args);
int RunValidateContentCommand(std::span<char*> args);

std::span<const Command> AllCommands() {
    static const std::array commands{
        Command{"profile", "profile decode FILE | encode < JSON > FILE | check FILE", RunProfileCommand},
        Command{"puzzles", "puzzles generate|check|select [--seed S] [--games N] ...", RunPuzzlesCommand},
        Command{"validate-content", "validate-content [--content DIR]", RunValidateContentCommand},
    };
    return commands;
}

}  // namespace arvolt::tool
