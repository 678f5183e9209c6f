// arvolt-tool check-email ADDRESS...: one JSON line per address saying whether the sign-up form takes it.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "Command.h"
#include "online/ui/EmailAddress.h"

namespace arvolt::tool {

int RunCheckEmailCommand(std::span<char*> args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: arvolt-tool check-email ADDRESS...\n");
        return 1;
    }
    for (const char* address : args) {
        // A byte that is not UTF-8 must not stop the line from being written.
        std::cout << nlohmann::ordered_json{{"email", address}, {"valid", EmailAddress::IsEmail(address)}}.dump(
                         -1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << '\n';
    }
    return 0;
}

}  // namespace arvolt::tool
