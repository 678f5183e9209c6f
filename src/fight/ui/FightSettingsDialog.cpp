#include "fight/ui/FightSettingsDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/FightManager.h"
#include "fight/FightSettings.h"
#include "fight/ui/help/HelpDialogHandler.h"
#include "fight/ui/help/HelpIllustrations.h"
#include "shell/DialogBackgroundManager.h"
#include "shell/LocalizationManager.h"
#include "shell/TutorialManager.h"

namespace arvolt {

namespace {

constexpr Vec2 PANEL_SIZE = {900, 720};
constexpr const char* BLUE_TAB = "button_blue";
constexpr const char* GREEN_TAB = "button_green";

std::string Localized(const char* key) {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : std::string(key);
}

}  // namespace

FightSettingsDialog& FightSettingsDialog::Build(GameObject& canvas, HelpDialogHandler* helpDialog) {
    using D = DialogBackgroundManager;
    D& background = D::Build(canvas, NAME, PANEL_SIZE);
    GameObject& panel = D::Panel(background);
    auto& s = background.gameObject().AddComponent<FightSettingsDialog>();
    s.dialogBackgroundManager = &background;
    s.dialogContainer = &panel;
    s.helpDialog = helpDialog;
    s.dialogTitle = &D::AddLabel(panel, "Title", {100, 40, PANEL_SIZE.x - 200, 90},
                                 Localized("main_scene_btn_settings"), 60);
    s.dialogTitle->bold = true;
    s.closeButton = &D::AddButton(panel, "CloseButton", {PANEL_SIZE.x - 130, 34, 96, 96}, "button_red", "");
    D::Place(s.closeButton->gameObject(), "Icon", {20, 20, 56, 56}).AddComponent<Image>("icon_close").raycastTarget =
        false;
    s.closeButton->onClick.AddListener([&s] { s.Toggle(); });

    s.mainPage = &D::Place(panel, "MainPage", {0, 0, PANEL_SIZE.x, PANEL_SIZE.y});
    const float x = PANEL_SIZE.x / 2 - 250;
    s.helpFightButton =
        &D::AddButton(*s.mainPage, "HelpFightButton", {x, 190, 500, 120}, "button_blue", Localized("settings_help_fight"));
    s.optionButton = &D::AddButton(*s.mainPage, "OptionButton", {x, 350, 500, 120}, "button_blue", Localized("option"));
    s.quitButton = &D::AddButton(*s.mainPage, "QuitButton", {x, 510, 500, 120}, "button_red",
                                 Localized("fight_scene_surrender"));
    s.helpFightButton->onClick.AddListener([&s] { s.ShowHelpDialog(); });
    s.optionButton->onClick.AddListener([&s] { s.ToggleOptions(); });
    s.quitButton->onClick.AddListener([&s] { s.Quit(); });

    // The options: the four animation-speed tabs.
    s.optionsDialog = &D::Place(panel, "OptionsDialog", {0, 0, PANEL_SIZE.x, PANEL_SIZE.y});
    s.optionsDialog->AddComponent<Image>("dialog_panel").type = Image::Type::SLICED;
    s.optionsDialog->GetComponent<Image>()->sliceBorder = 48;
    D::AddLabel(*s.optionsDialog, "Title", {100, 40, PANEL_SIZE.x - 200, 90}, Localized("option"), 60).bold = true;
    D::AddLabel(*s.optionsDialog, "AnimationsText", {80, 200, PANEL_SIZE.x - 160, 70}, Localized("option_animation"),
                44, D::INK, Text::Alignment::LEFT);
    for (int i = 0; i < 4; ++i) {
        Button& tab = D::AddButton(*s.optionsDialog, std::string("SpeedTab ") + std::to_string(i),
                                   {80.0f + i * 190, 290, 180, 100}, BLUE_TAB, Localized(SPEED_TAB_KEYS[i]));
        tab.onClick.AddListener([&s, i] { s.SetAnimationSpeed(i); });
        s.speedTabs[static_cast<size_t>(i)] = &tab;
        s.tabsImages[static_cast<size_t>(i)] = tab.gameObject().GetComponent<Image>();
    }
    s.optionsBackButton = &D::AddButton(*s.optionsDialog, "BackButton", {PANEL_SIZE.x / 2 - 150, 560, 300, 110},
                                        "button_green", "");
    D::Place(s.optionsBackButton->gameObject(), "Icon", {120, 25, 60, 60}).AddComponent<Image>("icon_back")
        .raycastTarget = false;
    s.optionsBackButton->onClick.AddListener([&s] { s.CloseOptions(); });
    s.optionsDialog->transform.SetLocalScale({0, 1});
    s.optionsDialog->SetActive(false);
    panel.transform.SetLocalScale({0, 0});
    return s;
}

FightSettingsDialog& FightSettingsDialog::Attach(FightManager& fightManager) {
    FightManager* fight = &fightManager;
    GameObject& layer = *fight->dialogLayer;
    FightSettingsDialog& settings = Build(layer, nullptr);
    HelpDialogHandler& help = HelpDialogHandler::Build(layer);
    help.fightHelpAnimations = HelpIllustrations::BuildFightPages(*help.illustrationArea);
    settings.helpDialog = &help;
    fight->toggleSettingsDialog = [&settings] { settings.Toggle(); };
    fight->showHelpDialog = [&settings] { settings.ShowHelpDialog(); };
    settings.onSurrender.AddListener([fight] { fight->Surrender(); });
    settings.onToggle.AddListener([fight](bool open) { fight->SetPaused(open); });
    return settings;
}

void FightSettingsDialog::Toggle() {
    active = !active;
    if (active) {
        dialogBackgroundManager->Open();
        if (FightSettings::instance) {
            SetAnimationSpeed(static_cast<int>(FightSettings::instance->currentAnimationSpeed));
        }
        DialogBackgroundManager::GrowDialog(*dialogContainer);
    } else {
        dialogContainer->KillTweens();
        dialogContainer->transform.SetLocalScale({0, 0});
        CloseOptions();
        optionsDialog->KillTweens();
        optionsDialog->transform.SetLocalScale({0, 1});
        optionsDialog->SetActive(false);
        dialogBackgroundManager->Close();
    }
    onToggle.Invoke(active);
}

void FightSettingsDialog::ToggleOptions() {
    optionsDialog->SetActive(true);
    optionsDialog->KillTweens();
    optionsDialog->transform.SetLocalScale({0, 1});
    Tween::ScaleX(*optionsDialog, 1, OPTIONS_OPEN_TIME).SetEase(Ease::Type::OUT_QUINT);
}

void FightSettingsDialog::CloseOptions() {
    if (!optionsDialog->activeSelf()) {
        return;
    }
    optionsDialog->KillTweens();
    Tween::ScaleX(*optionsDialog, 0, OPTIONS_OPEN_TIME).SetEase(Ease::Type::OUT_QUINT).OnComplete([this] {
        optionsDialog->SetActive(false);
    });
}

void FightSettingsDialog::SetAnimationSpeed(int index) {
    if (index < 0 || index >= static_cast<int>(speedTabs.size())) {
        return;
    }
    if (FightSettings::instance) {
        FightSettings::instance->SetAnimationTime(index);
    }
    for (size_t i = 0; i < tabsImages.size(); ++i) {
        tabsImages[i]->sprite = static_cast<int>(i) == index ? GREEN_TAB : BLUE_TAB;
    }
}

void FightSettingsDialog::ShowHelpDialog() {
    if (TutorialManager::instance) {
        TutorialManager::instance->helpType = TutorialManager::HelpType::FIGHT;
    }
    if (helpDialog) {
        helpDialog->Show();
    }
}

void FightSettingsDialog::Quit() {
    if (active) {
        Toggle();
    }
    onSurrender.Invoke();
}

bool FightSettingsDialog::OnCancel() {
    if (!active) {
        return false;
    }
    Toggle();
    return true;
}

}  // namespace arvolt
