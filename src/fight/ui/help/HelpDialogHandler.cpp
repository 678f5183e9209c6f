#include "fight/ui/help/HelpDialogHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DialogBackgroundManager.h"
#include "shell/LocalizationManager.h"
#include "shell/TutorialManager.h"

namespace arvolt {

namespace {

constexpr Vec2 PANEL_SIZE = {1400, 900};

std::string Localized(const char* key) {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : std::string(key);
}

}  // namespace

HelpDialogHandler& HelpDialogHandler::Build(GameObject& canvas) {
    using D = DialogBackgroundManager;
    D& background = D::Build(canvas, NAME, PANEL_SIZE);
    GameObject& panel = D::Panel(background);
    auto& h = background.gameObject().AddComponent<HelpDialogHandler>();
    h.dialogBackgroundManager = &background;
    h.dialog = &panel;
    h.helpTitle = &D::AddLabel(panel, "Title", {120, 40, PANEL_SIZE.x - 240, 80}, "", 56);
    h.helpTitle->bold = true;
    h.illustrationArea = &D::Place(panel, "Illustration", {PANEL_SIZE.x / 2 - 450, 140, 900, 440});
    // A dark wooden stage, so the miniature boards' fields and the owner colours stand out.
    h.illustrationArea->AddComponent<Image>("", Color::FromRgb(0x3A2A1A, 0.9f)).raycastTarget = false;
    h.helpText = &D::AddLabel(panel, "Text", {130, 600, PANEL_SIZE.x - 260, 160}, "", 36, D::INK, Text::Alignment::TOP);
    h.siteCounter = &D::AddLabel(panel, "SiteCounter", {PANEL_SIZE.x / 2 - 150, 780, 300, 70}, "", 40);
    h.backButton = &D::AddButton(panel, "BackButton", {200, 770, 260, 90}, "button_blue", "<");
    h.forwardButton = &D::AddButton(panel, "ForwardButton", {PANEL_SIZE.x - 460, 770, 260, 90}, "button_blue", ">");
    h.closeButton = &D::AddButton(panel, "CloseButton", {PANEL_SIZE.x - 130, 30, 96, 96}, "button_red", "");
    D::Place(h.closeButton->gameObject(), "Icon", {20, 20, 56, 56}).AddComponent<Image>("icon_close").raycastTarget =
        false;
    h.backButton->onClick.AddListener([&h] { h.Back(); });
    h.forwardButton->onClick.AddListener([&h] { h.Forward(); });
    h.closeButton->onClick.AddListener([&h] { h.Close(); });
    panel.transform.SetLocalScale({0, 0});
    return h;
}

void HelpDialogHandler::Show() {
    step = 0;
    bag = TutorialManager::instance && TutorialManager::instance->helpType == TutorialManager::HelpType::BAG;
    dialogBackgroundManager->Open();
    DialogBackgroundManager::GrowDialog(*dialog);
    UpdateHelp();
}

void HelpDialogHandler::UpdateHelp() {
    ShowHelp();
    siteCounter->text = "- " + std::to_string(step + 1) + "/" + std::to_string(PageCount()) + " -";
    forwardButton->gameObject().SetActive(step < PageCount() - 1);
    backButton->gameObject().SetActive(step > 0);
}

void HelpDialogHandler::ShowHelp() {
    for (auto* list : {&bagHelpAnimations, &fightHelpAnimations}) {
        for (GameObject* illustration : *list) {
            if (illustration) illustration->SetActive(false);
        }
    }
    const std::vector<GameObject*>& shown = bag ? bagHelpAnimations : fightHelpAnimations;
    if (step >= 0 && step < static_cast<int>(shown.size()) && shown[static_cast<size_t>(step)]) {
        shown[static_cast<size_t>(step)]->SetActive(true);
    }
    const auto& keys = bag ? BAG_KEYS[static_cast<size_t>(step)] : FIGHT_KEYS[static_cast<size_t>(step)];
    helpText->text = Localized(keys[0]);
    helpTitle->text = Localized(keys[1]);
}

void HelpDialogHandler::Back() {
    if (step > 0) {
        --step;
        UpdateHelp();
    }
}

void HelpDialogHandler::Forward() {
    if (step < PageCount() - 1) {
        ++step;
        UpdateHelp();
    }
}

void HelpDialogHandler::Close() { dialogBackgroundManager->Close(); }

}  // namespace arvolt
