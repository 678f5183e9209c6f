// The table of arvolt-tool's commands. Each command lives in a file of its own named after it.
#include <array>

#include "Command.h"

namespace arvolt::tool {

// Declarations of the commands; each is defined in its own file.

std::span<const Command> AllCommands() {
    static const std::array<Command, 0> commands{};
    return commands;
}

}  // namespace arvolt::tool
