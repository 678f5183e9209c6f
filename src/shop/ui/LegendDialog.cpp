/*
 * Builds the dialog that lists the drop chances and fills it on opening. Build lays out one row
 * per rarity class with a name and a still empty share; Open then asks PackOdds for the numbers
 * and the catalogue for the colours. Row i stands for rarity class i throughout, from common at 0
 * to legendary at 4, so keys, shares and colours must keep the same order.
 */
#include "shop/ui/LegendDialog.h"

#include <cmath>
#include <cstdio>

#include "cards/CardInstanceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/PackOdds.h"
#include "ui/DialogShell.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

LegendDialog& LegendDialog::Build(GameObject& layer) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(layer, "LegendDialog", theme.mediumDialog, theme,
                                            {.titleKey = "shop_legend_title", .closeButton = true});
    auto& legend = shell.gameObject().AddComponent<LegendDialog>();
    legend.shell = &shell;
    // The reference holds as long as the shell does, since the component sits on the shell's own
    // object.
    shell.onBack = [&legend] { legend.CloseDialog(); };
    shell.defaultButton = shell.closeButton;
    // The rarity colours are bright, so the rows stand on the dark box where each of them reads.
    const float line = theme.lineHeight * 0.8f;
    const layout::Insets& pad = theme.descriptionBox.padding;
    // Height of the box: the rows, one gap fewer than rows, and the padding. The note below gets
    // what is left.
    const float block = ROWS * line + (ROWS - 1) * theme.smallGap + pad.top + pad.bottom;
    const auto parts = layout::Rows(layout::Full().Inset(theme.margin), {block, layout::Fill}, theme.gap);
    Image& box = widgets::Panel(*shell.content, "Rows", parts[0], theme.descriptionBox);
    const auto rows = layout::Rows(widgets::Content(theme.descriptionBox), ROWS, theme.smallGap);
    for (int i = 0; i < ROWS; ++i) {
        const auto cells = layout::Columns(rows[static_cast<size_t>(i)], {layout::Fill, layout::Fill}, theme.gap);
        TextStyle name = theme.label;
        name.bold = true;
        name.bestFit = true;
        legend.texts[static_cast<size_t>(i)] =
            &widgets::Label(box.gameObject(), "Rarity " + std::to_string(i), cells[0], name, RARITY_KEYS[i]);
        TextStyle share = theme.label;
        share.alignment = Text::Alignment::RIGHT;
        share.color = theme.colors.light;
        // No text key here: Open writes the number directly.
        legend.percentages[static_cast<size_t>(i)] =
            &widgets::Caption(box.gameObject(), "Share " + std::to_string(i), cells[1], share);
    }
    TextStyle note = theme.body;
    note.alignment = Text::Alignment::CENTER;
    widgets::Label(*shell.content, "Note", parts[1], note, "shop_legend_note");
    return legend;
}

std::string LegendDialog::FormatShare(double share) {
    char text[32];
    // Rounds to a tenth of a percent before printing: 0.649 becomes 649, then 64.9, and 0.006
    // gives "0.6 %".
    std::snprintf(text, sizeof text, "%.1f %%", std::round(share * 1000) / 10);
    return text;
}

void LegendDialog::Open() {
    const CardCatalogue* catalogue = CardInstanceManager::instance;
    // The default pack size of 1 makes this the chance of a single draw. If all classes hold
    // cards, common gets 649 of 1000 values, 64.9 %; without legendary cards their six values are
    // drawn again and common rises to 649 of 994, 65.3 %.
    const PackOdds::Shares shares = PackOdds::CardShares(catalogue);
    for (int i = 0; i < ROWS; ++i) {
        const size_t row = static_cast<size_t>(i);
        // Without a catalogue the names keep their colour and the shares read "0.0 %".
        if (catalogue) {
            const RgbaColor c = catalogue->GetRarityColor(i);
            texts[row]->color = Color{c.r, c.g, c.b, 1};
        }
        percentages[row]->text = FormatShare(shares[row]);
    }
    shell->Open();
}

void LegendDialog::CloseDialog() { shell->Close(); }

bool LegendDialog::IsOpen() const { return shell && shell->IsOpen(); }

}  // namespace arvolt
