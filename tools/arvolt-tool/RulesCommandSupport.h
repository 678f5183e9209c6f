#pragma once
// What the rules commands of arvolt-tool (card, resolve, ai, arena) share: finding and loading the card set, and
// the loop that answers one JSON request line with one JSON line.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/cards/CardCatalogue.h"
#include "rules/fight/Board.h"

namespace arvolt::tool {

struct RulesOptions {
    std::optional<std::string> cardsFile;  // --cards FILE; else cards.json of the content folder
    std::vector<std::string> rest;         // the arguments that are not --cards
};

// Takes --cards FILE out of the arguments; false (message on stderr) when --cards lacks its value.
bool ParseRulesOptions(std::span<char*> args, RulesOptions& options);
// Loads the card set; none with a message on stderr naming the file and the problem.
std::optional<CardCatalogue> LoadCatalogue(const RulesOptions& options);

// Reads standard input line by line; each non-empty line is parsed and handed to `answer`, whose JSON is printed
// on one line. A line that is not JSON, or for which `answer` throws std::invalid_argument, is answered with
// {"error": "..."} and the loop goes on. Returns 0, or 1 when any line failed.
int AnswerJsonLines(const std::function<nlohmann::ordered_json(const nlohmann::json&)>& answer);

using BoardAnswer =
    std::function<nlohmann::ordered_json(const nlohmann::json& request, Board& board, const CardCatalogue& cards)>;
// The whole run of a command that answers requests about a board: --cards and the card set as above, then
// AnswerJsonLines where each request must be an object whose "board" is read before `answer` gets it.
int AnswerBoardRequests(std::span<char*> args, const BoardAnswer& answer);

}  // namespace arvolt::tool
