#pragma once
// The dictionary's filter bar on the book's left page: how many cards the player has discovered, the three
// ownership buttons (all, known, unknown), the name search, the region and the rarity class (each stepped with two
// arrow buttons), the number of cards shown and the reset button, which shows once anything was chosen.
#include <array>
#include <functional>
#include <string>

#include "collection/DictionaryFilter.h"
#include "engine/core/Component.h"
#include "ui/Layout.h"

namespace arvolt {

class Button;
class GameObject;
class Image;
class InputField;
class TabBar;
class Text;

class DictionaryFilterHandler : public Component {
public:
    DictionaryFilter dictionaryFilter;
    Text* progressText = nullptr;  // cards discovered of all
    GameObject* progressFill = nullptr;
    TabBar* ownedButtons = nullptr;
    InputField* searchField = nullptr;
    Text* stageText = nullptr;
    Text* rarityText = nullptr;
    std::array<Button*, 2> stageButtons{};   // back, forward
    std::array<Button*, 2> rarityButtons{};
    Text* amountText = nullptr;
    Button* resetButton = nullptr;
    // Runs the filter over the page's entries; the page sets it.
    std::function<void(const DictionaryFilter&)> filterCards;

    static DictionaryFilterHandler& Build(GameObject& page);

    void ResetValues();
    void SetSearchString(const std::string& search);
    void SetStage(int index);
    void SetRarity(int index);
    void SetOwnTypeIndex(int index);
    void UpdateFilter();
    // The count lines: cards shown now, and cards discovered of the catalogue.
    void ShowAmount(int shown);
    void ShowProgress(int known, int all);

protected:
    void Start() override { ResetValues(); }

private:
    void ShowOptions();
};

}  // namespace arvolt
