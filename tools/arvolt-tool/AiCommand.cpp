// arvolt-tool ai [--cards FILE]: one opponent move per input line,
//   {"board":[16], "hand":[8 x (id | CARD | null)], "difficulty":"EASY"|"MEDIUM"|"HARD"|"TUTORIAL",
//    "currentTurn":n, "tutorialTurn":n, "seed":n, "owner":1|2 (default 2), "puzzle":bool, "fakePlayer":bool}
// answered with {"slot": s, "field": f} as the computer would choose them (nulls when it makes no move).
#include <stdexcept>

#include "Command.h"
#include "RulesCommandSupport.h"
#include "rules/fight/RulesJson.h"

namespace arvolt::tool {

int RunAiCommand(std::span<char*> args) {
    return AnswerBoardRequests(args, [](const nlohmann::json& request, Board& board, const CardCatalogue& catalogue) {
        const int owner = request.value("owner", 2);
        if (owner != 1 && owner != 2) throw std::invalid_argument("owner: must be 1 (player) or 2 (enemy)");
        const auto hand =
            RulesJson::ParseHand(request.value("hand", nlohmann::json()), catalogue, static_cast<Card::Owner>(owner));
        if (!hand) throw std::invalid_argument(hand.error);
        const auto difficulty = RulesJson::ParseDifficulty(request.value("difficulty", ""));
        if (!difficulty) throw std::invalid_argument("difficulty: must be EASY, MEDIUM, HARD or TUTORIAL");
        EnemyAi::Turn turn;
        turn.difficulty = *difficulty;
        turn.currentTurn = request.value("currentTurn", 0);
        turn.tutorialTurn = request.value("tutorialTurn", 0);
        turn.puzzle = request.value("puzzle", false);
        turn.fakePlayer = request.value("fakePlayer", false);
        RandomGenerator random(request.value("seed", uint64_t{0}));
        const auto decision = EnemyAi::StartEnemyTurn(board, *hand.value, turn, random);
        nlohmann::ordered_json reply;
        reply["slot"] = decision.move ? nlohmann::ordered_json(decision.move->slot) : nlohmann::ordered_json();
        reply["field"] = decision.move ? nlohmann::ordered_json(decision.move->field) : nlohmann::ordered_json();
        return reply;
    });
}

}  // namespace arvolt::tool
