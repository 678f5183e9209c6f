#pragma once
// A label showing the rarity of the player's current deck, refreshed every frame while it is shown; it keeps
// its text while there is no profile module or no profile.
#include "engine/core/Component.h"

namespace arvolt {

class Text;

class RarityManager : public Component {
public:
    Text* rarityText = nullptr;  // the label, set with the scene

    void Refresh();

protected:
    void Update() override { Refresh(); }
};

}  // namespace arvolt
