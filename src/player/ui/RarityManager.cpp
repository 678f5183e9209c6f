/*
 * Turns the current deck's rarity into label text, reading the live profile on each call, so a
 * deck change needs no notification.
 */
#include "player/ui/RarityManager.h"

#include <string>

#include "engine/ui/Text.h"
#include "player/PlayerManager.h"

namespace arvolt {

void RarityManager::Refresh() {
    if (rarityText == nullptr || PlayerManager::instance == nullptr || !PlayerManager::instance->playerStats) {
        return;
    }
    rarityText->text = std::to_string(PlayerManager::instance->playerStats->GetCurrentDeckRarity());
}

}  // namespace arvolt
