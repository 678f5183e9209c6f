#include "shop/ui/PersonalAdsDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/DialogBackgroundManager.h"
#include "shell/LocalizationManager.h"
#include "shop/AdManager.h"

namespace arvolt {

namespace {

constexpr Vec2 PANEL_SIZE = {1200, 760};

std::string Localized(const char* key) {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : std::string(key);
}

}  // namespace

PersonalAdsDialog& PersonalAdsDialog::Build(GameObject& canvas) {
    using D = DialogBackgroundManager;
    D& background = D::Build(canvas, NAME, PANEL_SIZE);
    GameObject& panel = D::Panel(background);
    auto& d = background.gameObject().AddComponent<PersonalAdsDialog>();
    d.dialogBackgroundManager = &background;
    d.dialog = &panel;
    d.title = &D::AddLabel(panel, "Title", {100, 50, PANEL_SIZE.x - 200, 90}, Localized("personal_ads_title"), 60);
    d.title->bold = true;
    std::string description = Localized("personal_ads_privacy");
    for (const char* key : {"personal_ads_description_01", "personal_ads_description_02", "personal_ads_description_03",
                            "personal_ads_description_04"}) {
        description += Localized(key);
    }
    d.privacyDescription =
        &D::AddLabel(panel, "Description", {110, 170, PANEL_SIZE.x - 220, 380}, description, 36, D::INK,
                     Text::Alignment::TOP_LEFT);
    d.privacyDescription->bestFit = true;
    d.cancleButton = &D::AddButton(panel, "CancleButton", {150, 590, 400, 110}, "button_blue", Localized("no_thanks"));
    d.agreeButton =
        &D::AddButton(panel, "AgreeButton", {PANEL_SIZE.x - 550, 590, 400, 110}, "button_green", Localized("okay"));
    d.cancleText = d.cancleButton->gameObject().Find("Label")->GetComponent<Text>();
    d.agreeText = d.agreeButton->gameObject().Find("Label")->GetComponent<Text>();
    d.cancleButton->onClick.AddListener([&d] { d.HideDialog(false); });
    d.agreeButton->onClick.AddListener([&d] { d.Agree(); });
    panel.transform.SetLocalScale({0, 0});
    return d;
}

void PersonalAdsDialog::Open() {
    dialogBackgroundManager->Open();
    cancleButton->gameObject().SetActive(true);
    agreeButton->gameObject().SetActive(true);
    DialogBackgroundManager::GrowDialog(*dialog);
}

void PersonalAdsDialog::HideDialog(bool personalAds) {
    AdManager::SavePersonalAdsAnswer(personalAds);
    dialog->KillTweens();
    // The dim goes with the dialog once it has shrunk, so the shrink can be seen.
    Tween::ScaleX(*dialog, 0, CLOSE_TIME).SetEase(Ease::Type::OUT_QUINT).OnComplete([this] {
        dialogBackgroundManager->Close();
    });
}

}  // namespace arvolt
