#pragma once
// The bag section of the main menu book: the deck's eight places with its rarity and the sell and upgrade buttons
// on the left page, the trunk — the bag, nine cards a page — on the right, the sell and upgrade dialogs over the
// book. It keeps the one card on the move, carried by a drag or chosen by a click, tap or Enter, lights every
// place that card may go to, and carries out what the player does with it through the bag module. It keeps the
// trunk's filter while the bag is shown (entering the bag starts with every card shown; a sort stays, as it is
// the bag's stored order).
#include <optional>
#include <vector>

#include "collection/BagManager.h"
#include "collection/TrunkFilter.h"
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "ui/Layout.h"

namespace arvolt {

class BagActionButton;
class BagDeckHandler;
class BagSlot;
class Button;
class CardDetailHelper;
class CardTrunkInitManager;
class GameObject;
class SellButton;
class SellCardDialog;
class Text;
class UpgradeButton;
class UpgradeCardDialog;

class BagPageHandler : public Component, public ICancelHandler {
public:
    using Place = BagManager::Place;

    GameObject* left = nullptr;
    GameObject* right = nullptr;
    BagDeckHandler* deck = nullptr;
    CardTrunkInitManager* trunk = nullptr;
    SellButton* sellButton = nullptr;
    UpgradeButton* upgradeButton = nullptr;
    SellCardDialog* sellDialog = nullptr;
    UpgradeCardDialog* upgradeDialog = nullptr;
    Text* hint = nullptr;
    Button* filterButton = nullptr;
    GameObject* dialogs = nullptr;  // the layer the page's dialogs open on
    TrunkFilter filter;             // what the trunk shows and in which order
    CardDetailHelper* cardDetail = nullptr;  // the card detail popup, shared with the other screens of the layer

    // The pages (hidden) under the book's left and right page, the dialogs on the dialog layer.
    static BagPageHandler& Build(GameObject& leftPage, GameObject& rightPage, GameObject& dialogs,
                                 const layout::Insets& padding);

    // Every place drawn again from the profile.
    void Refresh();

    // The card on the move: the one carried, else the one chosen; none when neither.
    std::optional<Place> Moving() const;
    BagSlot* Carried() const { return carried; }
    std::optional<Place> Chosen() const { return chosen; }
    // May the card on the move go to this place?
    bool Accepts(const BagSlot& target) const;

    // Drag: begins (the card is lifted), ends however it ends, hovers a place.
    void BeginDrag(BagSlot& slot);
    void EndDrag(BagSlot& slot);
    void Hover(BagSlot& slot, bool over);
    // A card dropped on a place: the swap, or nothing when it may not go there.
    bool Drop(BagSlot& target, BagSlot& dropped);

    // A click, tap or Enter on a place: chooses its card, or moves the chosen card there.
    void Press(BagSlot& slot);
    // A click, tap or Enter on the sell or upgrade button: opens its dialog for the chosen card.
    void PressAction(BagActionButton& button);
    // A card carried onto the sell or upgrade button; false when the button does not take it.
    bool DropOnAction(BagActionButton& button);
    void Choose(std::optional<Place> place);

    // The card detail popup for the card on a place (the chosen card's info button); the card stays chosen.
    void ShowDetail(BagSlot& slot);
    // The filter dialog for the page's filter; every change sorts and filters the trunk again.
    void OpenFilter();
    // The bag sorted by the filter (written back to the profile when the order changes) and the positions that
    // pass it: the trunk's list of visible positions.
    std::vector<int> FilterBag();

    // Escape lets go of a chosen card.
    bool OnCancel() override;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateLights();
    bool OpenAction(BagActionButton& button, Place place);

    BagSlot* carried = nullptr;
    BagSlot* hovered = nullptr;
    std::optional<Place> chosen;
};

}  // namespace arvolt
