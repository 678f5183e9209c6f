/*
 * Turns the command line and standard input into one JSON reply per non-blank line.
 * AnswerBoardRequests reads the options and loads the card set before any input is read, so a
 * failure there ends the run with 1 and no reply. It then wraps the command's callback in one that
 * checks the request and its board, and hands that to AnswerJsonLines. Exceptions carry a bad
 * request back to that loop, which turns them into an error reply and goes on.
 */
#include "RulesCommandSupport.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "cards/CardInstanceManager.h"
#include "rules/fight/RulesJson.h"
#include "shell/ContentFile.h"

namespace arvolt::tool {

bool ParseRulesOptions(std::span<char*> args, RulesOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        if (arg == "--cards") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "arvolt-tool: --cards needs a file\n");
                return false;
            }
            // Steps over the value so the loop does not also put it into rest. A repeated --cards
            // replaces the earlier file.
            options.cardsFile = args[++i];
        } else {
            options.rest.push_back(arg);
        }
    }
    return true;
}

std::optional<CardCatalogue> LoadCatalogue(const RulesOptions& options) {
    const ContentFile file =
        ContentFile::Read(CardInstanceManager::CARD_DATA_FILE, options.cardsFile.value_or(std::string()));
    if (!file.text) {
        std::fprintf(stderr, "arvolt-tool: %s\n", file.error.c_str());
        return std::nullopt;
    }
    auto loaded = CardCatalogue::FromJson(*file.text, options.cardsFile.value_or(CardInstanceManager::CARD_DATA_FILE));
    if (!loaded) {
        std::fprintf(stderr, "arvolt-tool: %s\n", loaded.error.c_str());
        return std::nullopt;
    }
    return std::move(*loaded.catalogue);
}

int AnswerJsonLines(const std::function<nlohmann::ordered_json(const nlohmann::json&)>& answer) {
    int exitCode = 0;
    std::string line;
    int lineNumber = 0;
    while (std::getline(std::cin, line)) {
        // Counted before the blank-line test, so error messages give the line's real position in
        // the input.
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        nlohmann::ordered_json reply;
        try {
            reply = answer(nlohmann::json::parse(line));
        } catch (const nlohmann::json::exception& error) {
            reply = {{"error",
                      std::string("line ") + std::to_string(lineNumber) + ": not a valid request: " + error.what()}};
        } catch (const std::invalid_argument& error) {
            reply = {{"error", std::string("line ") + std::to_string(lineNumber) + ": " + error.what()}};
        }
        // Looks at the reply, not at the catch blocks, so an "error" member returned by the
        // callback itself also sets exit code 1. Such a member must be a string, because it is
        // read as one outside the try.
        if (reply.contains("error")) {
            exitCode = 1;
            std::fprintf(stderr, "arvolt-tool: %s\n", reply["error"].get<std::string>().c_str());
        }
        std::cout << reply.dump() << '\n';
    }
    std::cout.flush();
    return exitCode;
}

int AnswerBoardRequests(std::span<char*> args, const BoardAnswer& answer) {
    RulesOptions options;
    if (!ParseRulesOptions(args, options)) return 1;
    const auto catalogue = LoadCatalogue(options);
    if (!catalogue) return 1;
    // Capturing by reference works because AnswerJsonLines finishes before catalogue and answer go
    // out of scope.
    return AnswerJsonLines([&](const nlohmann::json& request) {
        if (!request.is_object()) throw std::invalid_argument("a request must be an object");
        auto board = RulesJson::ParseBoard(request.value("board", nlohmann::json()), *catalogue);
        if (!board) throw std::invalid_argument(board.error);
        return answer(request, *board.value, *catalogue);
    });
}

}  // namespace arvolt::tool
