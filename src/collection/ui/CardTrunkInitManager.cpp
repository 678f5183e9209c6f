#include "collection/ui/CardTrunkInitManager.h"

#include <algorithm>
#include <numeric>

#include "collection/BagManager.h"
#include "collection/ui/BagPageHandler.h"
#include "collection/ui/BagSlot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Widgets.h"

namespace arvolt {

void CardTrunkInitManager::Update() {
    BagManager* bag = BagManager::instance;
    if (!bag || !bag->GetIsReady()) return;
    if (bag->sellCardIndex >= 0) {
        bag->SellCard();
        if (page) page->Refresh();
    } else if (bag->upgradeCardBagIndex >= 0) {
        bag->UpgradeCard(true);
        if (page) page->Refresh();
    } else if (bag->BagCount() != shownBagCount) {
        // Cards bought elsewhere join at the end of the trunk; the first frame after the modules came up (a
        // development start builds the page before them) draws the deck as well.
        if (page) {
            page->Refresh();
        } else {
            CalculateFilterCards();
        }
    }
}

void CardTrunkInitManager::CalculateFilterCards(bool filterChange) {
    const BagManager* bag = BagManager::instance;
    const int count = bag ? bag->BagCount() : 0;
    shownBagCount = count;
    if (visiblePositions) {
        filteredPositions = visiblePositions();
        // A position the bag no longer has is never shown.
        std::erase_if(filteredPositions, [count](int p) { return p < 0 || p >= count; });
    } else {
        filteredPositions.resize(static_cast<size_t>(count));
        std::iota(filteredPositions.begin(), filteredPositions.end(), 0);
    }
    ResetPage(filterChange);
}

void CardTrunkInitManager::CalculateMaxPages() {
    const int count = static_cast<int>(filteredPositions.size());
    maxPages = count <= PAGE_SIZE ? 1 : (count + PAGE_SIZE - 1) / PAGE_SIZE;
}

void CardTrunkInitManager::ShowCardsBasedOnFilters() {
    CalculateMaxPages();
    const int first = (currentPage - 1) * PAGE_SIZE;
    for (int i = 0; i < PAGE_SIZE; ++i) {
        const int shown = first + i;
        const bool has = shown >= 0 && shown < static_cast<int>(filteredPositions.size());
        slots[static_cast<size_t>(i)]->Show(has ? BagManager::Place::Bag(filteredPositions[static_cast<size_t>(shown)])
                                                : BagManager::Place{});
    }
}

void CardTrunkInitManager::HandleButtonVisibility() {
    if (leftButton) leftButton->gameObject().SetActive(currentPage != 1);
    if (rightButton) rightButton->gameObject().SetActive(currentPage != maxPages);
    if (pageTitle) pageTitle->text = widgets::Localized("bag_trunk_page") + std::to_string(currentPage);
}

void CardTrunkInitManager::IncreaseCurrentPage() {
    if (currentPage >= maxPages) return;
    ++currentPage;
    ShowCardsBasedOnFilters();
    HandleButtonVisibility();
}

void CardTrunkInitManager::DecreaseCurrentPage() {
    if (currentPage <= 1) return;
    --currentPage;
    ShowCardsBasedOnFilters();
    HandleButtonVisibility();
}

void CardTrunkInitManager::ResetPage(bool filterChange) {
    const int remembered = currentPage;
    CalculateMaxPages();
    // A sale that empties the last page shows the page before it: the player never looks at an empty chest
    // with cards on other pages.
    currentPage = filterChange || remembered < 1 ? 1 : std::min(remembered, maxPages);
    ShowCardsBasedOnFilters();
    HandleButtonVisibility();
}

int CardTrunkInitManager::PageOf(int bagPosition) const {
    const auto it = std::find(filteredPositions.begin(), filteredPositions.end(), bagPosition);
    if (it == filteredPositions.end()) return 0;
    return static_cast<int>(it - filteredPositions.begin()) / PAGE_SIZE + 1;
}

}  // namespace arvolt
