#include "fight/ui/help/HelpIllustrations.h"

#include <string>

#include "engine/core/GameObject.h"
#include "fight/ui/help/FightAttack.h"
#include "fight/ui/help/FightAttackCombo.h"

namespace arvolt {

namespace {

// The five attack pages: what each example shows, with the values that decide it.
struct AttackPage {
    const char* player;
    const char* enemy;
    bool captured;
    std::vector<int> playerHighlights;
    bool playerRed;
    std::vector<int> enemyHighlights;
    bool enemyRed;
};

const AttackPage ATTACK_PAGES[] = {
    {"2_1", "3_2A", true, {}, false, {}, false},               // no arrow points back: taken without a battle
    {"2_3A1", "1_3A2", true, {0}, false, {2}, true},           // it points back: attack 5 beats defence 1
    {"2_2A", "1_2B", false, {0, 1}, true, {2}, false},         // physical 3 against physical defence 3: held
    {"13_2A", "1_3B1", true, {0, 1}, false, {3}, true},        // magical 4 against magical defence 0
    {"66_4A", "1_4B", true, {0, 1}, false, {2, 3}, true},      // extra 5 against the lower defence, 1
};

}  // namespace

std::vector<GameObject*> HelpIllustrations::BuildFightPages(GameObject& area) {
    std::vector<GameObject*> pages;
    int page = 0;
    for (const AttackPage& p : ATTACK_PAGES) {
        FightAttack& attack = FightAttack::Build(area, "FightHelp " + std::to_string(page++), p.player, p.enemy,
                                                 p.captured);
        attack.playerValueHightlights = p.playerHighlights;
        attack.playerHighlightRed = p.playerRed;
        attack.enemyValueHightlights = p.enemyHighlights;
        attack.enemyHighlightRed = p.enemyRed;
        pages.push_back(&attack.gameObject());
    }
    pages.push_back(&FightAttackCombo::Build(area, "FightHelp " + std::to_string(page)).gameObject());
    for (GameObject* o : pages) o->SetActive(false);
    return pages;
}

}  // namespace arvolt
