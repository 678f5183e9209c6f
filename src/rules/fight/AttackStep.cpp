/*
 * Gives each attack outcome its fixed text.
 */
#include "rules/fight/AttackStep.h"

namespace arvolt {

std::string_view AttackStep::KindName(Kind kind) {
    switch (kind) {
        case Kind::CAPTURE:
            return "capture";
        case Kind::BATTLE_WON:
            return "battle-won";
        case Kind::BATTLE_LOST:
            return "battle-lost";
        case Kind::NO_TYPE:
            return "no-type";
    }
    // Reached only when the value is none of the four kinds.
    return "";
}

}  // namespace arvolt
