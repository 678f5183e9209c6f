#pragma once
// One subcommand of arvolt-tool: reads its arguments (and standard input where it says so), writes JSON lines to
// standard output, and returns the process exit code (0 success, 1 bad input with a message on stderr).
#include <span>
#include <string_view>

namespace arvolt::tool {

struct Command {
    std::string_view name;
    std::string_view usage;
    int (*run)(std::span<char*> args);  // args after the command name
};

// Every command of the tool, in the order the help lists them.
std::span<const Command> AllCommands();

}  // namespace arvolt::tool
