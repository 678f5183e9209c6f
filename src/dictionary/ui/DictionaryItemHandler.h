#pragma once
// The card dictionary, the DICTIONARY section of the main menu book: every card of the catalogue in its dictionary
// order as a scrolling grid on the right page, known cards openly and unknown ones face down, with the filter bar on
// the left page. The page fills itself once the card module is ready and reads the seen list again every time it
// is shown, so cards met since then are known. A known card opens its upgrade tree, whose seen forms open the
// card detail popup.
#include <vector>

#include "engine/core/Component.h"
#include "ui/Layout.h"

namespace arvolt {

class CardDetailHelper;
class DictionaryFilter;
class DictionaryFilterHandler;
class DictionaryItem;
class DictionaryUpgradeDialogHandler;
class GameObject;
class ScrollRect;

class DictionaryItemHandler : public Component {
public:
    static constexpr int COLUMNS = 4;

    GameObject* left = nullptr;   // the section's left page (the filter bar)
    GameObject* right = nullptr;  // the section's right page (the grid)
    DictionaryFilterHandler* filterHandler = nullptr;
    ScrollRect* scrollRect = nullptr;
    GameObject* content = nullptr;  // the items, placed in the grid
    std::vector<DictionaryItem*> items;  // item i shows entry i of the dictionary order
    DictionaryUpgradeDialogHandler* upgradeDialog = nullptr;
    CardDetailHelper* cardDetail = nullptr;
    bool debug = false;  // every card known

    // The section's two pages on the book's page areas, hidden; the dialogs come with AttachDialogs once the menu's
    // dialog layer exists.
    static DictionaryItemHandler& Build(GameObject& leftPage, GameObject& rightPage, const layout::Insets& padding);
    void AttachDialogs(GameObject& dialogs);

    // Shows the items the filter lets through, in order, in the grid, and their count.
    void FilterCards(const DictionaryFilter& filter);
    // Makes the items (once) and reads the seen list again.
    void Refresh();
    int ShownCount() const { return shownCount; }
    int KnownCount() const;
    // Where item i stands now (hidden items have none).
    bool IsShown(int i) const;

protected:
    void OnEnable() override { refreshDue = true; }
    void Update() override;

private:
    void CreateItems();
    void PlaceItems(const std::vector<int>& shown);
    void FollowFocus();

    GameObject* followed = nullptr;  // the focused object last seen
    bool refreshDue = true;
    int shownCount = 0;
};

}  // namespace arvolt
