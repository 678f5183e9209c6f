/*
 * Fills the module's own CardCatalogue base from the card data file when OnLoad runs. A file that
 * cannot be opened or parsed is logged and kept in loadError, which makes IsAsyncLoading stay
 * true.
 */
#include "cards/modules/CardInstanceManager.h"

#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"
#include "fight/rules/BoardGeometry.h"

namespace arvolt {

void CardInstanceManager::OnLoad() {
    const std::filesystem::path path =
        cardDataPath.empty() ? std::filesystem::path(ARVOLT_SOURCE_CONTENT_DIR) / CARD_DATA_FILE : cardDataPath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        loadError = "cannot open " + path.string();
        Debug::LogError(loadError);
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only the file name goes to the parser as a label, not the whole path.
    auto result = CardCatalogue::FromJson(text.str(), path.filename().string());
    if (!result) {
        loadError = result.error;
        Debug::LogError(loadError);
        return;
    }
    // Assigns just the catalogue base, so cardDataPath and loadError keep their values.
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
