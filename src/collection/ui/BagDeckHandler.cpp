/*
 * Draws the deck places and the rarity from the profile, and looks in each frame for a deck
 * upgrade waiting in the bag module. After carrying one out it refreshes the whole page, not just
 * the deck.
 */
#include "collection/ui/BagDeckHandler.h"

#include "collection/BagManager.h"
#include "collection/ui/BagPageHandler.h"
#include "collection/ui/BagSlot.h"
#include "player/PlayerManager.h"
#include "ui/Widgets.h"

namespace arvolt {

void BagDeckHandler::Show() {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) slots[static_cast<size_t>(i)]->Show(BagManager::Place::Deck(i));
    const PlayerManager* players = PlayerManager::instance;
    const int rarity = players && players->playerStats ? players->playerStats->GetCurrentDeckRarity() : 0;
    if (rarityText) widgets::SetKey(*rarityText, "bag_deck_rarity", {{"rarity", std::to_string(rarity)}});
}

void BagDeckHandler::Update() {
    BagManager* bag = BagManager::instance;
    // A negative index means that no deck card waits for its upgrade.
    if (!bag || !bag->GetIsReady() || bag->upgradeCardDeckIndex < 0) return;
    bag->UpgradeCard(false);
    if (page) page->Refresh();
}

}  // namespace arvolt
