#pragma once
// The legend of the shop's drop chances: per rarity, its name in the rarity's colour and the share of the cards a
// pack really yields of it, computed from the pack draw and the catalogue's rarity classes (PackOdds), so the
// stated chances are the ones a player pays for.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "rules/cards/CardCatalogue.h"

namespace arvolt {

class DialogShell;
class GameObject;
class Text;

class LegendDialog : public Component {
public:
    static constexpr int ROWS = CardCatalogue::RARITY_CLASS_COUNT;
    static constexpr const char* RARITY_KEYS[ROWS] = {"dictionary_rarity_common", "dictionary_rarity_uncommon",
                                                      "dictionary_rarity_rare", "dictionary_rarity_epic",
                                                      "dictionary_rarity_legendary"};

    DialogShell* shell = nullptr;
    std::array<Text*, ROWS> texts{};
    std::array<Text*, ROWS> percentages{};

    static LegendDialog& Build(GameObject& layer);
    // A share (0..1) as the legend writes it: one decimal, "64.9 %".
    static std::string FormatShare(double share);

    // Fills the rows from the live catalogue and opens the dialog.
    void Open();
    void CloseDialog();
    bool IsOpen() const;
};

}  // namespace arvolt
