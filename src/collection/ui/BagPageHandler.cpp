/*
 * Builds the bag screen's two pages and steers how cards move on them. A card is either carried by
 * a drag or chosen by a press; Moving folds both into one place, from which the lights and the
 * allowed swaps follow. Changes go through BagManager, and Refresh then redraws deck and trunk
 * from the profile. The trunk gets its positions from FilterBag, which may also reorder the bag.
 * The handlers use the deck, trunk, dialogs and buttons that Build links, mostly unchecked, so
 * Build has to finish first.
 */
#include "collection/ui/BagPageHandler.h"

#include <string>
#include <unordered_map>

#include "cards/ui/CardDetailHelper.h"
#include "cards/view/CardUiManager.h"
#include "collection/ui/BagActionButton.h"
#include "collection/ui/BagCardClickHandler.h"
#include "collection/ui/BagDeckHandler.h"
#include "collection/ui/BagSlot.h"
#include "collection/ui/CardTrunkInitManager.h"
#include "collection/ui/SellCardDialog.h"
#include "collection/ui/TrunkFilterHandler.h"
#include "collection/ui/UpgradeCardDialog.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteGlow.h"
#include "engine/ui/Text.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float DECK_CARD_SIZE = 140;
constexpr float TRUNK_CARD_SIZE = 154;
constexpr float ACTION_HEIGHT = 140;
constexpr float HINT_HEIGHT = 90;
constexpr float ACTION_ICON_SIZE = 84;
constexpr float RARITY_WIDTH = 330;
constexpr float CHEST_SLICE = 40;     // the chest lining's corners, in picture pixels
constexpr float CHEST_PADDING = 40;   // from the chest's outer edge to the compartments, inside the gold rim
constexpr float ACTION_GLOW = 36;     // how far a button's light reaches past it

// The sell or upgrade button: its light, the button with its icon and caption, and the not-available marker.
template <class T>
T& BuildAction(GameObject& parent, const std::string& name, const layout::Area& area, const ButtonStyle& style,
               const std::string& icon, std::string_view key, BagPageHandler& page) {
    const Theme& theme = Theme::Standard();
    GameObject& holder = layout::Child(parent, name, area);
    // The negative inset grows the area by ACTION_GLOW on all sides, the same distance as the
    // glow's spread. Built before the button, the light lies behind it.
    GameObject& glowObject = layout::Child(holder, "Glow", layout::Full().Inset(-ACTION_GLOW));
    glowObject.AddComponent<LayoutOptOut>("the button's light shines around it");
    SpriteGlow& glow = glowObject.AddComponent<SpriteGlow>();
    glow.spread = ACTION_GLOW;
    glowObject.SetActive(false);
    Button& button = widgets::PlainButton(holder, "Button", layout::Full(), style);
    const auto parts = layout::Columns(layout::Full().Inset(theme.smallGap), {ACTION_ICON_SIZE, layout::Fill}, theme.smallGap);
    widgets::Picture(button.gameObject(), "Icon", parts[0].Centred({ACTION_ICON_SIZE, ACTION_ICON_SIZE}), icon);
    TextStyle caption = style.caption;
    caption.size = theme.title.size * 0.7f;
    widgets::Label(button.gameObject(), "Label", parts[1], caption, key);
    // Built after the button, so the marker is drawn over it.
    GameObject& marker = layout::Child(holder, "NotAvailable", layout::Full().Centred({ACTION_HEIGHT, ACTION_HEIGHT}));
    widgets::Picture(marker, "Icon", layout::Full(), "icon_cancel", theme.colors.worse);
    marker.SetActive(false);
    T& action = button.gameObject().AddComponent<T>();
    action.button = &button;
    action.glow = &glow;
    action.actionNotAvailable = &marker;
    action.page = &page;
    // A press acts on the chosen card through PressAction; a carried card comes in through the
    // action's OnDrop instead.
    button.onClick.AddListener([&page, &action] { page.PressAction(action); });
    return action;
}

}  // namespace

// Builds both pages and leaves them hidden. The handler sits on the left page's object but also
// fills the right page, so the two have to be shown and hidden together. The listeners capture the
// page and the trunk by reference, so both must outlive the buttons.
BagPageHandler& BagPageHandler::Build(GameObject& leftPage, GameObject& rightPage, GameObject& dialogs,
                                      const layout::Insets& padding) {
    const Theme& theme = Theme::Standard();
    GameObject& left = layout::Child(leftPage, "BagLeft", layout::Full().Inset(padding));
    auto& page = left.AddComponent<BagPageHandler>();
    page.left = &left;

    // The left page: the deck and its rarity, the sell and upgrade buttons, the hint.
    const auto rows = layout::Rows(layout::Full(), {theme.titleHeight, layout::Fill, ACTION_HEIGHT, HINT_HEIGHT},
                                   theme.gap);
    const auto head = layout::Columns(rows[0], {layout::Fill, RARITY_WIDTH}, theme.gap);
    TextStyle heading = theme.title;
    heading.alignment = Text::Alignment::LEFT;
    widgets::Label(left, "DeckTitle", head[0], heading, "bag_deck_title");
    GameObject& deckObject = layout::Child(left, "Deck", rows[1]);
    auto& deck = deckObject.AddComponent<BagDeckHandler>();
    deck.page = &page;
    TextStyle rarity = theme.label;
    rarity.alignment = Text::Alignment::RIGHT;
    rarity.color = theme.colors.gold;
    rarity.bold = true;
    deck.rarityText = &widgets::Label(left, "DeckRarity", head[1], rarity, "");
    // The 4 x 2 cells and the eight entries of deck.slots both have to cover DECK_SIZE, the bound
    // of the loop below.
    const auto deckCells = layout::Grid(layout::Full(), 4, 2, {theme.smallGap, theme.gap});
    for (int i = 0; i < BagManager::DECK_SIZE; ++i) {
        BagSlot& slot = BagSlot::Build(deckObject, "Slot " + std::to_string(i), deckCells[static_cast<size_t>(i)],
                                       DECK_CARD_SIZE, page, theme);
        // This index names the place even while it is empty; Accepts and Drop rely on it to let a
        // card into an empty deck place.
        slot.view->deckIndex = i;
        slot.view->bagIndex = -1;
        slot.drag->dragable = i >= BagManager::WALL_SLOTS;  // the walls stay where the match expects them
        deck.slots[static_cast<size_t>(i)] = &slot;
    }
    page.deck = &deck;
    const auto actions = layout::Columns(rows[2], 2, theme.gap * 2);
    page.sellButton = &BuildAction<SellButton>(left, "Sell", actions[0], theme.secondaryButton, "coin", "bag_sell_card", page);
    page.upgradeButton =
        &BuildAction<UpgradeButton>(left, "Upgrade", actions[1], theme.primaryButton, "hammer", "bag_upgrade", page);
    TextStyle hint = theme.body;
    hint.alignment = Text::Alignment::CENTER;
    page.hint = &widgets::Label(left, "Hint", rows[3], hint, "bag_hint");

    // The right page: the trunk, a chest of nine compartments, with its page buttons and title above it.
    GameObject& right = layout::Child(rightPage, "BagRight", layout::Full().Inset(padding));
    page.right = &right;
    const auto trunkRows = layout::Rows(layout::Full(), {theme.titleHeight, layout::Fill}, theme.gap);
    const float pageButton = theme.tabHeight * 1.2f;
    const auto bar = layout::Columns(trunkRows[0], {pageButton, layout::Fill, pageButton, pageButton}, theme.gap);
    auto& trunk = right.AddComponent<CardTrunkInitManager>();
    trunk.page = &page;
    trunk.leftButton = &widgets::IconButton(right, "PreviousButton", bar[0], theme.secondaryButton, "icon_back");
    page.filterButton = &widgets::IconButton(right, "FilterButton", bar[2], theme.primaryButton, "icon_magnifier");
    page.filterButton->onClick.AddListener([&page] { page.OpenFilter(); });
    trunk.rightButton = &widgets::IconButton(right, "NextButton", bar[3], theme.secondaryButton, "icon_back");
    // Both arrows use the same picture, mirrored here to point forward. The lookup is unchecked,
    // so the button's picture child must keep the name Icon.
    trunk.rightButton->gameObject().Find("Icon")->GetComponent<Image>()->flipX = true;
    trunk.leftButton->onClick.AddListener([&trunk] { trunk.DecreaseCurrentPage(); });
    trunk.rightButton->onClick.AddListener([&trunk] { trunk.IncreaseCurrentPage(); });
    GameObject& titleRow = layout::Child(right, "TrunkTitle", bar[1]);
    const auto titleParts = layout::Columns(layout::Full(), {theme.titleHeight, layout::Fill}, theme.smallGap);
    widgets::Picture(titleRow, "Icon", titleParts[0], "trunk");
    TextStyle pageTitle = theme.title;
    pageTitle.alignment = Text::Alignment::LEFT;
    trunk.pageTitle = &widgets::Label(titleRow, "Title", titleParts[1], pageTitle, "bag_trunk_page");
    GameObject& chest = layout::Child(right, "Chest", trunkRows[1]);
    Image& lining = widgets::Sliced(chest, {"bag_chest", CHEST_SLICE});
    lining.raycastTarget = false;
    const auto cells =
        layout::Grid(layout::Full().Inset(CHEST_PADDING), 3, 3, {theme.smallGap, theme.smallGap});
    // PAGE_SIZE must not exceed the nine cells of the 3 x 3 grid above.
    for (int i = 0; i < CardTrunkInitManager::PAGE_SIZE; ++i) {
        BagSlot& slot = BagSlot::Build(chest, "Slot " + std::to_string(i), cells[static_cast<size_t>(i)],
                                       TRUNK_CARD_SIZE, page, theme);
        trunk.slots[static_cast<size_t>(i)] = &slot;
    }
    page.trunk = &trunk;
    // The page owns the filter, so the trunk asks it for the positions to show. Asking is not a
    // plain read: it can rewrite the bag's order.
    trunk.visiblePositions = [&page] { return page.FilterBag(); };
    page.dialogs = &dialogs;

    page.sellDialog = &SellCardDialog::Build(dialogs);
    page.upgradeDialog = &UpgradeCardDialog::Build(dialogs);
    left.SetActive(false);
    right.SetActive(false);
    return page;
}

void BagPageHandler::OnEnable() {
    Choose(std::nullopt);
    // The filter lasts while the bag is shown; the sort it made stays in the bag's order.
    filter.Reset();
    // After the reset, so the trunk starts with full ranges; with no sort column set, the bag's
    // order is left alone.
    Refresh();
}

// Ends what is still under way when the page is hidden. CancelDrag puts the carried card back and
// clears carried through EndDrag, so no drag outlives the page.
void BagPageHandler::OnDisable() {
    if (carried) carried->drag->CancelDrag();
    Choose(std::nullopt);
    if (GameObject* open = dialogs ? dialogs->Find(TrunkFilterHandler::NAME) : nullptr)
        if (auto* handler = open->GetComponent<TrunkFilterHandler>(); handler && handler->IsOpen()) handler->OpenTrunk();
}

void BagPageHandler::ShowDetail(BagSlot& slot) {
    if (carried || !dialogs || !slot.HasCard()) return;
    // The first call finds or builds the popup and later calls reuse the pointer, so the popup
    // must last as long as the page.
    if (!cardDetail) {
        // One popup per layer: the dictionary's, when it is there.
        GameObject* existing = dialogs->Find(CardDetailHelper::NAME);
        cardDetail = existing && existing->GetComponent<CardDetailHelper>() ? existing->GetComponent<CardDetailHelper>()
                                                                            : &CardDetailHelper::Build(*dialogs);
    }
    cardDetail->Show(*slot.view);
}

void BagPageHandler::OpenFilter() {
    if (carried || !dialogs) return;
    // A choice is remembered as a place, and sorting in the dialog may put another card there.
    Choose(std::nullopt);
    // The first callback has the trunk filter again, the second reads how many positions passed
    // the latest filtering. Both capture this page, so it must outlive the dialog's use of them.
    TrunkFilterHandler::Open(
        *dialogs, filter, [this] { trunk->CalculateFilterCards(true); },
        [this] { return static_cast<int>(trunk->filteredPositions.size()); });
}

// Looks up the bag's cards, filters them and returns the positions to show. When the sort moves a
// card, the new order is also written to the bag.
std::vector<int> BagPageHandler::FilterBag() {
    BagManager* bag = BagManager::instance;
    const int count = bag ? bag->BagCount() : 0;
    // One card per id: a bag holds many copies, and the filter reads only values.
    std::unordered_map<std::string, std::optional<Card>> known;
    // These pointers lead into known. An unordered_map keeps its elements in place when it grows,
    // so they stay valid; a container that moves its elements would break them.
    std::vector<const Card*> cards;
    cards.reserve(static_cast<size_t>(count));
    bool complete = true;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> id = bag->IdAt(Place::Bag(i));
        auto [it, added] = known.try_emplace(id.value_or(""));
        // The card is looked up for the first copy of an id alone: ids A, B, A give three pointers
        // but two cards, the first and third pointer being equal.
        if (added && id) it->second = bag->CardAt(Place::Bag(i));
        // A null holds the place of a card that could not be made, so that cards[i] still belongs
        // to bag position i.
        cards.push_back(it->second ? &*it->second : nullptr);
        complete = complete && it->second;
    }
    if (!complete) {
        // An id the catalogue cannot make (the game's own changes make none) gets no place in the trunk; the bag
        // keeps its order rather than be sorted around it.
        std::vector<int> visible;
        for (int i = 0; i < count; ++i)
            if (const Card* card = cards[static_cast<size_t>(i)]; card && filter.Passes(*card)) visible.push_back(i);
        return visible;
    }
    // Rarities 5, 2, 9 sorted ascending give order {1, 0, 2}. With a rarity minimum of 4, visible
    // is {1, 2}: the positions of 5 and 9 after the sort, not before it.
    const TrunkFilter::Result result = filter.Apply(cards);
    if (result.orderChanged) {
        // The chosen bag position would name another card once the bag is in its new order.
        if (chosen && chosen->IsBag()) Choose(std::nullopt);
        // The bag has to be rewritten before the trunk looks cards up, because visible counts in
        // the new order. A chosen deck place survives, as the bag's order does not touch it.
        bag->ApplyBagOrder(result.order);
    }
    return result.visible;
}

void BagPageHandler::Refresh() {
    deck->Show();
    trunk->CalculateFilterCards();
}

// The carried card goes before the chosen one. BeginDrag also clears the choice, so the end of a
// drag does not bring an older choice back.
std::optional<BagManager::Place> BagPageHandler::Moving() const {
    if (carried) return carried->Where();
    return chosen;
}

bool BagPageHandler::Accepts(const BagSlot& target) const {
    const BagManager* bag = BagManager::instance;
    const std::optional<Place> moving = Moving();
    if (!bag || !moving) return false;
    // An empty deck place is a target too, though it shows no card.
    Place where = target.Where();
    // An empty deck place reports NONE, so its index from Build stands in: empty slot 5 is tested
    // as Place::Deck(5).
    if (where.kind == Place::Kind::NONE && target.view->deckIndex >= 0) where = Place::Deck(target.view->deckIndex);
    return bag->CanSwap(where, *moving);
}

// Sets carried before the lights are worked out, since Moving reads it; the targets then light up
// at once.
void BagPageHandler::BeginDrag(BagSlot& slot) {
    carried = &slot;
    chosen.reset();
    if (BagManager* bag = BagManager::instance) bag->draggingCard = slot.view;
    UpdateLights();
}

void BagPageHandler::EndDrag(BagSlot& slot) {
    // An end reported by another slot must not wipe out the drag now under way.
    if (carried != &slot) return;
    carried = nullptr;
    hovered = nullptr;
    // dropedCard is left alone: a drop on an action button has just set it for the dialog, and the
    // drag ends after that drop.
    if (BagManager* bag = BagManager::instance) bag->draggingCard = nullptr;
    sellButton->SetState(BagActionButton::State::NORMAL);
    upgradeButton->SetState(BagActionButton::State::NORMAL);
    UpdateLights();
}

// Entering a new place may be reported before leaving the old one. An exit therefore clears
// hovered only if it still names that slot: enter B, then exit A, leaves B hovered.
void BagPageHandler::Hover(BagSlot& slot, bool over) {
    if (over) {
        hovered = &slot;
    } else if (hovered == &slot) {
        hovered = nullptr;
    }
    UpdateLights();
}

// Swaps the two places in the profile and returns whether that happened. The drag is still on at
// this point; CancelDrag moves the view back to its socket afterwards, on success and refusal
// alike.
bool BagPageHandler::Drop(BagSlot& target, BagSlot& dropped) {
    BagManager* bag = BagManager::instance;
    if (!bag) return false;
    Place where = target.Where();
    if (where.kind == Place::Kind::NONE && target.view->deckIndex >= 0) where = Place::Deck(target.view->deckIndex);
    const Place from = dropped.Where();
    if (!bag->CanSwap(where, from)) return false;  // it snaps back; nothing changes
    // The swap can still fail after the check, and then nothing is redrawn.
    if (!bag->HandleCardSwitchingInBag(where, from)) return false;
    Refresh();
    return true;
}

// Moves cards by two presses instead of a drag. The first chooses a card and the second names its
// target: with bag card 4 chosen, pressing deck place 5 swaps Deck(5) with Bag(4). Pressing the
// same place again lets go, and a press that allows no swap counts as a new first press.
void BagPageHandler::Press(BagSlot& slot) {
    if (carried) return;
    BagManager* bag = BagManager::instance;
    if (!bag) return;
    const Place where = slot.Where();
    if (chosen && where == *chosen) {
        Choose(std::nullopt);  // a second press lets go
        return;
    }
    // The lights use the same test, so a place lit as a target is one where a press tries the
    // swap.
    if (chosen && Accepts(slot)) {
        Place target = where;
        if (target.kind == Place::Kind::NONE) target = Place::Deck(slot.view->deckIndex);
        // Copied first, because Choose clears chosen on the next line.
        const Place from = *chosen;
        Choose(std::nullopt);
        if (bag->HandleCardSwitchingInBag(target, from)) Refresh();
        return;
    }
    // Choosing a card: a wall stays in its slot, so it cannot be chosen to move.
    const bool movable = where.kind != Place::Kind::NONE && !(where.IsDeck() && where.index < BagManager::WALL_SLOTS);
    // Pressing an empty place or a wall that accepts no swap thus also drops an earlier choice.
    Choose(movable ? std::optional<Place>(where) : std::nullopt);
}

void BagPageHandler::PressAction(BagActionButton& button) {
    if (carried || !chosen) return;
    const Place place = *chosen;
    // A card the button refuses stays chosen, so it can still be moved or tried on the other
    // button.
    if (OpenAction(button, place)) Choose(std::nullopt);
}

bool BagPageHandler::DropOnAction(BagActionButton& button) {
    if (!carried) return false;
    return OpenAction(button, carried->Where());
}

// Shared end of a press and a drop. Takes is asked here because neither caller has checked the
// card; on a refusal no dialog opens and the bag module's views stay as they were.
bool BagPageHandler::OpenAction(BagActionButton& button, Place place) {
    BagManager* bag = BagManager::instance;
    if (!bag || !button.Takes(place)) return false;
    // The dialog shows the card from its place; the bag module keeps its view while the dialog is open.
    bag->dropedCard = carried ? carried->view : nullptr;
    bag->draggingCard = nullptr;
    // Whatever is not the sell button counts as the upgrade button, so a third action would need
    // its own branch.
    if (&button == sellButton) {
        sellDialog->Open(place);
    } else {
        upgradeDialog->Open(place);
    }
    return true;
}

void BagPageHandler::Choose(std::optional<Place> place) {
    chosen = place;
    // The lights walk the slots of both deck and trunk, so they wait until Build has linked the
    // two.
    if (deck && trunk) UpdateLights();
}

// Returns true when the cancel was used up by letting go of a choice; false tells the caller that
// nothing here needed it.
bool BagPageHandler::OnCancel() {
    if (!chosen || !left->activeInHierarchy()) return false;
    Choose(std::nullopt);
    return true;
}

// The keyboard focus can move without a call to this page, so the lights are worked out anew in
// each frame.
void BagPageHandler::Update() { UpdateLights(); }

// Derives each slot's light from carried, chosen, hovered and the focus, with no memory of the
// last one. The moving card's own place is tested before Accepts, so it shows as carried or chosen
// and not as a target.
void BagPageHandler::UpdateLights() {
    const std::optional<Place> moving = Moving();
    // The place the keyboard rests on lights as the one under the pointer does.
    const Engine* engine = Engine::Current();
    const GameObject* focused = engine ? engine->events.focused() : nullptr;
    auto light = [&](BagSlot* slot) {
        if (!slot) return;
        if (!moving) {
            slot->SetLight(BagSlot::Light::NONE);
        } else if (slot->HasCard() && slot->Where() == *moving) {
            slot->SetLight(slot == carried ? BagSlot::Light::CARRIED : BagSlot::Light::CHOSEN);
        } else if (Accepts(*slot)) {
            // The focus counts only while nothing is carried; during a drag the pointer alone
            // decides which target is lit as hovered.
            const bool under = slot == hovered || (!carried && focused == &slot->gameObject());
            slot->SetLight(under ? BagSlot::Light::HOVER : BagSlot::Light::TARGET);
        } else {
            slot->SetLight(BagSlot::Light::NONE);
        }
    };
    for (BagSlot* slot : deck->slots) light(slot);
    for (BagSlot* slot : trunk->slots) light(slot);
}

}  // namespace arvolt
