/*
 * Builds the popup once as a hidden tree and refills the same widgets for each card shown. The
 * root covers the layer, dims it and carries both the component and the button that closes it; the
 * panel inside holds the labels and a card view of its own. Show copies the card's values into
 * them before it activates the root and lets the panel grow. Hide only deactivates the root, so
 * the old texts stay until the next Show.
 */
#include "fight/MatchCardDetailDialog.h"

#include <string>

#include "cards/modules/CardInstanceManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/CardUiManager.h"
#include "shell/LocalizationManager.h"
#include "engine/ui/Place.h"

namespace arvolt {

namespace {

constexpr const char* RARITY_KEYS[] = {"dictionary_rarity_common", "dictionary_rarity_uncommon",
                                       "dictionary_rarity_rare", "dictionary_rarity_epic",
                                       "dictionary_rarity_legendary"};
const Color INK = Color::FromRgb(0x3B2A17);

std::string Localized(const char* key) {
    // Without a localization manager the key itself becomes the text, so callers get a string
    // either way.
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : std::string(key);
}

Text& Label(GameObject& parent, const std::string& name, RectF r, float size) {
    Text& text = Place(parent, name, r).AddComponent<Text>("", size, INK);
    text.alignment = Text::Alignment::LEFT;
    return text;
}

const char* AttackTypeKey(Card::AttackType type) {
    switch (type) {
        case Card::AttackType::CARD_ATTACK_TYPE_MAG: return "bag_trunk_filter_attack_type_magical";
        case Card::AttackType::CARD_ATTACK_TYPE_EXTRA: return "bag_trunk_filter_attack_type_extra";
        // Any type other than magical and extra is named as physical.
        default: return "bag_trunk_filter_attack_type_phisical";
    }
}

}  // namespace

MatchCardDetailDialog& MatchCardDetailDialog::Build(GameObject& layer) {
    GameObject& root = layer.CreateChild("CardDetailDialog");
    root.transform.Stretch();
    root.AddComponent<Image>("", Color{0, 0, 0, 0.55f});
    auto& popup = root.AddComponent<MatchCardDetailDialog>();
    root.AddComponent<Button>().onClick.AddListener([&popup] { popup.Hide(); });

    GameObject& panel = root.CreateChild("Panel");
    panel.transform.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panel.transform.SetPivot({0.5f, 0.5f});
    panel.transform.SetSize({1000, 520});
    Image& body = panel.AddComponent<Image>("dialog_panel");
    body.type = Image::Type::SLICED;
    body.sliceBorder = 48;
    // The panel and the card's image take no raycasts, so a tap on them reaches the root's button
    // and closes the popup like a tap beside them.
    body.raycastTarget = false;
    popup.dialog = &panel;

    popup.cardView = &CardUiManager::Build(panel, "Card", {250, 260}, 360);
    popup.cardView->gameObject().GetComponent<Image>()->raycastTarget = false;
    popup.nameText = &Label(panel, "Name", {470, 60, 480, 70}, 50);
    popup.nameText->bold = true;
    popup.rarityText = &Label(panel, "Rarity", {470, 140, 480, 50}, 32);
    popup.starsText = &Label(panel, "Stars", {470, 195, 480, 60}, 48);
    popup.starsText->color = Color::FromRgb(0xC8921A);
    popup.valuesText = &Label(panel, "Values", {470, 265, 480, 200}, 30);
    popup.valuesText->alignment = Text::Alignment::TOP_LEFT;
    root.SetActive(false);
    return popup;
}

void MatchCardDetailDialog::Show(const CardUiManager& view) {
    const Card* card = view.GetCard();
    // A view without a card leaves the popup as it was, open or hidden.
    if (!card) return;
    cardView->gameFieldPos = 0;  // shown openly, like a board card
    cardView->SetCard(*card, false, false);
    cardView->ChangeUiBasedOnCard();
    // The card's own name comes first, then the translation of its key, and the id when both are
    // empty.
    nameText->text = !card->name.empty() ? card->name : !card->jsonKey.empty() ? Localized(card->jsonKey.c_str()) : card->id;
    const int rarityClass = CardInstanceManager::instance ? CardInstanceManager::instance->GetRarityByCard(*card) : 0;
    // A class outside 0..4 reads the first key instead of running past the array, so 5 or -1 shows
    // as common. The number in brackets is the card's own rarity value, not this class.
    rarityText->text = Localized("dictionary_rarity") + Localized(RARITY_KEYS[rarityClass < 0 || rarityClass > 4 ? 0 : rarityClass]) +
                       " (" + std::to_string(card->GetCardRarity()) + ")";
    std::string stars;
    // Level 3 gives three stars; zero or less leaves the line empty.
    for (int i = 0; i < card->lvl; ++i) stars += "\u2605";
    starsText->text = stars;
    // Attack with its type, then the two defences, each named by its type.
    valuesText->text = "\u2694 " + std::to_string(card->attackPower) + "  " + Localized(AttackTypeKey(card->attackType)) +
                       "\n\u25C8 " + Localized("bag_trunk_filter_attack_type_phisical") + " " +
                       std::to_string(card->phyDef) + "\n\u25C8 " + Localized("bag_trunk_filter_attack_type_magical") +
                       " " + std::to_string(card->magDef);
    gameObject().SetActive(true);
    gameObject().SetAsLastSibling();
    // The scale starts from zero on each Show, so the panel grows again even if the popup was
    // already open. The dimmed root is not scaled and covers the layer at once.
    dialog->transform.SetLocalScale({0, 0});
    Tween::Scale(*dialog, {1, 1}, OPEN_TIME).SetEase(Ease::Type::OUT_QUINT);
}

void MatchCardDetailDialog::Hide() { gameObject().SetActive(false); }

bool MatchCardDetailDialog::IsShown() const { return gameObject().activeSelf(); }

}  // namespace arvolt
