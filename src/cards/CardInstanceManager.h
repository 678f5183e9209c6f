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

    // Where OnLoad reads the card data; empty: the card data in the content folder. Card data that cannot be read
    // fails the module, so the start stops here with the file, card and field.
    std::filesystem::path cardDataPath;

    // Board geometry that screens reach through this module.
    static std::optional<std::span<const Card::Direction>> GetAllPosibleDirectionsAttackingField(int gameFieldPos);
    static Card::Direction GetOppositeDirection(int direction);

protected:
    void OnLoad() override;
    bool IsAsyncLoading() override { return false; }
};

}  // namespace arvolt
