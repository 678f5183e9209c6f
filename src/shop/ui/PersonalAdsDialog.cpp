/*
 * Asks the personal-ads question and passes the answer to AdManager. Build wires both buttons to
 * HideDialog, refusing with false and agreeing through Agree with true, so storing the answer and
 * shrinking the dialog happen in one place. Open sets the text keys anew each time before it shows
 * the shell.
 */
#include "shop/ui/PersonalAdsDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/AdManager.h"
#include "ui/DialogShell.h"
#include "ui/Widgets.h"

namespace arvolt {

PersonalAdsDialog& PersonalAdsDialog::Build(GameObject& canvas) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(canvas, NAME, theme.mediumDialog, theme,
                                            {.titleKey = "personal_ads_title", .closeButton = false});
    auto& d = shell.gameObject().AddComponent<PersonalAdsDialog>();
    d.shell = &shell;
    d.dialogBackgroundManager = shell.background;
    d.dialog = shell.panel;
    d.title = shell.title;

    GameObject& content = *shell.content;
    // The buttons take a strip of fixed height and the description whatever is left.
    const auto rows = layout::Rows(layout::Full(), {layout::Fill, theme.buttonHeight}, theme.gap);
    // Made without a key because it takes five of them at once through SetKeys.
    d.privacyDescription = &widgets::Caption(content, "Description", rows[0], theme.body);
    widgets::SetKeys(*d.privacyDescription, {"personal_ads_privacy", "personal_ads_description_01",
                                             "personal_ads_description_02", "personal_ads_description_03",
                                             "personal_ads_description_04"});
    const auto buttons = layout::HStack(rows[1], 2, {theme.buttonWidth, theme.buttonHeight}, theme.buttonGap);
    d.cancleButton = &widgets::TextButton(content, "CancleButton", buttons[0], theme.secondaryButton, "no_thanks");
    d.agreeButton = &widgets::TextButton(content, "AgreeButton", buttons[1], theme.primaryButton, "okay");
    // The captions are kept so that Open can set their keys again.
    d.cancleText = &widgets::CaptionOf(*d.cancleButton);
    d.agreeText = &widgets::CaptionOf(*d.agreeButton);
    d.cancleButton->onClick.AddListener([&d] { d.HideDialog(false); });
    d.agreeButton->onClick.AddListener([&d] { d.Agree(); });
    shell.defaultButton = d.agreeButton;
    return d;
}

// Call it once the texts are loaded. The keys repeat those given in Build, so a change to one list
// has to be made in both.
void PersonalAdsDialog::Open() {
    // The start screen builds the dialog before the texts are loaded and opens it once they are.
    widgets::SetKey(*title, "personal_ads_title");
    widgets::SetKeys(*privacyDescription, {"personal_ads_privacy", "personal_ads_description_01",
                                           "personal_ads_description_02", "personal_ads_description_03",
                                           "personal_ads_description_04"});
    widgets::SetKey(*cancleText, "no_thanks");
    widgets::SetKey(*agreeText, "okay");
    // Both answers are switched on at each opening, whatever state the buttons were left in.
    cancleButton->gameObject().SetActive(true);
    agreeButton->gameObject().SetActive(true);
    shell->Open();
}

void PersonalAdsDialog::HideDialog(bool personalAds) {
    // Stored before the animation starts, so the answer stands even if the scene goes away while
    // the dialog shrinks.
    AdManager::SavePersonalAdsAnswer(personalAds);
    // The dim goes with the dialog once it has shrunk, so the shrink can be seen.
    shell->Shrink(true);
}

}  // namespace arvolt
