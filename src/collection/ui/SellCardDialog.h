#pragma once
// The sell confirmation: the card dropped on the sell button and the coins it brings. Selling records the card's
// bag position as the pending sale, which the trunk carries out in its next frame; cancelling changes nothing.
#include "collection/BagManager.h"
#include "engine/core/Component.h"

namespace arvolt {

class Button;
class CardUiManager;
class DialogShell;
class GameObject;
class Text;

class SellCardDialog : public Component {
public:
    DialogShell* shell = nullptr;
    CardUiManager* cardView = nullptr;
    Text* amountText = nullptr;
    Button* sellButton = nullptr;
    Button* cancelButton = nullptr;
    BagManager::Place place;  // the card shown

    static SellCardDialog& Build(GameObject& layer);

    bool IsOpen() const;
    // Opens for the card at a bag position (the dropped card of the bag module).
    void Open(BagManager::Place cardPlace);
    void SellCard();
    void CloseDialog();
};

}  // namespace arvolt
