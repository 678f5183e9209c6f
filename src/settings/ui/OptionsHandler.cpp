/*
 * Builds the options dialog and carries each choice to the display, the localization, the sound
 * and the stored preferences. Build creates the controls once and connects them to the methods
 * that apply a choice; Open then reads the current values into them before the shell appears, with
 * calls that leave the value listeners quiet. The language and resolution dropdowns work by index,
 * so their entries must keep the order of the lists behind them. The credits page shares the shell
 * with the options, and one flag decides which of the two shows.
 */
#include "settings/ui/OptionsHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "settings/ui/AnimationSpeedTabs.h"
#include "settings/ui/CreditItemHandler.h"
#include "settings/ui/OptionControls.h"
#include "shell/LocalizationManager.h"
#include "shell/Prefs.h"
#include "shell/SoundManager.h"
#include "ui/DialogShell.h"
#include "ui/ScrollList.h"
#include "ui/TabBar.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// The language's own name, the same in every language so a player finds theirs.
std::string LanguageName(int language) {
    // Any id other than the German one comes out as "English", so a further language needs its own
    // case here.
    return language == LocalizationManager::LANGUAGE_GERMAN ? "Deutsch" : "English";
}

// A language's position in this list is its index in the dropdown: Build, ReadValues and
// SetLanguage each fetch the list and must get the same order. Without a LocalizationManager the
// dropdown still gets two entries.
std::vector<int> SupportedLanguages() {
    if (LocalizationManager::instance) return LocalizationManager::instance->supportedLanguages;
    return {LocalizationManager::LANGUAGE_ENGLISH, LocalizationManager::LANGUAGE_GERMAN};
}

// A label at the left of a row and the value at its right.
Text& ValueRow(GameObject& parent, const std::string& name, const layout::Area& area, std::string_view key) {
    const Theme& theme = Theme::Standard();
    const auto parts = layout::Columns(area, {layout::Fill, 160}, theme.gap);
    widgets::Label(parent, name + "Text", parts[0], theme.label, key);
    TextStyle value = theme.label;
    value.alignment = Text::Alignment::RIGHT;
    // The value starts without a text of its own; ReadValues and the Change methods write it
    // through the returned reference.
    return widgets::Caption(parent, name + "Value", parts[1], value);
}

}  // namespace

OptionsHandler& OptionsHandler::Build(GameObject& canvas) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell =
        DialogShell::Build(canvas, NAME, theme.largeDialog, theme, {.titleKey = "option", .closeButton = true});
    auto& o = shell.gameObject().AddComponent<OptionsHandler>();
    o.shell = &shell;
    o.dialogTitle = shell.title;
    // Back leaves the credits first and closes the dialog only from the options page.
    shell.onBack = [&o] {
        if (o.credits) {
            o.ToggleCredits();
        } else {
            o.CloseDialog();
        }
    };
    GameObject& content = *shell.content;

    o.contentContainer = &layout::Child(content, "ContentContainer", layout::Full());
    const auto columns = layout::Columns(layout::Full(), 2, theme.gap * 3);
    const float gap = theme.smallGap;
    const float control = theme.tabHeight * 0.9f;

    // Left: language, then the animation speed and the display in a group of their own, which moves up to the top
    // where the language is not offered (in a match), so no empty rows are left above it.
    GameObject& left = layout::Child(*o.contentContainer, "Left", columns[0]);
    const auto l = layout::Rows(layout::Full(), {theme.lineHeight, control, layout::Fill}, gap);
    // The container spans the whole left column, so the areas in l, worked out for the column, fit
    // its children unchanged. Hiding it takes heading and dropdown away together.
    o.languageContainer = &layout::Child(left, "LanguageContainer", layout::Full());
    widgets::Label(*o.languageContainer, "LanguageText", l[0], theme.heading, "option_language");
    o.languageDropdown = &options::BuildDropdown(*o.languageContainer, "LanguageDropdown", l[1]);
    for (int language : SupportedLanguages()) o.languageDropdown->options.push_back(LanguageName(language));
    o.languageDropdown->onValueChanged.AddListener([&o](int index) { o.SetLanguage(index); });
    // Two rows and the gap after each, which is where l[2] begins: a line of 40, a control of 54
    // and a gap of 10 give 40 + 54 + 20 = 114. A row added above BelowLanguage has to be counted
    // here too.
    o.languageRowsHeight = theme.lineHeight + control + 2 * gap;

    o.belowLanguage = &layout::Child(left, "BelowLanguage", l[2]);
    const auto b = layout::Rows(
        layout::Full(),
        {theme.lineHeight, theme.tabHeight, theme.lineHeight, control, theme.lineHeight, layout::Fill}, gap);
    widgets::Label(*o.belowLanguage, "AnimationsText", b[0], theme.heading, "option_animation");
    o.speedTabs = &AnimationSpeedTabs::Build(*o.belowLanguage, "SpeedTabs", b[1]);

    // This container covers all of BelowLanguage but fills only b[2] to b[4], so
    // HideDisplayForPhone removes the display rows and leaves the speed tabs where they are.
    o.resolutionContainer = &layout::Child(*o.belowLanguage, "ResolutionContainer", layout::Full());
    widgets::Label(*o.resolutionContainer, "DisplayText", b[2], theme.heading, "option_display");
    o.resolutionDropdown = &options::BuildDropdown(*o.resolutionContainer, "ResolutionDropdown", b[3]);
    o.resolutionDropdown->onValueChanged.AddListener([&o](int index) { o.SetResolution(index); });
    o.fullscreenToggle = &options::BuildToggle(*o.resolutionContainer, "FullscreenToggle", b[4], "option_fullscreen");
    o.fullscreenToggle->onValueChanged.AddListener([&o](bool on) { o.ToggleFullScreen(on); });

    // Right: the two volumes, then the credits and the privacy page.
    GameObject& right = layout::Child(*o.contentContainer, "Right", columns[1]);
    const auto r =
        layout::Rows(layout::Full(),
                     {theme.lineHeight, theme.lineHeight, theme.lineHeight, theme.lineHeight, theme.lineHeight,
                      theme.lineHeight, theme.buttonHeight, theme.buttonHeight, layout::Fill},
                     gap);
    widgets::Label(right, "SoundText", r[0], theme.heading, "option_sound");
    o.musicValueText = &ValueRow(right, "Music", r[1], "option_music");
    // Only the slider is kept from the parts: the step buttons act through it, so their presses
    // end in ChangeMusic as well.
    const options::SliderParts music =
        options::BuildSlider(right, "MusicSlider", r[2], MIN_VOLUME, MAX_VOLUME, VOLUME_STEP);
    o.musicSlider = music.slider;
    o.musicSlider->onValueChanged.AddListener([&o](float value) { o.ChangeMusic(value); });
    o.soundFxValueText = &ValueRow(right, "SoundFx", r[3], "option_sound_fx");
    const options::SliderParts fx =
        options::BuildSlider(right, "SoundFxSlider", r[4], MIN_VOLUME, MAX_VOLUME, VOLUME_STEP);
    o.soundFxSlider = fx.slider;
    o.soundFxSlider->onValueChanged.AddListener([&o](float value) { o.ChangeSoundFx(value); });
    widgets::Label(right, "MiscellaneousText", r[5], theme.heading, "option_miscellaneous");
    const Vec2 buttonSize{theme.buttonWidth, theme.buttonHeight};
    o.creditsButton =
        &widgets::TextButton(right, "CreditsButton", r[6].Centred(buttonSize), theme.secondaryButton, "option_credits");
    o.creditsButton->onClick.AddListener([&o] { o.ToggleCredits(); });
    o.privacyButton =
        &widgets::TextButton(right, "PrivacyButton", r[7].Centred(buttonSize), theme.secondaryButton, "option_privacy");
    o.privacyButton->onClick.AddListener([&o] { o.OpenPrivacyDialog(); });
    shell.defaultButton = o.creditsButton;

    // The credits page in place of the options.
    o.creditsContainer = &layout::Child(content, "CreditsContainer", layout::Full());
    const auto c = layout::Rows(layout::Full(), {theme.lineHeight, layout::Fill, theme.buttonHeight}, theme.gap);
    widgets::Label(*o.creditsContainer, "CreditsGreatText", c[0], theme.heading, "option_credits_great");
    ScrollList& list = ScrollList::Build(*o.creditsContainer, "CreditsList", c[1], theme.smallGap);
    // The credits are loaded once, here; Open does not read them again.
    const CreditItem::List creditList = CreditItem::Load();
    for (size_t i = 0; i < creditList.items.size(); ++i) {
        CreditItemHandler::Build(*list.content, "Credit " + std::to_string(i), layout::Full().Top(theme.buttonHeight),
                                 creditList.items[i]);
    }
    o.creditsBackButton = &widgets::IconButton(*o.creditsContainer, "BackButton",
                                               c[2].Centred({theme.buttonWidth * 0.75f, theme.buttonHeight}),
                                               theme.primaryButton, "icon_back");
    o.creditsBackButton->onClick.AddListener([&o] { o.ToggleCredits(); });
    // Matches the flag, which starts as false; from here on ToggleCredits keeps the two containers
    // opposite.
    o.creditsContainer->SetActive(false);
    return o;
}

std::vector<Display::Resolution> OptionsHandler::DistinctResolutions(const std::vector<Display::Resolution>& modes) {
    std::vector<Display::Resolution> out;
    // The first mode of each size is kept, in the given order: 1920 x 1080, 1280 x 720, 1920 x
    // 1080 gives two entries, the larger first. Each mode is compared with all entries so far, so
    // equal sizes need not be neighbours.
    for (const Display::Resolution& mode : modes) {
        if (mode.width <= 0 || mode.height <= 0) continue;  // a display that does not know its modes
        const bool seen = std::any_of(out.begin(), out.end(), [&mode](const Display::Resolution& r) {
            return r.width == mode.width && r.height == mode.height;
        });
        if (!seen) out.push_back(mode);
    }
    return out;
}

std::string OptionsHandler::VolumeText(float value) {
    // Rounding comes before the sign is chosen, so -0.4 becomes "0 dB" without a sign. A negative
    // number is turned positive and gets the typographic minus in front: -14.6 rounds to -15 and
    // shows as "−15 dB".
    const int db = static_cast<int>(std::lround(value));
    return (db < 0 ? "−" + std::to_string(-db) : std::to_string(db)) + " dB";
}

void OptionsHandler::ReadValues() {
    const std::vector<int> languages = SupportedLanguages();
    const int current = LocalizationManager::instance ? LocalizationManager::instance->GetCurrentLanguage()
                                                      : LocalizationManager::LANGUAGE_ENGLISH;
    const auto found = std::find(languages.begin(), languages.end(), current);
    // A current language that is not in the list falls back to entry 0. SetLanguage compares
    // against this index to tell a real change from a repeat.
    activeLanguage = found == languages.end() ? 0 : static_cast<int>(found - languages.begin());
    languageDropdown->SetValueWithoutNotify(activeLanguage);

    Display& display = Display::Current();
    resolutions = DistinctResolutions(display.resolutions());
    const Display::Resolution now = display.currentResolution();
    // A display that reports no usable mode is offered its current size as the single entry; if
    // that has a side of zero or less too, the list stays empty.
    if (resolutions.empty()) resolutions = DistinctResolutions({now});
    // The stored size goes before the display's current one, which only stands in while nothing is
    // stored.
    const int width = Prefs::GetInt(SELECTED_RESOLUTION_WIDTH, now.width);
    const int height = Prefs::GetInt(SELECTED_RESOLUTION_HEIGHT, now.height);
    currentResolutionIndex = -1;
    resolutionDropdown->options.clear();
    for (size_t i = 0; i < resolutions.size(); ++i) {
        resolutionDropdown->options.push_back(std::to_string(resolutions[i].width) + " × " +
                                              std::to_string(resolutions[i].height));
        if (resolutions[i].width == width && resolutions[i].height == height)
            currentResolutionIndex = static_cast<int>(i);
    }
    // When no entry has the wanted size, currentResolutionIndex stays -1 and the dropdown gets
    // entry 0, since -1 is no position in its list.
    resolutionDropdown->SetValueWithoutNotify(std::max(currentResolutionIndex, 0));
    resolutionDropdown->RefreshShownValue();
    fullscreenToggle->SetIsOnWithoutNotify(display.fullScreen());

    const float musicVolume = Prefs::GetFloat(SoundManager::MUSIC_OPTION, SoundManager::DEFAULT_MUSIC_VOLUME);
    const float fxVolume = Prefs::GetFloat(SoundManager::SOUND_FX_OPTION, SoundManager::DEFAULT_SOUND_FX_VOLUME);
    musicSlider->SetValueWithoutNotify(musicVolume);
    soundFxSlider->SetValueWithoutNotify(fxVolume);
    // Taken from the sliders and not from the stored numbers, so text and knob agree on one value.
    musicValueText->text = VolumeText(musicSlider->value());
    soundFxValueText->text = VolumeText(soundFxSlider->value());
    speedTabs->Show(AnimationSpeedTabs::CurrentIndex());
}

void OptionsHandler::Open() {
    PlaceBelowLanguage();
    ReadValues();
    // The flag can still be set from the last time, since CloseDialog leaves it alone; toggling it
    // brings the options page and its title back.
    if (credits) ToggleCredits();
    shell->Open();
}

bool OptionsHandler::IsOpen() const {
    return shell->IsOpen();
}

void OptionsHandler::SetLanguage(int index) {
    const std::vector<int> languages = SupportedLanguages();
    if (index < 0 || index >= static_cast<int>(languages.size()) || index == activeLanguage) {
        return;  // the language shown already: nothing to rebuild
    }
    activeLanguage = index;
    if (!LocalizationManager::instance) {
        return;
    }
    // Has to come before LoadScene, because the rebuilt texts are fetched in the language that is
    // current at that moment.
    LocalizationManager::instance->ChangeLanguage(languages[static_cast<size_t>(index)]);
    // Every text of the scene is fetched again when it is built anew.
    if (EngineContext* engine = EngineContext::Current(); engine && engine->scenes) {
        engine->scenes->LoadScene(gameObject().scene()->name());
    }
}

void OptionsHandler::SetResolution(int index) {
    if (index < 0 || index >= static_cast<int>(resolutions.size())) {
        return;
    }
    currentResolutionIndex = index;
    const Display::Resolution& chosen = resolutions[static_cast<size_t>(index)];
    Display& display = Display::Current();
    // Passing the present full-screen state on means that choosing a size does not switch the
    // window mode.
    display.SetResolution(chosen.width, chosen.height, display.fullScreen());
    // The size is stored and not the index, which would point elsewhere if the display's list of
    // modes changed; ReadValues finds the entry again by width and height.
    Prefs::SetInt(SELECTED_RESOLUTION_WIDTH, chosen.width);
    Prefs::SetInt(SELECTED_RESOLUTION_HEIGHT, chosen.height);
}

void OptionsHandler::ToggleFullScreen(bool on) {
    Display::Current().SetFullScreen(on);
    Prefs::SetInt(SELECTED_FULLSCREEN, on ? 1 : 0);
}

void OptionsHandler::SetAnimationSpeed(int index) {
    AnimationSpeedTabs::SetAnimationSpeed(*speedTabs, index);
}

void OptionsHandler::ChangeSoundFx(float value) {
    // Without a SoundManager the value goes straight to the preference that ReadValues reads, so
    // the slider shows it again at the next opening.
    if (SoundManager::instance) {
        SoundManager::instance->ChangeSoundFx(value);
    } else {
        Prefs::SetFloat(SoundManager::SOUND_FX_OPTION, value);
    }
    soundFxValueText->text = VolumeText(value);
}

void OptionsHandler::ChangeMusic(float value) {
    if (SoundManager::instance) {
        SoundManager::instance->ChangeMusic(value);
    } else {
        Prefs::SetFloat(SoundManager::MUSIC_OPTION, value);
    }
    musicValueText->text = VolumeText(value);
}

void OptionsHandler::CloseDialog() {
    // Both dropdown lists are folded before the shell closes, and the listeners run last, when the
    // dialog is already closed.
    languageDropdown->Hide();
    resolutionDropdown->Hide();
    shell->Close();
    onClose.Invoke();
}

void OptionsHandler::OpenPrivacyDialog() {
    // Does nothing until the scene has set the callback; calling an empty std::function would
    // throw.
    if (openPrivacyDialog) openPrivacyDialog();
}

void OptionsHandler::ToggleCredits() {
    credits = !credits;
    // Exactly one of the two pages is active after each call, and the title's key follows the same
    // flag.
    contentContainer->SetActive(!credits);
    creditsContainer->SetActive(credits);
    widgets::SetKey(*dialogTitle, credits ? "option_credits" : "option");
}

void OptionsHandler::OfferLanguage(bool offered) {
    languageContainer->SetActive(offered);
    PlaceBelowLanguage();
}

void OptionsHandler::PlaceBelowLanguage() {
    // Looks at the container's own flag, so a dialog that is still hidden around it does not
    // count; Open places the rows before it shows the shell.
    const float top = languageContainer->activeSelf() ? languageRowsHeight : 0;
    layout::Apply(belowLanguage->transform, layout::Full().Inset({0, top, 0, 0}));
}

void OptionsHandler::HideDisplayForPhone(bool active) {
    // The parameter tells whether the phone layout is active, so true hides the display rows and
    // false brings them back.
    resolutionContainer->SetActive(!active);
}

}  // namespace arvolt
