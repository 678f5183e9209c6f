// arvolt-tool: the command line for developers, content authors and support.
#include <cstdio>
#include <cstring>
#include <span>

#include "Command.h"

// Runs the subcommand whose name equals the first argument exactly and exits with the code its run
// returns; an unknown name exits with 1.
int main(int argc, char** argv) {
    using arvolt::tool::AllCommands;
    // The argc test comes first because without arguments there is no argv[1] to compare. That
    // case prints the usage to stderr and exits with 1; requested help goes to stdout with 0.
    if (argc < 2 || std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(argc < 2 ? stderr : stdout, "usage: arvolt-tool COMMAND [ARGS]\n\ncommands:\n");
        for (const auto& command : AllCommands()) {
            std::fprintf(argc < 2 ? stderr : stdout, "  %.*s\n", static_cast<int>(command.usage.size()),
                         command.usage.data());
        }
        return argc < 2 ? 1 : 0;
    }
    for (const auto& command : AllCommands()) {
        if (command.name == argv[1]) {
            return command.run(std::span<char*>(argv + 2, static_cast<size_t>(argc - 2)));
        }
    }
    std::fprintf(stderr, "arvolt-tool: unknown command '%s' (try 'arvolt-tool help')\n", argv[1]);
    return 1;
}
