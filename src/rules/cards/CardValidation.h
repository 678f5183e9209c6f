#pragma once
// Checks a loaded card set against the rules the card set is balanced by (the complete 0..119 numbering, the
// wall, stat ranges, rarity growth along the upgrade tree, class and stage-group sizes, the fixed points other
// parts of the game rely on). Hard rules are errors; design guidelines that a card may break on purpose are
// warnings.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rules/cards/CardCatalogue.h"

namespace arvolt {

struct CardValidationIssue {
    enum class Severity { ERROR, WARNING };
    Severity severity = Severity::ERROR;
    std::string message;  // "cards.json: card 17: values[3]: ..." style
};

struct CardValidationReport {
    std::vector<CardValidationIssue> issues;
    int ErrorCount() const;
    int WarningCount() const;
    bool Ok() const { return ErrorCount() == 0; }
};

class CardValidation {
public:
    static constexpr int CARD_COUNT = 120;
    static constexpr int MAX_RARITY = 60;
    // The deck every new player starts with, and the sum of its rarities that the first matches are tuned to.
    static constexpr std::array<std::string_view, 8> NEW_PLAYER_DECK = {"0_Wall", "0_Wall", "3_1", "2_1",
                                                                        "2_1",    "5_1",    "2_1", "2_1"};
    static constexpr int NEW_PLAYER_DECK_RARITY = 55;
};

// Parses and checks the card data in one go: a format error is one ERROR issue; otherwise every rule is checked.
CardValidationReport ValidateCards(std::string_view jsonText, std::string_view fileName = "cards.json");
// Checks an already loaded catalogue.
CardValidationReport ValidateCards(const CardCatalogue& catalogue, std::string_view fileName = "cards.json");

}  // namespace arvolt
