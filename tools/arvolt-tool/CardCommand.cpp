// arvolt-tool card ID... [--cards FILE]: one JSON line per card id with its level, values, arrows, rarity, frame
// colour, prices, upgrades and rarity class.
#include <cstdio>
#include <iostream>

#include "Command.h"
#include "RulesCommandSupport.h"
#include "base/Log.h"
#include "rules/fight/RulesJson.h"

namespace arvolt::tool {

int RunCardCommand(std::span<char*> args) {
    RulesOptions options;
    if (!ParseRulesOptions(args, options)) return 1;
    if (options.rest.empty()) {
        std::fprintf(stderr, "usage: arvolt-tool card ID... [--cards FILE]\n");
        return 1;
    }
    const auto catalogue = LoadCatalogue(options);
    if (!catalogue) return 1;
    int exitCode = 0;
    for (const auto& id : options.rest) {
        LogCapture log;  // the lookup's own message becomes the error text
        const auto card = catalogue->GetInstanceOfCard(id);
        if (!card) {
            const std::string reason = log.Entries().empty() ? "unknown card" : log.Entries().back().message;
            std::cout << nlohmann::ordered_json{{"id", id}, {"error", reason}}.dump() << '\n';
            std::fprintf(stderr, "arvolt-tool: %s: %s\n", id.c_str(), reason.c_str());
            exitCode = 1;
            continue;
        }
        for (const auto& entry : log.Entries()) std::fprintf(stderr, "%s\n", entry.message.c_str());
        std::cout << RulesJson::CardToJson(*card, *catalogue).dump() << '\n';
    }
    return exitCode;
}

}  // namespace arvolt::tool
