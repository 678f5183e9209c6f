#pragma once
// The deck row of the bag screen: the eight places of the current deck in slot order (the walls first, which stay
// where they are), the deck's rarity, and the pending upgrade of a deck card, carried out in the frame after the
// upgrade dialog chose it.
#include <array>

#include "engine/core/Component.h"

namespace arvolt {

class BagPageHandler;
class BagSlot;
class Text;

class BagDeckHandler : public Component {
public:
    std::array<BagSlot*, 8> slots{};
    Text* rarityText = nullptr;
    BagPageHandler* page = nullptr;

    // Every slot and the rarity from the profile.
    void Show();

protected:
    void Update() override;
};

}  // namespace arvolt
