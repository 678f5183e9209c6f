#pragma once
// One side's hand in the match scene: eight card views filled from the side's eight card ids, and the covers
// of the lock that decides which of them may be dragged (nothing off turn, the walls first). Rebuilt when a
// player logs in.
#include <array>

#include "engine/core/Component.h"
#include "rules/fight/MatchHand.h"

namespace arvolt {

class CardClickHandler;
class CardUiManager;
class GameObject;

class DeckInitManager : public Component {
public:
    static constexpr int SLOT_COUNT = MatchHand::SLOT_COUNT;

    bool enemy = false;
    bool debug = false;
    std::array<CardUiManager*, SLOT_COUNT> deckCardManagers{};
    std::array<CardClickHandler*, SLOT_COUNT> deckCardClickHandlers{};
    GameObject* lockContainerAll = nullptr;
    GameObject* lockContainerWall = nullptr;
    GameObject* lockImage = nullptr;
    bool lockVisible = false;
    bool activate = false;
    bool player = false;  // stored with every lock request
    bool lockContainerTrigger = false;

    MatchHand hand;

    bool initialized() const { return hand.initialized; }
    int deckRarity() const { return hand.deckRarity; }

    // Fills the hand once the modules and the id list are there; may be called again to rebuild it.
    void InitDeck();
    void ActivateLockContainer(bool newActivate, bool newPlayer);
    void LockContainer();
    // The slot of a view of this hand, or -1.
    int SlotOf(const CardUiManager& view) const;
    // A hand card went onto the board.
    void CardPlaced(int slot);

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int loginListener = 0;
};

}  // namespace arvolt
