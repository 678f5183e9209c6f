#pragma once
// The bag's filter dialog: a range slider with its minimum and maximum for each of rarity, attack power, physical and
// magical defence, a sort button per column (none, ascending, descending; one column at a time), the attack-type
// choice, the number of cards the filter lets through, reset and the way back to the trunk. It edits the bag
// page's TrunkFilter in place and tells the page after every change that alters the filter's text, so the trunk
// behind it re-sorts and re-filters as the player moves a knob.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace arvolt {

class Button;
class DialogShell;
class GameObject;
class MinMaxSlider;
class TabBar;
class Text;
class TrunkFilter;

class TrunkFilterHandler : public Component {
public:
    static constexpr const char* NAME = "TrunkFilterDialog";
    static constexpr int COLUMNS = 4;
    // The sort buttons' signs for none, ascending and descending.
    static constexpr std::array<const char*, 3> SORT_SIGNS = {"↕", "▲", "▼"};

    DialogShell* shell = nullptr;
    Text* filterTitle = nullptr;
    std::array<MinMaxSlider*, COLUMNS> sliders{};
    std::array<Text*, COLUMNS> minTexts{};
    std::array<Text*, COLUMNS> maxTexts{};
    std::array<Button*, COLUMNS> sortButtons{};
    std::array<Text*, COLUMNS> sortSigns{};
    TabBar* attackType = nullptr;  // all, physical, magical, extra
    Text* filteredItems = nullptr;
    Button* resetButton = nullptr;
    Button* showButton = nullptr;

    TrunkFilter* trunkFilter = nullptr;
    // After each change of the filter's text: the trunk sorts and filters again.
    std::function<void()> onApplied;
    // How many bag cards the filter lets through, for the count line; unset: no count line.
    std::function<int()> shownCount;
    std::string lastUpdateTrunkFilterJson;

    // The bag page's entry point: opens the dialog on parent (built there the first time, found again after) for
    // the page's filter, showing the filter's current state.
    static TrunkFilterHandler& Open(GameObject& parent, TrunkFilter& filter, std::function<void()> onApplied,
                                    std::function<int()> shownCount = {});
    // The hidden dialog under parent.
    static TrunkFilterHandler& Build(GameObject& parent);

    bool IsOpen() const;
    // A new default filter; sliders, texts, sort signs and the type choice follow; then the trunk is told.
    void Reset();
    void ChangeType(int index);
    void ChangeMin(int column, int value);
    void ChangeMax(int column, int value);
    // The column's sort state steps none → ascending → descending → none, every other column back to none.
    void SortByIndex(int column);
    // Tells the trunk when the filter's text changed since it was last told.
    void CalculateFilterCards();
    // Closes the dialog; the trunk shows the filtered cards.
    void OpenTrunk();

private:
    // Sliders, texts, signs and the type choice as the filter stands.
    void ShowFilter();
    void ShowCount();
};

}  // namespace arvolt
