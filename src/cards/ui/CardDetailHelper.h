#pragma once
// The card detail popup of the bag, the dictionary and the match: the card large with its arrows, its name, its
// rarity class, its level as stars and its values spelled out, the rarity score among them. It is a dialog on the
// shell like every other; the close button, Escape and a tap beside the panel close it, unless the screen forbids
// the tap (the fight tutorial keeps it open while its texts explain the popup's parts, and hides the close button
// until the step that asks the player to close it).
#include <array>

#include "base/Geometry.h"
#include "engine/core/Component.h"

namespace arvolt {

class Button;
class Card;
class CardUiManager;
class DialogShell;
class GameObject;
class Image;
class Text;
class TutorialHandler;

class CardDetailHelper : public Component {
public:
    static constexpr const char* NAME = "CardDetailDialog";
    static constexpr Vec2 PANEL_SIZE{1160, 560};
    static constexpr int STARS = 4;

    DialogShell* shell = nullptr;
    GameObject* dialog = nullptr;  // the panel that grows
    CardUiManager* cardView = nullptr;
    Text* nameText = nullptr;
    Text* rarityText = nullptr;       // the rarity score
    Text* rarityClassText = nullptr;  // "Rarity: Common"
    GameObject* starsContainer = nullptr;
    std::array<Image*, STARS> stars{};
    // The rows of attack power, attack type, physical and magical defence, each a label and its value.
    std::array<GameObject*, 4> valueRows{};
    Text* attackText = nullptr;
    Text* attackTypeText = nullptr;  // the attack type's letter
    Text* phyDefText = nullptr;
    Text* magDefText = nullptr;
    Button* closeButton = nullptr;
    bool closeOnTapOutside = true;
    // Closing the popup at this tutorial step advances the tutorial by one step (-1: never).
    int tutorialStepToTrigger = -1;
    TutorialHandler* tutorialHandler = nullptr;

    // Builds the popup, hidden, on the given layer.
    static CardDetailHelper& Build(GameObject& layer);
    // Opens the popup for the view's card, with the view's debug and puzzle flags; a view without a card opens
    // nothing.
    void Show(const CardUiManager& view);
    // Opens the popup for a card shown openly (a dictionary entry).
    void Show(const Card& card, bool debug = false, bool puzzle = false);
    void Close();
    bool IsShown() const;
};

}  // namespace arvolt
