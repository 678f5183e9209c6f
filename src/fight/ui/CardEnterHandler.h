#pragma once
// Makes a board field a drop target: it lights up green while a hand card hovers over it empty, and hands a drop
// to the match controller as a placement. A field accepts one drop only.
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace arvolt {

class CardClickHandler;
class CardUiManager;
class FightManager;

class CardEnterHandler : public Component, public IDropHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    static constexpr const char* GREEN_BACKGROUND = "card_bg_green";

    bool staticCard = false;
    bool dropable = true;
    FightManager* fightManager = nullptr;
    CardUiManager* cardUiManager = nullptr;
    CardClickHandler* cardClickListener = nullptr;

    void OnDrop(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnCardPlaced(CardUiManager& dropedCardUiManager);

private:
    bool IsEmpty() const;
};

}  // namespace arvolt
