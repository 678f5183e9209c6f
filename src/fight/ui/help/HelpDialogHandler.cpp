/*
 * Puts the paged help dialog together and moves through its pages. Show chooses the page set and
 * goes to the first page, while Back and Forward move step by one within the set's bounds. These
 * three end in UpdateHelp, which lets ShowHelp swap the illustration and the texts and then
 * refreshes the counter and the arrow buttons. The members bag and step together select what is on
 * screen.
 */
#include "fight/ui/help/HelpDialogHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/TutorialManager.h"
#include "ui/DialogShell.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr Vec2 ILLUSTRATION_SIZE = {900, 440};  // the miniature boards of the fight pages are laid out for it

}  // namespace

HelpDialogHandler& HelpDialogHandler::Build(GameObject& canvas) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(canvas, NAME, theme.largeDialog, theme, {.titleKey = {}, .closeButton = true});
    auto& h = shell.gameObject().AddComponent<HelpDialogHandler>();
    h.shell = &shell;
    h.dialogBackgroundManager = shell.background;
    h.dialog = shell.panel;
    h.closeButton = shell.closeButton;
    shell.onBack = [&h] { h.Close(); };
    // The page's title stands in the shell's title bar, between the panel's edge and the close button.
    const layout::Area titleBar = widgets::Content(theme.dialogPanel).Top(theme.closeButtonSize);
    // The same inset on both sides keeps the title centred, although the close button takes up
    // room on one side only.
    const float side = theme.closeButtonSize + theme.gap;
    h.helpTitle = &widgets::Caption(*shell.panel, "Title", titleBar.Inset({side, 0, side, 0}), theme.title);

    GameObject& content = *shell.content;
    // The illustration and button rows have fixed heights, so the text row gets whatever height
    // the dialog has left.
    const auto rows = layout::Rows(layout::Full(), {ILLUSTRATION_SIZE.y, layout::Fill, theme.buttonHeight}, theme.gap);
    h.illustrationArea = &layout::Child(content, "Illustration", rows[0].Centred(ILLUSTRATION_SIZE));
    // A dark wooden stage, so the miniature boards' fields and the owner colours stand out.
    h.illustrationArea->AddComponent<Image>("", theme.colors.stage).raycastTarget = false;
    TextStyle text = theme.body;
    text.alignment = Text::Alignment::TOP;
    h.helpText = &widgets::Caption(content, "Text", rows[1].Inset({theme.margin, 0, theme.margin, 0}), text);
    const auto bottom = layout::Columns(rows[2], {theme.buttonWidth, layout::Fill, theme.buttonWidth}, theme.gap);
    h.backButton = &widgets::TextButton(content, "BackButton", bottom[0], theme.secondaryButton, "");
    h.forwardButton = &widgets::TextButton(content, "ForwardButton", bottom[2], theme.secondaryButton, "");
    // Arrows, the same in every language.
    widgets::CaptionOf(*h.backButton).text = "<";
    widgets::CaptionOf(*h.forwardButton).text = ">";
    h.siteCounter = &widgets::Caption(content, "SiteCounter", bottom[1], theme.counter);
    h.backButton->onClick.AddListener([&h] { h.Back(); });
    h.forwardButton->onClick.AddListener([&h] { h.Forward(); });
    shell.defaultButton = h.forwardButton;
    return h;
}

void HelpDialogHandler::Show() {
    step = 0;
    // Read once per opening, so the set stays the same while the player turns pages. Without a
    // tutorial manager the fight pages are shown.
    bag = TutorialManager::instance && TutorialManager::instance->helpType == TutorialManager::HelpType::BAG;
    shell->Open();
    UpdateHelp();
}

void HelpDialogHandler::UpdateHelp() {
    ShowHelp();
    // step counts from 0 and the display from 1: step 1 of the bag set reads "- 2/3 -" with both
    // arrows active, while step 2 leaves only the back arrow.
    siteCounter->text = "- " + std::to_string(step + 1) + "/" + std::to_string(PageCount()) + " -";
    forwardButton->gameObject().SetActive(step < PageCount() - 1);
    backButton->gameObject().SetActive(step > 0);
}

void HelpDialogHandler::ShowHelp() {
    // Both sets are cleared, because the dialog may last have been closed on a page of the other
    // one.
    for (auto* list : {&bagHelpAnimations, &fightHelpAnimations}) {
        for (GameObject* illustration : *list) {
            if (illustration) illustration->SetActive(false);
        }
    }
    const std::vector<GameObject*>& shown = bag ? bagHelpAnimations : fightHelpAnimations;
    // A page whose illustration is missing from the list or null still gets its texts below.
    if (step >= 0 && step < static_cast<int>(shown.size()) && shown[static_cast<size_t>(step)]) {
        shown[static_cast<size_t>(step)]->SetActive(true);
    }
    // Relies on step lying below PageCount(), which Show, Back and Forward keep. Entry 0 of a pair
    // is the text, entry 1 the title.
    const auto& keys = bag ? BAG_KEYS[static_cast<size_t>(step)] : FIGHT_KEYS[static_cast<size_t>(step)];
    widgets::SetKey(*helpText, keys[0]);
    widgets::SetKey(*helpTitle, keys[1]);
}

void HelpDialogHandler::Back() {
    if (step > 0) {
        --step;
        UpdateHelp();
    }
}

void HelpDialogHandler::Forward() {
    // The last page depends on the set: step 2 for the bag, step 5 for fighting. There the call
    // does nothing.
    if (step < PageCount() - 1) {
        ++step;
        UpdateHelp();
    }
}

// Leaves step and bag as they are, since Show sets both again.
void HelpDialogHandler::Close() { shell->Close(); }

}  // namespace arvolt
