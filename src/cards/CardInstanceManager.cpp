/*
 * Loads the card catalogue from its content file when the module loads, and forwards board
 * direction questions to BoardGeometry.
 */
#include "cards/CardInstanceManager.h"

#include "rules/fight/BoardGeometry.h"
#include "shell/ContentFile.h"

namespace arvolt {

void CardInstanceManager::OnLoad() {
    const ContentFile file = ContentFile::Read(CARD_DATA_FILE, cardDataPath);
    if (!file.text) {
        Fail(file.error);
        return;
    }
    auto result = CardCatalogue::FromJson(*file.text, CARD_DATA_FILE);
    if (!result) {
        Fail(result.error);
        return;
    }
    // Assigns only the CardCatalogue base, leaving the module's other members as they are. Both
    // failures return earlier, so a failed load never replaces the catalogue.
    static_cast<CardCatalogue&>(*this) = std::move(*result.catalogue);
}

std::optional<std::span<const Card::Direction>> CardInstanceManager::GetAllPosibleDirectionsAttackingField(
    int gameFieldPos) {
    return BoardGeometry::GetAllPosibleDirectionsAttackingField(gameFieldPos);
}

Card::Direction CardInstanceManager::GetOppositeDirection(int direction) {
    return BoardGeometry::GetOppositeDirection(direction);
}

}  // namespace arvolt
