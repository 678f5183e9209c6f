#pragma once
// One card place of the bag screen: a socket, the glow that lights it as a drop target, the card view on it (which
// carries deckIndex or bagIndex), the button that selects it by click, tap or Enter, and the small info button
// the chosen card wears on its corner, which opens the card's detail popup. The deck row and the trunk grid are made
// of these; the bag page decides what they show and how they light.
#include <array>
#include <string>

#include "collection/BagManager.h"
#include "engine/core/Component.h"
#include "ui/Layout.h"

namespace arvolt {

class BagCardClickHandler;
class BagCardEnterHandler;
class BagPageHandler;
class Button;
class CardUiManager;
class Image;
class SpriteGlow;
struct Theme;

class BagSlot : public Component {
public:
    // How a place lights: not at all, as a place the carried card may go, under the pointer while a card may go
    // there, as the chosen card, or as the empty socket a carried card came from.
    enum class Light { NONE, TARGET, HOVER, CHOSEN, CARRIED };

    Image* socket = nullptr;
    SpriteGlow* glow = nullptr;
    std::array<Image*, 4> ring{};  // the lit frame's sides
    CardUiManager* view = nullptr;
    Button* button = nullptr;
    Button* info = nullptr;  // shown on the chosen card only
    BagCardClickHandler* drag = nullptr;
    BagCardEnterHandler* drop = nullptr;
    Light light = Light::NONE;

    static BagSlot& Build(GameObject& parent, const std::string& name, const layout::Area& area, float cardSize,
                          BagPageHandler& page, const Theme& theme);

    BagManager::Place Where() const;
    // Shows the card at its place (a fresh player-owned instance), or an empty socket.
    void Show(BagManager::Place place);
    bool HasCard() const;
    void SetLight(Light newLight);
};

}  // namespace arvolt
