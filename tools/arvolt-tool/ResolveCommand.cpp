// arvolt-tool resolve [--cards FILE]: one placement per input line,
//   {"board":[16 x (null | {"card": CARD, "owner": 1|2})], "field": F, "card": CARD, "owner": 1|2, "simulate": bool}
// answered with {"owners":[16], "captured": n, "steps":[...]} in the order the rules make them.
#include <stdexcept>

#include "Command.h"
#include "RulesCommandSupport.h"
#include "rules/fight/AttackResolver.h"
#include "rules/fight/RulesJson.h"

namespace arvolt::tool {

int RunResolveCommand(std::span<char*> args) {
    return AnswerBoardRequests(args, [](const nlohmann::json& request, Board& played, const CardCatalogue& catalogue) {
        const auto field = request.value("field", nlohmann::json());
        if (!field.is_number_integer() || field.get<int>() < 0 || field.get<int>() > 15) {
            throw std::invalid_argument("field: must be 0..15");
        }
        if (played.fields[field.get<size_t>()].IsSet()) throw std::invalid_argument("field: already occupied");
        auto card = RulesJson::ParseCard(request.value("card", nlohmann::json()), catalogue);
        if (!card) throw std::invalid_argument(card.error);
        const auto owner = request.value("owner", nlohmann::json());
        if (!owner.is_number_integer() || (owner.get<int>() != 1 && owner.get<int>() != 2)) {
            throw std::invalid_argument("owner: must be 1 (player) or 2 (enemy)");
        }
        card.value->owner = static_cast<Card::Owner>(owner.get<int>());
        played[field.get<int>()] = *card.value;
        Board simulated = played;
        auto resolution = AttackResolver::ResolvePlacementSteps(played, field.get<int>());
        if (request.value("simulate", false)) {
            // The owners and the count come from the simulation itself; the steps are what the views would show.
            resolution.captured = AttackResolver::SimulatePlacement(simulated, field.get<int>());
            return RulesJson::ResolutionToJson(simulated, resolution);
        }
        return RulesJson::ResolutionToJson(played, resolution);
    });
}

}  // namespace arvolt::tool
