/*
 * Shows one card with its price and turns the player's answer into a request on BagManager instead
 * of selling on the spot. Open checks the card and fills the dialog; SellCard or CloseDialog ends
 * it, and both clear the bag's dropped card and the stored place. The sale runs later, when
 * CardTrunkInitManager::Update finds sellCardIndex at 0 or above.
 */
#include "collection/ui/SellCardDialog.h"

#include "cards/view/CardUiManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Counter.h"
#include "ui/DialogShell.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float CARD_SIZE = 200;
constexpr float AMOUNT_WIDTH = 280;

}  // namespace

SellCardDialog& SellCardDialog::Build(GameObject& layer) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(layer, "SellCardDialog", theme.smallDialog, theme,
                                            {.titleKey = "bag_sell_card_dialog_title", .closeButton = true});
    auto& d = shell.gameObject().AddComponent<SellCardDialog>();
    d.shell = &shell;
    // d is itself a reference, so [&d] binds the component on the shell's object and stays valid
    // after Build returns.
    shell.onBack = [&d] { d.CloseDialog(); };
    const auto rows = layout::Rows(layout::Full(), {layout::Fill, theme.lineHeight, theme.lineHeight, theme.buttonHeight},
                                   theme.smallGap);
    d.cardView = &CardUiManager::Build(*shell.content, "Card", {0, 0}, CARD_SIZE);
    d.cardView->bagIndex = 0;
    GameObject& card = d.cardView->gameObject();
    layout::Apply(card.transform, rows[0].Centred({CARD_SIZE, CARD_SIZE}));
    TextStyle note = theme.label;
    note.alignment = Text::Alignment::CENTER;
    widgets::Label(*shell.content, "Note", rows[1], note, "bag_sell_note");
    TextStyle amount = theme.counter;
    amount.color = theme.colors.gold;
    amount.bold = true;
    Counter& counter = Counter::Build(*shell.content, "Amount", rows[2].Centred({AMOUNT_WIDTH, theme.lineHeight}), amount, "coin");
    d.amountText = counter.valueText;
    const auto buttons = layout::Columns(rows[3], 2, theme.gap);
    d.cancelButton = &widgets::TextButton(*shell.content, "CancelButton", buttons[0], theme.secondaryButton, "cancel");
    d.cancelButton->onClick.AddListener([&d] { d.CloseDialog(); });
    d.sellButton = &widgets::TextButton(*shell.content, "SellButton", buttons[1], theme.dangerButton, "bag_sell_card");
    d.sellButton->onClick.AddListener([&d] { d.SellCard(); });
    // Cancel is the default, so selling takes a deliberate choice of the other button.
    shell.defaultButton = d.cancelButton;
    return d;
}

bool SellCardDialog::IsOpen() const { return shell && shell->IsOpen(); }

void SellCardDialog::Open(BagManager::Place cardPlace) {
    BagManager* bag = BagManager::instance;
    // A card that cannot be sold leaves the dialog as it was, with the old place and texts.
    if (!bag || !bag->GetIsReady() || !bag->CanSell(cardPlace)) return;
    bag->draggingCard = nullptr;
    place = cardPlace;
    cardView->SetCard(bag->CardAt(place), false, false);
    cardView->ChangeUiBasedOnCard();
    // A price of 25 reads "+25".
    amountText->text = "+" + std::to_string(bag->SellPrice(place));
    shell->Open();
}

void SellCardDialog::SellCard() {
    BagManager* bag = BagManager::instance;
    // The index must be copied before place is cleared below; a place outside the bag requests no
    // sale.
    if (bag && place.IsBag()) bag->sellCardIndex = place.index;
    if (bag) bag->dropedCard = nullptr;
    place = {};
    if (shell->IsOpen()) shell->Close();
}

// Leaves sellCardIndex alone, so the trunk finds nothing new to sell.
void SellCardDialog::CloseDialog() {
    if (BagManager* bag = BagManager::instance) bag->dropedCard = nullptr;
    place = {};
    if (shell->IsOpen()) shell->Close();
}

}  // namespace arvolt
