// The table of arvolt-tool's commands. Each command lives in a file of its own named after it.
#include <array>

#include "Command.h"

namespace arvolt::tool {

// Declarations of the commands; each is defined in its own file.
int RunAiCommand(std::span<char*> args);
// The signatures here have to match the definitions exactly. A differing parameter list would
// declare an overload that nothing defines, and the table below would then fail to link.
int RunArenaCommand(std::span<char*> args);
int RunCardCommand(std::span<char*> args);
int RunCheckEmailCommand(std::span<char*> args);
int RunLoudnessCommand(std::span<char*> args);
int RunOnlineCheckCommand(std::span<char*> args);
int RunProfileCommand(std::span<char*> args);
int RunPuzzlesCommand(std::span<char*> args);
int RunResolveCommand(std::span<char*> args);
int RunValidateContentCommand(std::span<char*> args);

// The returned span only points at the table and copies nothing. A command can be reached through
// it once it has both a declaration above and an entry here.
std::span<const Command> AllCommands() {
    // The array is static because the span outlives the call; a local array would leave the caller
    // with dangling entries. Its length is deduced from the entries, so adding one needs no count
    // changed. The entries stand in alphabetical order by name.
    static const std::array commands{
        Command{"ai", "ai [--cards FILE] < requests (one JSON object per line)", RunAiCommand},
        Command{"arena", "arena --player EASY|MEDIUM|HARD --enemy ... --games N --seed S [--decks FILE]", RunArenaCommand},
        Command{"card", "card ID... [--cards FILE]", RunCardCommand},
        Command{"check-email", "check-email ADDRESS... (whether the sign-up form takes each address)", RunCheckEmailCommand},
        Command{"loudness", "loudness [--content DIR] [--json] (levels of the music and effects)", RunLoudnessCommand},
        Command{"online-check", "online-check --server URL [--key KEY] [--insecure-http]", RunOnlineCheckCommand},
        Command{"profile", "profile decode FILE | encode < JSON > FILE | check FILE", RunProfileCommand},
        Command{"puzzles", "puzzles generate|check|select [--seed S] [--games N] ...", RunPuzzlesCommand},
        Command{"resolve", "resolve [--cards FILE] < requests (one JSON object per line)", RunResolveCommand},
        Command{"validate-content", "validate-content [--content DIR]", RunValidateContentCommand},
    };
    return commands;
}

}  // namespace arvolt::tool
