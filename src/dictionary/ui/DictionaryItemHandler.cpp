/*
 * Fills the dictionary grid and keeps it in step with the filter and the player's seen list. Being
 * shown marks a refresh as due, and Update carries it out once the card module is ready. Refresh
 * makes missing items, gives each its card and known flag, and then calls FilterCards, which picks
 * the entries and has PlaceItems lay them out. The filter bar calls the same FilterCards when a
 * choice changes. Item i and entry i of dictionaryCards belong together throughout.
 */
#include "dictionary/ui/DictionaryItemHandler.h"

#include <algorithm>
#include <string>

#include "cards/CardInstanceManager.h"
#include "cards/ui/CardDetailHelper.h"
#include "collection/DictionaryFilter.h"
#include "dictionary/ui/DictionaryFilterHandler.h"
#include "dictionary/ui/DictionaryItem.h"
#include "dictionary/ui/DictionaryUpgradeDialogHandler.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "player/PlayerManager.h"
#include "ui/EntryCulling.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float ITEM_ASPECT = 1.6f;  // an entry's height per width: the card and its label plate

const std::vector<std::string>& SeenList() {
    // The list is returned by reference, so the empty one must be static to outlive the call when
    // there is no player or no stats.
    static const std::vector<std::string> none;
    PlayerManager* player = PlayerManager::instance;
    return player && player->playerStats ? player->playerStats->cardsSeen : none;
}

bool Known(const Card& card) {
    const auto& seen = SeenList();
    // The seen list is searched by base name, not by the card's id.
    return std::find(seen.begin(), seen.end(), card.GetCardBaseName()) != seen.end();
}

}  // namespace

DictionaryItemHandler& DictionaryItemHandler::Build(GameObject& leftPage, GameObject& rightPage,
                                                    const layout::Insets& padding) {
    const Theme& theme = Theme::Standard();
    GameObject& leftObject = layout::Child(leftPage, "DictionaryLeft", layout::Full().Inset(padding));
    GameObject& rightObject = layout::Child(rightPage, "DictionaryRight", layout::Full().Inset(padding));
    // The component sits on the right page's object, so its refresh follows the showing of that
    // page.
    auto& h = rightObject.AddComponent<DictionaryItemHandler>();
    h.left = &leftObject;
    h.right = &rightObject;
    h.filterHandler = &DictionaryFilterHandler::Build(leftObject);
    // Set right after the filter bar is built, so that its first reset already finds a receiver.
    h.filterHandler->filterCards = [&h](const DictionaryFilter& filter) { h.FilterCards(filter); };

    // The grid scrolls in a clipped viewport; drags between the entries scroll it too.
    GameObject& view = layout::Child(rightObject, "Cards", layout::Full());
    // A clear image gives the viewport a surface that can take the drags.
    view.AddComponent<Image>("", theme.colors.clear);
    GameObject& content = view.CreateChild("Content");
    content.AddComponent<LayoutOptOut>("the entries reach below the viewport that clips them");
    h.content = &content;
    h.scrollRect = &view.AddComponent<ScrollRect>();
    h.scrollRect->content = &content;
    h.scrollRect->horizontal = false;
    auto& culling = view.AddComponent<EntryCulling>();
    culling.viewport = &view;
    culling.content = &content;
    leftObject.SetActive(false);
    rightObject.SetActive(false);
    return h;
}

void DictionaryItemHandler::AttachDialogs(GameObject& dialogs) {
    // The detail popup is built first because the upgrade dialog takes a pointer to it.
    cardDetail = &CardDetailHelper::Build(dialogs);
    upgradeDialog = &DictionaryUpgradeDialogHandler::Build(dialogs, cardDetail);
    // The popup opens over the tree.
    cardDetail->gameObject().SetAsLastSibling();
}

void DictionaryItemHandler::Update() {
    FollowFocus();
    if (!refreshDue) return;
    // refreshDue stays set while the card module is not ready, so the refresh is tried again in
    // the next frame.
    if (!CardInstanceManager::instance || !CardInstanceManager::instance->GetIsReady()) return;
    refreshDue = false;
    Refresh();
}

// A keyboard player moves the focus entry by entry; the grid scrolls to keep the focused entry in the middle, so
// the next row comes into view (and into reach of the arrows, which reach only what is shown).
void DictionaryItemHandler::FollowFocus() {
    Engine* engine = Engine::Current();
    GameObject* focused = engine ? engine->events.focused() : nullptr;
    // Only a change of focus scrolls the grid; otherwise each frame would undo the player's own
    // scrolling.
    if (focused == followed) return;
    followed = focused;
    // The entries are direct children of content, so focus elsewhere, such as on the filter bar,
    // leaves the grid where it is. It is still remembered above, so coming back to an entry
    // scrolls again.
    if (!focused || focused->parent() != content) return;
    const float viewHeight = scrollRect->gameObject().transform.Size().y;
    const float contentHeight = content->transform.Size().y;
    // Content that fits needs no scrolling, and equal heights would divide by zero below.
    if (contentHeight <= viewHeight) return;
    const RectF r = focused->transform.LocalRect();
    const float centre = focused->transform.anchoredPosition().y + r.y + r.h / 2;
    // The clamp keeps the first and last rows from being pulled past the ends. With a view of 600,
    // a content of 2000 and a centre at 900, the offset is 600.
    const float offset = std::clamp(centre - viewHeight / 2, 0.0f, contentHeight - viewHeight);
    // The scroll position runs from 1 at the top to 0 at the bottom, so 600 of 1400 gives about
    // 0.57.
    scrollRect->SetVerticalNormalizedPosition(1 - offset / (contentHeight - viewHeight));
}

void DictionaryItemHandler::CreateItems() {
    const auto& cards = CardInstanceManager::instance->dictionaryCards;
    // Starting at items.size() makes only the missing items, so repeated refreshes add no
    // duplicates. The instance is used unchecked, as Refresh has tested it.
    for (size_t i = items.size(); i < cards.size(); ++i) {
        DictionaryItem& item = DictionaryItem::Build(*content, "Item " + std::to_string(i), layout::Full());
        // The flag is copied once, when the item is made, so debug must be set before the first
        // refresh to reach the entries.
        item.debug = debug;
        // The seen list is read at the press, so the tree also knows cards met since the last
        // refresh.
        item.openDialog = [this](const Card& card) {
            if (!upgradeDialog) return;
            upgradeDialog->debug = debug;
            upgradeDialog->InitDialog(card, SeenList());
            upgradeDialog->Show();
        };
        items.push_back(&item);
    }
}

void DictionaryItemHandler::Refresh() {
    CardInstanceManager* catalogue = CardInstanceManager::instance;
    if (!catalogue) return;
    CreateItems();
    const auto& cards = catalogue->dictionaryCards;
    // Show has to come before the count and the filter below, since both read the known flag it
    // stores.
    for (size_t i = 0; i < items.size() && i < cards.size(); ++i)
        items[i]->Show(static_cast<int>(i), cards[i], Known(cards[i]), *catalogue);
    filterHandler->ShowProgress(KnownCount(), static_cast<int>(items.size()));
    FilterCards(filterHandler->dictionaryFilter);
}

int DictionaryItemHandler::KnownCount() const {
    // Cards opened only by debug are not counted, so the progress stays the player's own.
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const DictionaryItem* i) { return i->known; }));
}

bool DictionaryItemHandler::IsShown(int i) const {
    // An index out of range counts as not shown. activeSelf asks for the item's own state, so the
    // answer holds while the page is hidden.
    return i >= 0 && i < static_cast<int>(items.size()) && items[static_cast<size_t>(i)]->gameObject().activeSelf();
}

void DictionaryItemHandler::FilterCards(const DictionaryFilter& filter) {
    CardInstanceManager* catalogue = CardInstanceManager::instance;
    // The filter bar's first reset can arrive before any item exists; Refresh runs the filter
    // again once they are made.
    if (!catalogue || items.empty()) return;
    const auto& cards = catalogue->dictionaryCards;
    std::vector<int> shown;
    for (size_t i = 0; i < items.size() && i < cards.size(); ++i) {
        const DictionaryItem& item = *items[i];
        // The localized name is looked up only when there is a search text, which spares a lookup
        // per card otherwise.
        if (filter.Shows(*catalogue, cards[i], item.known || item.debug,
                         filter.searchString.empty() ? std::string() : widgets::Localized(cards[i].jsonKey)))
            shown.push_back(static_cast<int>(i));
    }
    PlaceItems(shown);
    shownCount = static_cast<int>(shown.size());
    filterHandler->ShowAmount(shownCount);
    // The scroll position is set after PlaceItems, which changes the content's height.
    scrollRect->SetVerticalNormalizedPosition(1);
}

// The shown items row by row, four to a row; the content grows to hold them and the list starts at the top.
void DictionaryItemHandler::PlaceItems(const std::vector<int>& shown) {
    const Theme& theme = Theme::Standard();
    const float gap = theme.smallGap;
    // Everything is hidden first, so only the entries placed below end up visible.
    for (DictionaryItem* item : items) item->gameObject().SetActive(false);
    const float width = right->transform.Size().x;
    // Four cells share the width with three gaps: a width of 830 and a gap of 10 give cells of
    // 200, and so a height of 320.
    const float cell = (width - gap * (COLUMNS - 1)) / COLUMNS;
    const float height = cell * ITEM_ASPECT;
    for (size_t n = 0; n < shown.size(); ++n) {
        GameObject& o = items[static_cast<size_t>(shown[n])]->gameObject();
        // With those sizes, n = 5 falls in column 1 of row 1, at x = 210 and top = 330.
        const int column = static_cast<int>(n) % COLUMNS, row = static_cast<int>(n) / COLUMNS;
        const float x = (cell + gap) * column, top = row * (height + gap);
        // Both anchors stand at the top-left corner, so the last two pairs are plain offsets from
        // there; FollowFocus counts on this when it measures an entry's centre.
        layout::Apply(o.transform, {{0, 0}, {0, 0}, {x, top}, {x + cell, top + height}});
        o.SetActive(true);
    }
    // Rounds up to whole rows: 9 entries give (9 + 3) / 4 = 3.
    const int rows = (static_cast<int>(shown.size()) + COLUMNS - 1) / COLUMNS;
    // The last row has no gap below it, so 3 rows of 320 take 3 * 330 - 10 = 980. With no rows the
    // result would be -10, which the maximum turns into 0.
    const float contentHeight = std::max(0.0f, rows * (height + gap) - gap);
    // Placed by its top-left corner, as the scroller moves it.
    content->transform.SetAnchors({0, 0}, {0, 0});
    content->transform.SetPivot({0, 0});
    content->transform.SetSizeDelta({width, contentHeight});
}

}  // namespace arvolt
