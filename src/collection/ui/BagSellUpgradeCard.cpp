#include "collection/ui/BagSellUpgradeCard.h"

#include "cards/CardInstanceManager.h"
#include "cards/view/CardUiManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// Laid out for the help's 900 x 440 illustration area: the card on the left, the two fields on the right.
constexpr Vec2 CARD_HOME{220, 220};
constexpr float CARD_SIZE = 220;
constexpr Vec2 FIELD_SIZE{300, 130};
constexpr float FIELD_X = 650;
constexpr float SELL_Y = 120;
constexpr float UPGRADE_Y = 320;

// A drop field as the bag shows it: a coloured body with its icon and caption.
GameObject& Field(GameObject& page, const std::string& name, float y, const ButtonStyle& style, const char* icon,
                  const char* key) {
    const Theme& theme = Theme::Standard();
    GameObject& field = layout::Child(page, name, layout::Full().At({0, 0}, FIELD_SIZE, {FIELD_X - FIELD_SIZE.x / 2,
                                                                                        y - FIELD_SIZE.y / 2}));
    widgets::Sliced(field, style.picture).raycastTarget = false;
    const auto parts = layout::Columns(layout::Full().Inset({theme.smallGap, 0, theme.smallGap, 0}),
                                       {theme.iconSize, layout::Fill}, theme.smallGap);
    widgets::Picture(field, "Icon", parts[0].Centred({theme.iconSize, theme.iconSize}), icon);
    widgets::Label(field, "Label", parts[1], style.caption, key);
    return field;
}

}  // namespace

BagSellUpgradeCard& BagSellUpgradeCard::Build(GameObject& area) {
    const Theme& theme = Theme::Standard();
    GameObject& page = area.CreateChild("BagSellUpgradeCard");
    page.transform.Stretch();
    // Hidden until its help page shows it, so the loop starts with a finished picture.
    page.SetActive(false);
    auto& help = page.AddComponent<BagSellUpgradeCard>();
    help.sellTarget = &Field(page, "Sell", SELL_Y, theme.dangerButton, "coin", "bag_sell_card");
    help.upgradeTarget = &Field(page, "Upgrade", UPGRADE_Y, theme.primaryButton, "hammer", "help_bag_upgrade_field");
    help.cardView = &CardUiManager::Build(page, "Card", CARD_HOME, CARD_SIZE);
    help.home = help.cardView->transform().anchoredPosition();
    return help;
}

void BagSellUpgradeCard::OnEnable() {
    // Every showing starts over with the card at home, bound for the sell field.
    StopAllTasks();
    cardView->gameObject().KillTweens();
    cardView->transform().SetAnchoredPosition(home);
    towardsSell = true;
    std::optional<Card> card =
        CardInstanceManager::instance ? CardInstanceManager::instance->GetInstanceOfCard(CARD_ID) : std::nullopt;
    if (card) card->playerCard = Card::Owner::PLAYER_CARD;
    cardView->SetCard(card, false, false);
    cardView->ChangeUiBasedOnCard();
    Run(Loop());
}

Task<> BagSellUpgradeCard::Loop() {
    for (;;) {
        GameObject& target = towardsSell ? *sellTarget : *upgradeTarget;
        // The card's centre onto the field's centre, in the card's parent's terms.
        const Vec2 offset = target.transform.WorldBounds().Center() - cardView->transform().WorldBounds().Center();
        co_await Tween::Move(cardView->gameObject(), home + offset, MOVE_TIME).SetDelay(WAIT_TIME);
        co_await Tween::DelayedCall(gameObject(), WAIT_TIME, [] {});
        cardView->transform().SetAnchoredPosition(home);
        towardsSell = !towardsSell;
        ++moves;
    }
}

}  // namespace arvolt
