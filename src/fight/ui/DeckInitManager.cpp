/*
 * Fills the hand of one side and keeps its card views in step with the hand model, which decides
 * what is disabled, clickable and dragable. Update tries to fill the hand until the model counts
 * as initialized, and a player login fills it again. A lock change is only noted when requested
 * and carried out in the next Update, while a placed card is disabled in model and view at once.
 */
#include "fight/ui/DeckInitManager.h"

#include <string>
#include <vector>

#include "cards/CardInstanceManager.h"
#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "fight/ui/CardClickHandler.h"
#include "cards/view/CardUiManager.h"
#include "player/PlayerManager.h"
#include "puzzles/PuzzleManager.h"
#include "shell/TutorialManager.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"

namespace arvolt {

namespace {

template <typename T>
bool Ready() {
    return T::instance != nullptr && T::instance->GetIsReady();
}

}  // namespace

void DeckInitManager::Update() {
    if (!hand.initialized) InitDeck();
    // The lock runs after the fill, so its drag flags are the ones that stand when both happen in
    // the same frame.
    if (lockContainerTrigger) {
        lockContainerTrigger = false;
        LockContainer();
    }
}

void DeckInitManager::OnEnable() {
    // The listener captures this object, so OnDisable has to remove it; an id of 0 means none is
    // registered.
    if (PlayerManager::instance) loginListener = PlayerManager::instance->onPlayerLogin.AddListener([this] { InitDeck(); });
}

void DeckInitManager::OnDisable() {
    if (PlayerManager::instance && loginListener) PlayerManager::instance->onPlayerLogin.RemoveListener(loginListener);
    loginListener = 0;
}

void DeckInitManager::InitDeck() {
    // Returning early is no failure: Update calls again next frame until all four managers are
    // ready.
    if (!Ready<StageCardManager>() || !Ready<CardInstanceManager>() || !Ready<PlayerManager>() ||
        !Ready<PuzzleManager>())
        return;
    for (size_t slot = 0; slot < SLOT_COUNT; ++slot) {
        if (!deckCardManagers[slot] || !deckCardClickHandlers[slot]) {
            Debug::Log("Deck Cards Length is wrong");
            return;
        }
    }
    const auto& activePuzzle = PuzzleManager::instance->activePuzzle;
    std::vector<std::string> ids;
    // An active puzzle supplies the cards of both sides; otherwise the enemy's come from the stage
    // and the player's from the own deck.
    if (activePuzzle) {
        const auto cards = activePuzzle->GetCards(enemy);
        ids.assign(cards.begin(), cards.end());
    } else {
        ids = enemy ? StageCardManager::instance->GetEnemyCards() : PlayerManager::instance->GetDeckCards();
    }
    hand.enemy = enemy;
    hand.debug = debug;
    hand.puzzle = activePuzzle.has_value();
    // While the model is waiting, no view is touched.
    if (hand.InitDeck(*CardInstanceManager::instance, std::span<const std::string>(ids)) ==
        MatchHand::FillResult::WAITING)
        return;
    for (size_t slot = 0; slot < SLOT_COUNT; ++slot) {
        const MatchHand::Slot& model = hand.slots[slot];
        CardUiManager& view = *deckCardManagers[slot];
        CardClickHandler& handler = *deckCardClickHandlers[slot];
        if (model.disabled) {
            view.DisableCard();
            continue;
        }
        if (!model.card) continue;
        // Only the enemy's flags are copied here. The player's drag flags are set by
        // LockContainer.
        if (enemy) {
            handler.dragable = model.dragable;
            handler.clickable = model.clickable;
        }
        view.disabled = false;
        view.gameObject().SetActive(true);
        view.SetCard(model.card, debug, hand.puzzle);
        view.ChangeUiBasedOnCard();
    }
}

void DeckInitManager::ActivateLockContainer(bool newActivate, bool newPlayer) {
    activate = newActivate;
    player = newPlayer;
    // Several requests before the next Update lead to one lock pass with the last values.
    lockContainerTrigger = true;
}

void DeckInitManager::LockContainer() {
    // Only a tutorial match leaves the choice of cards to the tutorial; any other match of a player who has not
    // finished the tutorial yet would otherwise lock up after the walls.
    const TutorialManager* tutorial = TutorialManager::instance;
    const bool tutorialMatch = StageDifficultyManager::instance != nullptr &&
                               StageDifficultyManager::instance->difficulty == Stage::Difficulty::TUTORIAL;
    // Dragging is restricted only in a tutorial match whose tutorial is unfinished and still below
    // the free drag step. Without a difficulty manager the match does not count as a tutorial, and
    // without a tutorial manager nothing is held back.
    const bool freeDrag = !tutorialMatch || tutorial == nullptr || tutorial->IsTutorialComplete() ||
                          tutorial->tutorialStep >= MatchHand::TUTORIAL_FREE_DRAG_STEP;
    const MatchHand::LockView view = hand.LockContainer(activate, freeDrag);
    if (lockContainerAll) lockContainerAll->SetActive(view.lockContainerAll);
    if (lockContainerWall) lockContainerWall->SetActive(view.lockContainerWall);
    if (lockImage) lockImage->SetActive(view.lockImage);
    lockVisible = view.lockVisible;
    // The model has just worked out the flags for the whole hand, so every handler is updated, not
    // only those whose state changed.
    for (size_t slot = 0; slot < SLOT_COUNT; ++slot)
        if (deckCardClickHandlers[slot])
            deckCardClickHandlers[slot]->dragable = hand.slots[slot].dragable;
}

int DeckInitManager::SlotOf(const CardUiManager& view) const {
    for (size_t slot = 0; slot < SLOT_COUNT; ++slot)
        if (deckCardManagers[slot] == &view) return static_cast<int>(slot);
    // A view that is not part of this hand gives -1, which CardPlaced keeps away from the view
    // array by its range check.
    return -1;
}

void DeckInitManager::CardPlaced(int slot) {
    hand.DisableSlot(slot);
    if (slot >= 0 && slot < SLOT_COUNT && deckCardManagers[static_cast<size_t>(slot)])
        deckCardManagers[static_cast<size_t>(slot)]->DisableCard();
}

}  // namespace arvolt
