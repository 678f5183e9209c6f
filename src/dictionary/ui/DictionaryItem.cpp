/*
 * Builds one dictionary entry and redraws it for a given card. Build stacks the picture parts
 * above a label plate and wires the press to OpenDialog. Show then fills these parts and keeps the
 * card and its known flag, which OpenDialog reads at the press. The debug flag has to be set
 * before Show, as the look is decided there.
 */
#include "dictionary/ui/DictionaryItem.h"

#include "collection/DictionaryFilter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/cards/CardCatalogue.h"
#include "ui/FocusRing.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr const char* FRAME = "card_frame";
constexpr const char* PLATE = "description_box";
constexpr float PLATE_SHARE = 0.36f;  // of the entry's height, under the card

Color ColorOf(RgbaColor c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

DictionaryItem& DictionaryItem::Build(GameObject& parent, const std::string& name, const layout::Area& area) {
    const Theme& theme = Theme::Standard();
    GameObject& o = layout::Child(parent, name, area);
    // The whole entry takes the press; its parts let it through.
    Image& hit = o.AddComponent<Image>("", theme.colors.clear);
    auto& item = o.AddComponent<DictionaryItem>();
    item.button = &o.AddComponent<Button>();
    item.button->targetGraphic = &hit;
    item.button->onClick.AddListener([&item] { item.OpenDialog(); });
    FocusRing::Attach(o, theme);
    // The card's row counts as 1, so the plate's share is 0.36 / 0.64 = 0.5625; out of 1.5625 in
    // all, that makes 0.36 of the height, leaving the gap aside.
    const auto parts = layout::Rows(layout::Full(), {layout::Fill, layout::Share(PLATE_SHARE / (1 - PLATE_SHARE))},
                                    theme.smallGap * 0.5f);
    // Background, skin and frame fill the same area and are created from back to front.
    item.background = &widgets::Picture(o, "Background", parts[0], "card_bg_blue");
    item.background->preserveAspect = true;
    item.skin = &widgets::Picture(o, "Skin", parts[0], UNKNOWN_PICTURE);
    item.skin->preserveAspect = true;
    item.frame = &widgets::Picture(o, "Frame", parts[0], FRAME);
    item.frame->preserveAspect = true;
    GameObject& plate = layout::Child(o, "Plate", parts[1]);
    widgets::Sliced(plate, {PLATE, 40}).raycastTarget = false;
    // The names keep inside the plate's frame; a long German one ("Skelettbogenschütze") breaks at its soft
    // hyphens onto a second line rather than shrinking past legibility.
    const auto lines = layout::Rows(layout::Full().Inset(layout::Insets::Symmetric(theme.smallGap * 0.5f, theme.smallGap * 0.5f)),
                                    {layout::Share(2), layout::Fill}, 0);
    TextStyle nameStyle = theme.boxText;
    nameStyle.alignment = Text::Alignment::CENTER;
    nameStyle.size = 22;
    nameStyle.minSize = 12;
    nameStyle.bold = true;
    item.nameText = &widgets::Caption(plate, "Name", lines[0], nameStyle);
    TextStyle classStyle = nameStyle;
    classStyle.bold = false;
    classStyle.size = 20;
    classStyle.wrap = false;
    item.rarityText = &widgets::Caption(plate, "Rarity", lines[1], classStyle);
    return item;
}

void DictionaryItem::Show(int index, const Card& shown, bool isKnown, const CardCatalogue& catalogue) {
    const Theme& theme = Theme::Standard();
    position = index;
    // The entry keeps its own copy, so a later press does not depend on the caller's card.
    card = shown;
    known = isKnown;
    const bool open = known || debug;
    // A card without a text key shows its id instead. The name is written for unknown cards too,
    // only muted.
    nameText->text = !card.jsonKey.empty() ? widgets::Localized(card.jsonKey) : card.id;
    const int rarityClass = DictionaryFilter::RarityClassOf(catalogue, card);
    // The key table is the one the filter steps through, where entry 0 is its reset choice; rarity
    // class 0 therefore has key 1.
    widgets::SetKey(*rarityText, DictionaryFilter::RARITY_KEYS[static_cast<size_t>(rarityClass + 1)]);
    rarityText->color = ColorOf(catalogue.GetRarityColor(rarityClass));
    background->gameObject().SetActive(open);
    // A face-down entry has its background hidden, so the sprite is chosen only for an open one.
    if (open) background->sprite = !card.background.empty() ? card.background : "card_bg_blue";
    skin->sprite = open ? card.skin : UNKNOWN_PICTURE;
    frame->color = open ? ColorOf(catalogue.GetRarityColor(rarityClass)) : theme.colors.muted;
    nameText->color = open ? theme.colors.light : theme.colors.muted;
}

void DictionaryItem::OpenDialog() {
    // The same test as in Show, so an entry that looks face down ignores the press.
    if ((known || debug) && openDialog) openDialog(card);
}

}  // namespace arvolt
