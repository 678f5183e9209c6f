#include "cards/CardInstanceManager.h"

#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "rules/fight/BoardGeometry.h"

namespace arvolt {

void CardInstanceManager::OnLoad() {
    std::string text;
    if (cardDataPath.empty()) {
        Paths::ReadResult file = Paths::ReadStreamingAsset(CARD_DATA_FILE);
        if (!file.bytes) {
            loadError = file.error;
            Debug::LogError(loadError);
            return;
        }
        text = std::move(*file.bytes);
    } else {
        std::ifstream in(cardDataPath, std::ios::binary);
        if (!in) {
            loadError = "cannot open " + cardDataPath.string();
            Debug::LogError(loadError);
            return;
        }
        std::ostringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    auto result = CardCatalogue::FromJson(text, cardDataPath.empty() ? CARD_DATA_FILE : cardDataPath.filename().string());
    if (!result) {
        loadError = result.error;
        Debug::LogError(loadError);
        return;
    }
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
