#pragma once
// The popup a tap on a card opens during a match: the card large, its name, rarity score and class, its level as
// stars and its values spelled out. The close button closes it, and so does a tap beside the panel unless the
// screen forbids that (the fight tutorial keeps it open while its texts explain the popup's parts).
#include <array>

#include "engine/core/Component.h"
#include "base/Geometry.h"
#include "engine/input/EventHandlers.h"

namespace arvolt {

class Button;
class CardUiManager;
class DialogBackgroundManager;
class GameObject;
class Image;
class Text;
class TutorialHandler;

class MatchCardDetailDialog : public Component, public ICancelHandler {
public:
    static constexpr const char* NAME = "CardDetailDialog";
    static constexpr Vec2 PANEL_SIZE{1160, 560};
    static constexpr int STARS = 4;

    DialogBackgroundManager* dialogBackgroundManager = nullptr;
    GameObject* dialog = nullptr;  // the panel that grows
    CardUiManager* cardView = nullptr;
    Text* nameText = nullptr;
    Text* rarityText = nullptr;       // the rarity score
    Text* rarityClassText = nullptr;  // common ... legendary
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
    static MatchCardDetailDialog& Build(GameObject& layer);
    // Opens the popup for the view's card; a view without a card opens nothing.
    void Show(const CardUiManager& view);
    void Close();
    bool IsShown() const;
    // Escape while shown does what the close button does, and nothing while the tutorial hides that button; either
    // way it goes no further (the match's settings stay shut).
    bool OnCancel() override;
};

}  // namespace arvolt
