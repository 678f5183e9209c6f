#pragma once
// One entry of the card dictionary: the card's picture in its region's frame when the player knows it, the unknown
// card otherwise, with its name and rarity class on a label plate below, the class in its colour. A press on a
// known card opens its upgrade tree; an unknown card keeps its secrets.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "rules/cards/Card.h"
#include "ui/Layout.h"

namespace arvolt {

class Button;
class CardCatalogue;
class GameObject;
class Image;
class Text;

class DictionaryItem : public Component {
public:
    static constexpr const char* UNKNOWN_PICTURE = "card_unknown";

    int position = -1;  // the entry of the catalogue's dictionary order it shows
    bool known = false;
    bool debug = false;  // shows every card as known
    Button* button = nullptr;
    Image* background = nullptr;
    Image* skin = nullptr;
    Image* frame = nullptr;
    Text* nameText = nullptr;
    Text* rarityText = nullptr;
    std::function<void(const Card&)> openDialog;

    static DictionaryItem& Build(GameObject& parent, const std::string& name, const layout::Area& area);
    // Shows entry `index` of the dictionary order.
    void Show(int index, const Card& shown, bool isKnown, const CardCatalogue& catalogue);
    // A press: the upgrade tree of a known card, nothing for an unknown one.
    void OpenDialog();
    const Card& GetCard() const { return card; }

private:
    Card card;
};

}  // namespace arvolt
