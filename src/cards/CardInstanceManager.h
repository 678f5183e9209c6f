#pragma once
// The card catalogue module: the catalogue read from the card data at start-up, with its templates, rarity
// classes, stage-group lists and dictionary order, turning card ids into fresh card instances for everyone else.
#include <filesystem>
#include <span>
#include <string>

#include "rules/cards/CardCatalogue.h"
#include "shell/Singleton.h"

namespace arvolt {

class CardInstanceManager : public Singleton<CardInstanceManager>, public CardCatalogue {
public:
    static constexpr const char* CARD_DATA_FILE = "cards.json";

    // Where OnLoad reads the card data; empty: the card data in the content folder.
    std::filesystem::path cardDataPath;
    // Set when the card data could not be read; the module then never becomes ready and the start stops here.
    std::string loadError;

    // Board geometry that screens reach through this module.
    static std::optional<std::span<const Card::Direction>> GetAllPosibleDirectionsAttackingField(int gameFieldPos);
    static Card::Direction GetOppositeDirection(int direction);

protected:
    void OnLoad() override;
    bool IsAsyncLoading() override { return !loadError.empty(); }
};

}  // namespace arvolt
