#pragma once
// The trunk: the bag's cards nine a page, in the order of a list of visible bag positions (all of them, in bag
// order, unless a filter gives another list), with the page buttons and the page's title. In its frame it carries
// out a pending sale or bag upgrade and follows a bag that changed its length (cards from the shop), then shows
// the page again.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace arvolt {

class BagPageHandler;
class BagSlot;
class Button;
class Text;

class CardTrunkInitManager : public Component {
public:
    static constexpr int PAGE_SIZE = 9;

    std::array<BagSlot*, PAGE_SIZE> slots{};
    Button* leftButton = nullptr;
    Button* rightButton = nullptr;
    Text* pageTitle = nullptr;
    BagPageHandler* page = nullptr;

    // The bag positions the trunk shows, in the order it shows them; unset, every position in bag order.
    std::function<std::vector<int>()> visiblePositions;
    std::vector<int> filteredPositions;  // what the trunk shows now
    int currentPage = 0;                 // from 1 once shown
    int maxPages = 1;

    // The visible positions asked again and the page shown: page 1 after a filter change, else the page shown
    // before (or the last one when it is gone).
    void CalculateFilterCards(bool filterChange = false);
    void ShowCardsBasedOnFilters();
    void CalculateMaxPages();
    void IncreaseCurrentPage();
    void DecreaseCurrentPage();
    void HandleButtonVisibility();
    // Page 1 after a filter change; otherwise the page shown before, or the last page when fewer remain.
    void ResetPage(bool filterChange);
    // The page (from 1) that shows a bag position, or 0 when it is not visible.
    int PageOf(int bagPosition) const;

protected:
    void Update() override;

private:
    int shownBagCount = -1;
};

}  // namespace arvolt
