/*
 * Plays an endless demonstration of one attack between two cards on a page of its own. Build
 * creates two field views and two flying card views and stores the card ids and the outcome; Start
 * applies the highlights, loads the cards and launches Loop. Each round flies the enemy's card and
 * then the player's onto their fields, plays the attack with a capture or a defence, and clears
 * the fields. Highlight lists have to be filled between Build and Start, because they are read
 * only once.
 */
#include "fight/ui/help/FightAttack.h"

#include "cards/CardInstanceManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "cards/view/CardUiManager.h"

namespace arvolt {

namespace {

constexpr float CARD_SIZE = 170;
// The fields stand 180 apart in x, which leaves a gap of 10 between cards of size 170. The enemy's
// field is on the left, so the player's card attacks to the west.
constexpr Vec2 ENEMY_FIELD = {360, 250}, PLAYER_FIELD = {540, 250};
constexpr Vec2 ENEMY_START = {110, 130}, PLAYER_START = {790, 130};

// Returns the card stamped with the given owner, or an empty optional when there is no
// CardInstanceManager or it finds no card.
std::optional<Card> CardOf(const std::string& id, Card::Owner owner) {
    std::optional<Card> card =
        CardInstanceManager::instance ? CardInstanceManager::instance->GetInstanceOfCard(id) : std::nullopt;
    if (card) card->playerCard = owner;
    return card;
}

}  // namespace

FightAttack& FightAttack::Build(GameObject& parent, const std::string& name, std::string playerCardId,
                                std::string enemyCardId, bool enemyGetsCaptured) {
    GameObject& page = parent.CreateChild(name);
    page.transform.Stretch();
    auto& attack = page.AddComponent<FightAttack>();
    attack.playerCardId = std::move(playerCardId);
    attack.enemyCardId = std::move(enemyCardId);
    attack.enemyGetsCaptured = enemyGetsCaptured;
    // The fields are created before the flying cards, so the cards are later children of the page
    // and are drawn over the fields as they arrive.
    attack.gamefieldCardUIManagers[0] = &CardUiManager::Build(page, "Field 0", ENEMY_FIELD, CARD_SIZE);
    attack.gamefieldCardUIManagers[1] = &CardUiManager::Build(page, "Field 1", PLAYER_FIELD, CARD_SIZE);
    attack.enemyCardUiManager = &CardUiManager::Build(page, "EnemyCard", ENEMY_START, CARD_SIZE);
    attack.playerCardUiManager = &CardUiManager::Build(page, "PlayerCard", PLAYER_START, CARD_SIZE);
    for (int field = 0; field < 2; ++field) attack.gamefieldCardUIManagers[field]->gameFieldPos = field;
    // Each card has two sets of value texts, one on the flying view and one on its field, because
    // the field's view takes over on landing.
    attack.enemyValues = attack.enemyCardUiManager->cardValueTexts;
    attack.card0Values = attack.gamefieldCardUIManagers[0]->cardValueTexts;
    attack.playerValues = attack.playerCardUiManager->cardValueTexts;
    attack.card1Values = attack.gamefieldCardUIManagers[1]->cardValueTexts;
    // The two paths mirror each other and pass a point 40 past the field's y before they end on
    // the field: the enemy's runs from (110, 130) through (150, 290) to (360, 250), the player's
    // from (790, 130) through (750, 290) to (540, 250).
    attack.enemyPathTransforms = {{ENEMY_START.x + 40, ENEMY_FIELD.y + 40}, ENEMY_FIELD};
    attack.playerPathTransforms = {{PLAYER_START.x - 40, PLAYER_FIELD.y + 40}, PLAYER_FIELD};
    return attack;
}

// Enlarges and colours the chosen values. An index outside 0 to 3, such as -1 or 4, and a missing
// text are skipped.
void FightAttack::Highlight(const std::array<Text*, 4>& texts, const std::vector<int>& indices, bool red) {
    for (int index : indices) {
        if (index < 0 || index >= 4 || !texts[static_cast<size_t>(index)]) continue;
        Text& text = *texts[static_cast<size_t>(index)];
        text.gameObject().transform.SetLocalScale({HIGHLIGHT_SCALE, HIGHLIGHT_SCALE});
        text.color = red ? RED : GREEN;
    }
}

void FightAttack::Start() {
    // Flying view and field view get the same highlight, so it does not vanish when one replaces
    // the other.
    for (const auto* list : {&enemyValues, &card0Values}) Highlight(*list, enemyValueHightlights, enemyHighlightRed);
    for (const auto* list : {&playerValues, &card1Values}) Highlight(*list, playerValueHightlights, playerHighlightRed);
    // The highlighted values are drawn larger; the arrows stay visible over them.
    for (CardUiManager* view : {enemyCardUiManager, playerCardUiManager, gamefieldCardUIManagers[0], gamefieldCardUIManagers[1]})
        view->ArrowsOverValues(true);
    // Remembered before the first flight, because Loop has to put each flying card back here after
    // landing.
    playerStart = playerCardUiManager->transform().anchoredPosition();
    enemyStart = enemyCardUiManager->transform().anchoredPosition();
    playerCard = CardOf(playerCardId, Card::Owner::PLAYER_CARD);
    enemyCard = CardOf(enemyCardId, Card::Owner::ENEMY_CARD);
    enemyCardUiManager->SetCard(enemyCard, true, false);
    playerCardUiManager->SetCard(playerCard, false, false);
    enemyCardUiManager->ChangeUiBasedOnCard();
    playerCardUiManager->ChangeUiBasedOnCard();
    Run(Loop());
}

// Never returns by itself; loops counts the finished rounds.
Task<> FightAttack::Loop() {
    CardUiManager& enemyField = *gamefieldCardUIManagers[0];
    CardUiManager& playerField = *gamefieldCardUIManagers[1];
    for (;;) {
        enemyCardUiManager->gameObject().SetActive(true);
        playerCardUiManager->gameObject().SetActive(true);
        co_await Tween::MovePath(enemyCardUiManager->gameObject(), enemyPathTransforms, movingAnimationTime)
            .SetDelay(1);
        // The flying view is hidden and sent back while the field's view takes over its card. No
        // co_await lies between these steps, so the swap is not spread over a pause.
        enemyCardUiManager->gameObject().SetActive(false);
        enemyCardUiManager->transform().SetAnchoredPosition(enemyStart);
        enemyField.SetCard(enemyCard, true, false);
        enemyField.ChangeUiBasedOnCard();

        co_await Tween::MovePath(playerCardUiManager->gameObject(), playerPathTransforms, movingAnimationTime);
        playerCardUiManager->gameObject().SetActive(false);
        playerCardUiManager->transform().SetAnchoredPosition(playerStart);
        playerField.SetCard(playerCard, false, false);
        playerField.ChangeUiBasedOnCard();

        co_await playerField.StartDirectionAttackAnimation(Card::Direction::DIRECTION_W, true);
        if (enemyGetsCaptured) {
            co_await enemyField.StartAttackAnimation(true);
            co_await enemyField.StartCaptureAnimation(true);  // the enemy card turns blue
        } else {
            co_await enemyField.StartDefendingAnimation(true);
        }
        // The callback is empty; the call only holds the result in view for one second before the
        // fields are cleared.
        co_await Tween::DelayedCall(gameObject(), 1, [] {});
        for (CardUiManager* field : gamefieldCardUIManagers) {
            field->SetCard(std::nullopt, false, false);
            field->ChangeUiBasedOnCard();
        }
        // The same enemyCard is shown again in the next round, so it has to start that round as
        // the enemy's, whatever the outcome of this one.
        if (enemyCard) enemyCard->playerCard = Card::Owner::ENEMY_CARD;
        ++loops;
    }
}

}  // namespace arvolt
