#pragma once
// The JSON forms of the rules' inputs and outputs that the tool and tests exchange: a card as an id or as
// explicit values, a board of 16 fields, a hand of 8 slots, and a resolved placement. Parsing reports the first
// problem as a message instead of throwing.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "rules/cards/CardCatalogue.h"
#include "rules/fight/AttackResolver.h"
#include "rules/fight/Board.h"
#include "rules/fight/EnemyAi.h"

namespace arvolt {

class RulesJson {
public:
    template <class T>
    struct Parsed {
        std::optional<T> value;
        std::string error;
        explicit operator bool() const { return value.has_value(); }
    };

    // An id string ("12_3A1", looked up in the catalogue) or {"attackType":0..3,"attackPower":n,"phyDef":n,
    // "magDef":n,"directions":[0..7...],"isWall":bool}; the owner is left NONE_CARD.
    static Parsed<BoardCard> ParseCard(const nlohmann::json& json, const CardCatalogue& catalogue);
    // 16 entries, each null (empty) or {"card": CARD, "owner": 1|2}.
    static Parsed<Board> ParseBoard(const nlohmann::json& json, const CardCatalogue& catalogue);
    // 8 entries, each an id, a CARD or null (a used slot); the cards get `owner`.
    static Parsed<EnemyAi::Hand> ParseHand(const nlohmann::json& json, const CardCatalogue& catalogue,
                                           Card::Owner owner);
    static std::optional<EnemyAi::Difficulty> ParseDifficulty(std::string_view name);

    // {"owners":[16 ints], "captured": n, "steps":[{"attacker":f,"direction":d,"defender":g,"kind":...}...]}
    static nlohmann::ordered_json ResolutionToJson(const Board& board, const PlacementResolution& resolution);
    // Everything the card command prints about one card id.
    static nlohmann::ordered_json CardToJson(const Card& card, const CardCatalogue& catalogue);
};

}  // namespace arvolt
