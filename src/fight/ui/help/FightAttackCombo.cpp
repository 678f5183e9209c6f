/*
 * Lays out and runs the looping picture of a chain of three captures. Build places four fields and
 * one flying card; Start remembers the flyer's place, fills the board with the enemy cards and
 * starts Loop, which has no exit of its own. A round has to end with the enemy cards put back and
 * field 3 emptied, because the next round starts from that state.
 */
#include "fight/ui/help/FightAttackCombo.h"

#include <optional>

#include "cards/CardInstanceManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "cards/view/CardUiManager.h"

namespace arvolt {

namespace {

constexpr float CARD_SIZE = 150;
// Views 0 1 / 2 3 of the miniature board, centred in the illustration.
constexpr std::array<Vec2, 4> FIELDS = {Vec2{370, 140}, Vec2{530, 140}, Vec2{370, 300}, Vec2{530, 300}};
constexpr Vec2 PLAYER_START = {790, 110};

std::optional<Card> CardOf(const char* id, Card::Owner owner) {
    std::optional<Card> card =
        CardInstanceManager::instance ? CardInstanceManager::instance->GetInstanceOfCard(id) : std::nullopt;
    // The owner is written to this local copy before a view gets it. Without a CardInstanceManager
    // the result stays empty, and the view is then given no card.
    if (card) card->playerCard = owner;
    return card;
}

}  // namespace

FightAttackCombo& FightAttackCombo::Build(GameObject& parent, const std::string& name) {
    GameObject& page = parent.CreateChild(name);
    page.transform.Stretch();
    auto& combo = page.AddComponent<FightAttackCombo>();
    for (int field = 0; field < 4; ++field) {
        combo.gamefieldCardUIManagers[static_cast<size_t>(field)] = &CardUiManager::Build(
            page, "Field " + std::to_string(field), FIELDS[static_cast<size_t>(field)], CARD_SIZE);
        combo.gamefieldCardUIManagers[static_cast<size_t>(field)]->gameFieldPos = field;
    }
    combo.playerCardUiManager = &CardUiManager::Build(page, "PlayerCard", PLAYER_START, CARD_SIZE);
    // The control point takes its x from the start and its y from the end: from (790, 110) by way
    // of (790, 300) to (530, 300). The card sinks first and then swings left onto field 3.
    combo.playerPathTransforms = {{PLAYER_START.x, FIELDS[3].y}, FIELDS[3]};
    return combo;
}

void FightAttackCombo::PutEnemyCards() {
    for (size_t view = 0; view < ENEMY_CARDS.size(); ++view) {
        // The index in ENEMY_CARDS is also the view's index. Fresh enemy-owned cards undo the
        // captures of the round before.
        gamefieldCardUIManagers[view]->SetCard(CardOf(ENEMY_CARDS[view], Card::Owner::ENEMY_CARD), true, false);
        gamefieldCardUIManagers[view]->ChangeUiBasedOnCard();
    }
}

void FightAttackCombo::Start() {
    playerStart = playerCardUiManager->transform().anchoredPosition();
    playerCardUiManager->SetCard(CardOf(PLAYER_CARD, Card::Owner::PLAYER_CARD), false, false);
    playerCardUiManager->ChangeUiBasedOnCard();
    PutEnemyCards();
    Run(Loop());
}

Task<> FightAttackCombo::Loop() {
    for (;;) {
        playerCardUiManager->gameObject().SetActive(true);
        co_await Tween::MovePath(playerCardUiManager->gameObject(), playerPathTransforms, movingAnimationTime)
            .SetDelay(1);
        playerCardUiManager->gameObject().SetActive(false);
        // The flyer is already hidden, so its jump back is not seen, while field 3 takes over the
        // same card where it landed.
        playerCardUiManager->transform().SetAnchoredPosition(playerStart);
        gamefieldCardUIManagers[3]->SetCard(CardOf(PLAYER_CARD, Card::Owner::PLAYER_CARD), false, false);
        gamefieldCardUIManagers[3]->ChangeUiBasedOnCard();

        for (const Step& step : CHAIN) {
            // The animations are awaited one by one, because the next attacker is the card just
            // taken: 3 takes 0, 0 takes 2, 2 takes 1.
            co_await gamefieldCardUIManagers[step.attacker]->StartDirectionAttackAnimation(step.direction, true);
            co_await gamefieldCardUIManagers[step.target]->StartAttackAnimation(true);
            co_await gamefieldCardUIManagers[step.target]->StartCaptureAnimation(true);
        }
        // The empty callback makes this a plain pause that leaves the finished chain in view
        // before the reset.
        co_await Tween::DelayedCall(gameObject(), 1, [] {});
        PutEnemyCards();
        gamefieldCardUIManagers[3]->SetCard(std::nullopt, false, false);
        gamefieldCardUIManagers[3]->ChangeUiBasedOnCard();
        ++loops;
    }
}

}  // namespace arvolt
