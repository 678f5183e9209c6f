/*
 * Sells one item and reveals the cards bought. Show copies the shop's current item onto the item
 * page and listens to the shop; Buy checks the balance and calls ShopManager::Buy, which answers
 * while it runs, with AddCard per card and then OnBuySuccess. That switches to the reveal page,
 * where the cards lie face down until they are clicked or all shown at once. boughtCardIndex
 * counts the filled places and shownCards the turned ones; the reveal is complete when both agree.
 * CloseDialog resets this state and drops the listeners.
 */
#include "shop/ui/ShopItemDialog.h"

#include <algorithm>

#include "cards/CardInstanceManager.h"
#include "cards/view/CardUiManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteGlow.h"
#include "engine/ui/Text.h"
#include "player/PlayerManager.h"
#include "shop/ShopManager.h"
#include "ui/Counter.h"
#include "ui/DialogShell.h"
#include "ui/FocusRing.h"
#include "ui/LayoutOptOut.h"
#include "ui/PointerWording.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float PICTURE_WIDTH = 460;
constexpr float CARD_SIZE = 230;
// The marker's centre lies 115 + 3 + 37 = 155 right of the card's centre, so its left edge is at
// 118, just clear of the card's edge at 115.
constexpr float MARKER_WIDTH = 74;
constexpr float MARKER_GAP = 3;  // between the card and its marker
// Added on each side of the card, which makes the glow's object 230 + 2 * 56 = 342 wide and high.
constexpr float GLOW_SPREAD = 56;
constexpr float MARKER_HEIGHT = 48;
// The word inside the pill's rim and clear of its shadow.
constexpr layout::Insets MARKER_TEXT_INSETS{10, 7, 10, 13};
constexpr float PRICE_WIDTH = 300;

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

ShopItemDialog& ShopItemDialog::Build(GameObject& layer) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell =
        // The title names the item once one is shown.
        DialogShell::Build(layer, "ShopItemDialog", theme.largeDialog, theme, {.titleKey = "main_scene_btn_shop", .closeButton = true});
    auto& d = shell.gameObject().AddComponent<ShopItemDialog>();
    d.shell = &shell;
    // The back action runs the full CloseDialog rather than the shell's own Close, so the
    // listeners and the shop's current item are cleared too.
    shell.onBack = [&d] { d.CloseDialog(); };

    // The item page.
    GameObject& item = layout::Child(*shell.content, "ItemPage", layout::Full());
    d.dialogContainer = &item;
    const auto columns = layout::Columns(layout::Full(), {PICTURE_WIDTH, layout::Fill}, theme.gap);
    d.itemImage = &widgets::Picture(item, "Picture", columns[0], "shop_pack_single");
    const auto rows = layout::Rows(columns[1], {layout::Fill, theme.lineHeight, theme.lineHeight, theme.buttonHeight},
                                   theme.gap);
    // Starts with an empty key; Show sets the item's text.
    d.description = &widgets::Label(item, "Description", rows[0], theme.body, "");
    TextStyle price = theme.counter;
    price.color = theme.colors.ink;
    Counter& counter = Counter::Build(item, "Price", rows[1].At({0, 0.5f}, {PRICE_WIDTH, theme.lineHeight}), price, "coin");
    d.moneyText = counter.valueText;
    TextStyle warning = theme.label;
    warning.color = theme.colors.enemy;
    warning.bestFit = true;
    d.message = &widgets::Label(item, "Message", rows[2], warning, "");
    d.buyButton = &widgets::TextButton(item, "BuyButton", rows[3].At({0.5f, 0.5f}, {theme.buttonWidth, theme.buttonHeight}),
                                       theme.primaryButton, "shop_buy_button");
    d.buyButton->onClick.AddListener([&d] { d.Buy(); });

    // The reveal page: the tip, six card places, the show-all and close button.
    GameObject& reveal = layout::Child(*shell.content, "RevealPage", layout::Full());
    d.boughtSuccessContainer = &reveal;
    const auto revealRows =
        layout::Rows(layout::Full(), {theme.lineHeight, layout::Fill, theme.buttonHeight}, theme.smallGap);
    TextStyle tip = theme.label;
    tip.alignment = Text::Alignment::CENTER;
    tip.bestFit = true;
    d.unleashTip = &widgets::Label(reveal, "Tip", revealRows[0], tip, "shop_reveal_tip");
    // The glows shine on a dark stage; on the parchment they would fade away.
    Image& stage = widgets::Panel(reveal, "Stage", revealRows[1], theme.descriptionBox);
    // Only a backdrop, so it takes no pointer hits.
    stage.raycastTarget = false;
    const auto cells = layout::Grid(revealRows[1].Inset(theme.smallGap), 3, 2, {theme.gap, theme.smallGap});
    for (int i = 0; i < PLACES; ++i) {
        Place& place = d.places[static_cast<size_t>(i)];
        GameObject& root = layout::Child(reveal, "Place " + std::to_string(i), cells[static_cast<size_t>(i)]);
        place.root = &root;
        GameObject& glowObject = layout::Child(
            root, "Glow", layout::Full().Centred({CARD_SIZE + 2 * GLOW_SPREAD, CARD_SIZE + 2 * GLOW_SPREAD}));
        glowObject.AddComponent<LayoutOptOut>("the rarity glow shines around the card");
        place.glow = &glowObject.AddComponent<SpriteGlow>();
        place.glow->sprite = "fx_reveal_glow";
        // The room for the glow comes from the size of its object, not from the spread.
        place.glow->spread = 0;
        place.view = &CardUiManager::Build(root, "Card", {0, 0}, CARD_SIZE);
        place.view->bagIndex = i;  // a bag view: no blank card of an empty field
        place.view->gameObject().transform.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        place.view->gameObject().transform.SetAnchoredPosition({0, 0});
        place.button = &root.AddComponent<Button>();
        FocusRing::Attach(root, theme);
        // i is captured by value, since each button has to keep its own index after the loop has
        // moved on.
        place.button->onClick.AddListener([&d, i] { d.OnBoughtCardClick(i); });
        TextStyle marker = theme.label;
        marker.color = theme.colors.light;
        marker.alignment = Text::Alignment::CENTER;
        marker.bestFit = true;
        marker.bold = true;
        marker.wrap = false;
        marker.minSize = 16;  // a short word in a small pill
        // Beside the card's top right corner, so it never covers the card's arrows.
        GameObject& newMarker = layout::Child(
            root, "NewMarker",
            layout::Full().At({0.5f, 0}, {MARKER_WIDTH, MARKER_HEIGHT},
                              {CARD_SIZE / 2 + MARKER_GAP + MARKER_WIDTH / 2, theme.smallGap}));
        widgets::Sliced(newMarker, theme.newBadge).raycastTarget = false;
        widgets::Label(newMarker, "Text", layout::Full().Inset(MARKER_TEXT_INSETS), marker, "shop_new_card");
        place.newMarker = &newMarker;
        newMarker.SetActive(false);
        // Places start hidden; AddCard switches on as many as the pack has cards.
        root.SetActive(false);
    }
    // One button with two roles: it turns the remaining cards first and closes the dialog
    // afterwards, and its caption follows.
    d.closeButton = &widgets::TextButton(reveal, "CloseButton",
                                         revealRows[2].At({0.5f, 0.5f}, {theme.buttonWidth, theme.buttonHeight}),
                                         theme.secondaryButton, "show_all");
    d.closeButton->onClick.AddListener([&d] { d.BoughtSuccessClose(); });
    reveal.SetActive(false);
    return d;
}

bool ShopItemDialog::IsOpen() const { return shell && shell->IsOpen(); }

// Opens the dialog for the shop's current item and clears what an earlier purchase left behind.
// Without a ready shop or a current item nothing happens, so the caller has to set currentShopItem
// first.
void ShopItemDialog::Show() {
    ShopManager* shop = ShopManager::instance;
    PlayerManager* players = PlayerManager::instance;
    if (shop == nullptr || !shop->GetIsReady() || shop->currentShopItem == nullptr) return;
    // A copy, so the price and texts shown here stay valid when the shop's pointer is cleared or
    // its lists are replaced.
    shopItem = *shop->currentShopItem;
    boughtCardIndex = 0;
    shownCards.clear();
    bought = false;
    if (shell->title) widgets::SetKey(*shell->title, shopItem.itemNameJson);
    widgets::SetKey(*description, shopItem.itemDescriptionJson);
    itemImage->sprite = shopItem.itemSprite;
    moneyText->text = "-" + std::to_string(shopItem.neededGameMoney);
    // Without a profile the player counts as having no coins.
    const int money = players && players->playerStats ? players->playerStats->money : 0;
    // With 60 coins and a price of 100 the button is disabled and the message reports 40 missing;
    // an exact match is enough to buy.
    const bool affordable = money >= shopItem.neededGameMoney;
    buyButton->interactable = affordable;
    // Says why the button does nothing rather than leaving a player to guess.
    widgets::SetKey(*message, affordable ? "" : "shop_not_enough_coins",
                    {{"missing", std::to_string(shopItem.neededGameMoney - money)}});
    dialogContainer->SetActive(true);
    boughtSuccessContainer->SetActive(false);
    for (Place& place : places) place.root->SetActive(false);
    // A second Show without a close in between would otherwise register twice, and each card would
    // fill two places.
    StopListening();
    addCardListener = shop->onAddCard.AddListener([this](const Card& card) { AddCard(card); });
    buySuccessListener = shop->onBuySuccess.AddListener([this] { OnBuySuccess(); });
    // When the item is too dear, the default moves to the close button, as the buy button cannot
    // be used.
    shell->defaultButton = affordable ? buyButton : shell->closeButton;
    shell->Open();
}

void ShopItemDialog::Buy() {
    ShopManager* shop = ShopManager::instance;
    PlayerManager* players = PlayerManager::instance;
    if (shop == nullptr || players == nullptr || players->playerStats == nullptr) return;
    // The module books whatever it is asked to; the balance is checked here, where the player is told.
    if (players->playerStats->money < shopItem.neededGameMoney) {
        widgets::SetKey(*message, "shop_not_enough_coins",
                        {{"missing", std::to_string(shopItem.neededGameMoney - players->playerStats->money)}});
        return;
    }
    // AddCard compares with this copy, taken before the purchase, so cards of the new pack do not
    // count as seen.
    seenBefore = players->playerStats->cardsSeen;
    // Set to true by OnBuySuccess during the call below. If it is still false afterwards, the shop
    // refused and no price was paid.
    bought = false;
    shop->Buy();
    if (!bought) widgets::SetKey(*message, "shop_pack_unavailable");
}

// Fills the next free place with a card just booked. The calls come in draw order and before
// OnBuySuccess, so boughtCardIndex is the next place while they run and the number of cards
// afterwards.
void ShopItemDialog::AddCard(const Card& card) {
    // There are only PLACES places; cards beyond them are in the bag but are not shown here.
    if (boughtCardIndex >= PLACES) return;
    Place& place = places[static_cast<size_t>(boughtCardIndex)];
    place.root->SetActive(true);
    // Places are reused, so what the last reveal left on them is undone.
    place.turned = false;
    place.button->interactable = true;
    // The card arrives as a const reference, so the owner is set on a copy.
    Card shown = card;
    shown.playerCard = Card::Owner::PLAYER_CARD;
    place.view->SetCard(shown, false, false);
    const CardCatalogue* cards = CardInstanceManager::instance;
    // Kept for SetGlow; without a catalogue the card is treated as common.
    place.rarity = cards ? cards->GetRarityByCard(card) : 0;
    place.newMarker->SetActive(!Contains(seenBefore, card.GetCardBaseName()));
    place.view->StartShakingAnimation();
    ++boughtCardIndex;
}

void ShopItemDialog::OnBuySuccess() {
    bought = true;
    // No card was announced, as with an item of zero random cards, so there is nothing to reveal.
    if (boughtCardIndex == 0) {
        CloseDialog();
        return;
    }
    ShowBoughtContainer();
}

// Swaps the item page for the reveal page. The page is activated before the backs are laid on,
// because the views draw their faces on waking and would cover a back laid on earlier.
void ShopItemDialog::ShowBoughtContainer() {
    showAllClicked = false;
    shownCards.clear();
    dialogContainer->SetActive(false);
    boughtSuccessContainer->SetActive(true);
    widgets::SetKey(*unleashTip, widgets::PointerWordingKey("shop_reveal_tip"));
    widgets::SetKey(widgets::CaptionOf(*closeButton), "show_all");
    for (int i = 0; i < boughtCardIndex; ++i) {
        LayFaceDown(i);
        SetGlow(i, true);
    }
    // Starts at nothing and grows to full size.
    boughtSuccessContainer->transform.SetLocalScale({0, 0});
    Tween::Scale(*boughtSuccessContainer, {1, 1}, REVEAL_GROW_TIME).SetEase(Ease::Type::IN_OUT_EXPO);
    // The first place is filled at this point, since OnBuySuccess closes the dialog when no card
    // came.
    shell->defaultButton = places[0].button;
}

void ShopItemDialog::LayFaceDown(int index) {
    // The views wake only once the reveal page shows, and waking draws the face; so the back is laid on here.
    CardUiManager& view = *places[static_cast<size_t>(index)].view;
    // The redraw comes first, so that the back and the hidden face parts set below are not
    // overwritten by it.
    view.ChangeUiBasedOnCard();
    if (view.cardSkin) view.cardSkin->sprite = CardUiManager::UNKNOWN_CARD;
    if (view.valueContainer) view.valueContainer->SetActive(false);
    if (view.cardFrame) view.cardFrame->gameObject().SetActive(false);
}

// Colours the glow by the card's rarity and sets its rhythm: before turning, an epic card of class
// 3 pulses three times a second between GLOW_ALPHA_LOW and 1, while a common one of class 0 stays
// at 1. With pulse false each class stays at 1.
void ShopItemDialog::SetGlow(int index, bool pulse) {
    Place& place = places[static_cast<size_t>(index)];
    const CardCatalogue* cards = CardInstanceManager::instance;
    // White when no catalogue can name a colour.
    const RgbaColor rarity = cards ? cards->GetRarityColor(place.rarity) : RgbaColor{1, 1, 1, 1};
    place.glow->color = Color{rarity.r, rarity.g, rarity.b, 1};
    // The rarer the card, the faster its glow pulses; a common card glows steadily. A turned card glows full.
    place.glow->pulsesPerSecond = pulse ? static_cast<float>(place.rarity) : 0;
    place.glow->minAlpha = pulse && place.rarity > 0 ? GLOW_ALPHA_LOW : 1;
    place.glow->maxAlpha = 1;
    place.glow->gameObject().SetActive(true);
}

void ShopItemDialog::HideGlows() {
    for (Place& place : places) place.glow->gameObject().SetActive(false);
}

// Turns one card, for a click on it as well as for the show-all button. An index without a card
// and a card already turned are ignored, so the show-all loop may call it for each place.
void ShopItemDialog::OnBoughtCardClick(int index) {
    if (index < 0 || index >= boughtCardIndex) return;
    Place& place = places[static_cast<size_t>(index)];
    if (place.turned) return;
    // Marked before the animation runs, so a second click during it has no effect.
    place.turned = true;
    place.button->interactable = false;
    place.view->StopShakingAnimation();
    shownCards.push_back(index);
    // The last card has been turned: with three cards this holds at the third call, and the button
    // now offers to close.
    if (static_cast<int>(shownCards.size()) == boughtCardIndex) {
        widgets::SetKey(*unleashTip, "shop_unleash_tip");
        widgets::SetKey(widgets::CaptionOf(*closeButton), "close");
    }
    Run(Turn(index));
}

// The glow is off while the card turns and comes back steady once the animation has finished.
Task<> ShopItemDialog::Turn(int index) {
    Place& place = places[static_cast<size_t>(index)];
    place.glow->gameObject().SetActive(false);
    co_await place.view->StartBuyingAnimation();
    SetGlow(index, false);
}

// The first press with cards still face down turns them all; the next one closes. Turned cards are
// counted at once, without waiting for their animations.
void ShopItemDialog::BoughtSuccessClose() {
    const bool allTurned = static_cast<int>(shownCards.size()) == boughtCardIndex;
    if (allTurned || showAllClicked) {
        CloseDialog();
    } else {
        for (int i = 0; i < boughtCardIndex; ++i) OnBoughtCardClick(i);
    }
    showAllClicked = true;
}

// Ends the dialog from either page and puts it back to the state Show expects. Clearing
// currentShopItem also makes a further ShopManager::Buy do nothing until another item is chosen.
void ShopItemDialog::CloseDialog() {
    if (ShopManager* shop = ShopManager::instance) shop->currentShopItem = nullptr;
    StopListening();
    boughtCardIndex = 0;
    shownCards.clear();
    HideGlows();
    for (Place& place : places) {
        // The views are used again for the next pack, so shaking and scale are reset here.
        place.view->StopShakingAnimation();
        place.view->gameObject().transform.SetLocalScale({1, 1});
        place.root->SetActive(false);
    }
    dialogContainer->SetActive(true);
    boughtSuccessContainer->SetActive(false);
    shell->Close();
}

// The listeners hold this dialog, and left in place they would also react to purchases made after
// it closed. Resetting the handles makes a repeated call harmless.
void ShopItemDialog::StopListening() {
    ShopManager* shop = ShopManager::instance;
    if (shop && addCardListener) shop->onAddCard.RemoveListener(*addCardListener);
    if (shop && buySuccessListener) shop->onBuySuccess.RemoveListener(*buySuccessListener);
    addCardListener.reset();
    buySuccessListener.reset();
}

}  // namespace arvolt
