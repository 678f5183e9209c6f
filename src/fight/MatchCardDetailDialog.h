#pragma once
// The popup a tap on a card opens during a match: the card large, its name, rarity class and score, its values
// spelled out and its level as stars. Any tap closes it.
#include "engine/core/Component.h"

namespace arvolt {

class CardUiManager;
class GameObject;
class Text;

class MatchCardDetailDialog : public Component {
public:
    static constexpr float OPEN_TIME = 0.75f;

    GameObject* dialog = nullptr;  // the panel that grows
    CardUiManager* cardView = nullptr;
    Text* nameText = nullptr;
    Text* rarityText = nullptr;
    Text* valuesText = nullptr;
    Text* starsText = nullptr;

    // Builds the popup, hidden, on the given layer.
    static MatchCardDetailDialog& Build(GameObject& layer);
    void Show(const CardUiManager& view);
    void Hide();
    bool IsShown() const;
};

}  // namespace arvolt
