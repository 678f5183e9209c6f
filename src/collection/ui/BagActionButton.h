#pragma once
// A drop target beside the deck that acts on one card: the sell and the upgrade button. While a card is carried the
// button shows whether it takes it — its not-available marker over it for a card it refuses, its glow green when a
// card it takes hovers and red when one it refuses does — and a card dropped on it (or chosen and then pressed)
// opens the button's dialog.
#include <optional>

#include "collection/BagManager.h"
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace arvolt {

class BagPageHandler;
class Button;
class GameObject;
class SpriteGlow;

class BagActionButton : public Component, public IDropHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    // The button's colours, on the glow: none, a card it takes hovers, one it refuses hovers.
    enum class State { NORMAL, ACCEPTS, REFUSES };

    Button* button = nullptr;
    SpriteGlow* glow = nullptr;
    GameObject* actionNotAvailable = nullptr;
    BagPageHandler* page = nullptr;
    State state = State::NORMAL;

    // Would this button take the card at that place?
    virtual bool Takes(BagManager::Place place) const = 0;

    void OnDrop(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void SetState(State newState);

protected:
    void Update() override;
};

// Sells a bag card; deck cards are refused.
class SellButton : public BagActionButton {
public:
    bool Takes(BagManager::Place place) const override;
};

// Upgrades a card below level 4, from the bag or the deck.
class UpgradeButton : public BagActionButton {
public:
    bool Takes(BagManager::Place place) const override;
};

}  // namespace arvolt
