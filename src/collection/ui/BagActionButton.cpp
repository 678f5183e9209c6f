/*
 * Judges the card being carried for the sell and upgrade buttons and shows the verdict. Update
 * polls the page and keeps the marker in step, while the pointer events set the glow. A drop is
 * handed to the page, which asks Takes again before it opens a dialog.
 */
#include "collection/ui/BagActionButton.h"

#include "collection/ui/BagCardClickHandler.h"
#include "collection/ui/BagPageHandler.h"
#include "collection/ui/BagSlot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SpriteGlow.h"
#include "ui/Theme.h"

namespace arvolt {

void BagActionButton::Update() {
    // The marker says "not this card" for as long as a card this button refuses is carried.
    const BagSlot* carried = page ? page->Carried() : nullptr;
    const bool refused = carried && !Takes(carried->Where());
    if (actionNotAvailable && actionNotAvailable->activeSelf() != refused) actionNotAvailable->SetActive(refused);
    // A drag can end without the pointer leaving the button, so the glow is also put out here once
    // nothing is carried.
    if (!carried && state != State::NORMAL) SetState(State::NORMAL);
}

void BagActionButton::OnPointerEnter(PointerEventData&) {
    const BagSlot* carried = page ? page->Carried() : nullptr;
    if (carried) SetState(Takes(carried->Where()) ? State::ACCEPTS : State::REFUSES);
}

void BagActionButton::OnPointerExit(PointerEventData&) { SetState(State::NORMAL); }

void BagActionButton::OnDrop(PointerEventData&) {
    if (page) page->DropOnAction(*this);
    SetState(State::NORMAL);
}

void BagActionButton::SetState(State newState) {
    state = newState;
    // The state is stored before this test, so it stays right for a button that has no glow.
    if (!glow) return;
    const Theme& theme = Theme::Standard();
    glow->gameObject().SetActive(state != State::NORMAL);
    glow->color = state == State::ACCEPTS ? theme.colors.better : theme.colors.worse;
}

bool SellButton::Takes(BagManager::Place place) const {
    const BagManager* bag = BagManager::instance;
    return bag && bag->CanSell(place);
}

bool UpgradeButton::Takes(BagManager::Place place) const {
    const BagManager* bag = BagManager::instance;
    return bag && bag->CanUpgrade(place);
}

}  // namespace arvolt
