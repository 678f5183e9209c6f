// The settings and options of the main menu driven through real input: the speed, the volumes, the resolution and
// full screen, the language, the credits' links, the privacy page and quitting, which saves the profile first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "fight/FightSettings.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "settings/ui/CreditItemHandler.h"
#include "settings/ui/MainSettingsDialogHandler.h"
#include "settings/ui/OptionsHandler.h"
#include "shell/LocalizationManager.h"
#include "shell/SoundManager.h"
#include "shop/ui/PersonalAdsDialog.h"
#include "ui/DialogShell.h"
#include "ui/TabBar.h"

namespace arvolt {
namespace {

class Options : public test::MainMenuFixture {
protected:
    // Escape opens the settings, the options button the options.
    OptionsHandler& OpenOptions() {
        Ui().Escape();
        Ui().Frames(50);
        MainSettingsDialogHandler& settings = *Menu().settingsDialog;
        EXPECT_TRUE(settings.shell->IsOpen());
        Ui().Click(*settings.optionButton);
        Ui().Frames(50);
        EXPECT_FALSE(settings.shell->IsOpen());
        EXPECT_TRUE(settings.optionsDialog->IsOpen());
        return *settings.optionsDialog;
    }
    // Opens the dropdown by a click and picks option `index` by a click.
    void Pick(Dropdown& dropdown, int index) {
        Ui().Tap(dropdown.gameObject());
        ASSERT_TRUE(dropdown.IsExpanded());
        GameObject* item = dropdown.ListObject()->Find("Item " + std::to_string(index));
        ASSERT_NE(item, nullptr);
        Ui().Tap(*item);
        Ui().Frames(1);
    }
};

TEST_F(Options, TheSpeedTabsSetAndStoreTheAnimationSpeed) {
    StartMenu();
    OptionsHandler& options = OpenOptions();
    EXPECT_EQ(options.speedTabs->selected, static_cast<int>(fightSettings->currentAnimationSpeed));
    Ui().Click(*options.speedTabs->tabs[3]);
    EXPECT_EQ(fightSettings->currentAnimationSpeed, FightSettings::AnimationSpeed::FAST);
    EXPECT_EQ(Prefs::GetString(FightSettings::PREF_ANIMATION_TIME), "FAST");
    EXPECT_EQ(options.speedTabs->selected, 3);
    Ui().Click(*options.speedTabs->tabs[0]);
    EXPECT_EQ(fightSettings->currentAnimationSpeed, FightSettings::AnimationSpeed::NONE);
    EXPECT_EQ(Prefs::GetString(FightSettings::PREF_ANIMATION_TIME), "NONE");
}

TEST_F(Options, TheVolumeSlidersGoToTheMixerAndAreStoredInDecibels) {
    StartMenu();
    OptionsHandler& options = OpenOptions();
    EXPECT_FLOAT_EQ(options.musicSlider->value(), SoundManager::DEFAULT_MUSIC_VOLUME);
    EXPECT_EQ(options.musicValueText->text, "−15 dB");
    GameObject& musicRow = *options.musicSlider->gameObject().parent();
    Ui().Click(*musicRow.Find("Up")->GetComponent<Button>());
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SoundManager::MUSIC_OPTION, 0), -10);
    EXPECT_EQ(options.musicValueText->text, "−10 dB");
    // A drag of the effects slider to its left end: the quietest value.
    const RectF track = options.soundFxSlider->gameObject().transform.WorldBounds();
    Ui().Drag({track.x + track.w - 2, track.y + track.h / 2}, {track.x - 40, track.y + track.h / 2});
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SoundManager::SOUND_FX_OPTION, 0), OptionsHandler::MIN_VOLUME);
    EXPECT_EQ(options.soundFxValueText->text, "−40 dB");
    // The next start of the menu applies the stored volumes and shows them.
    OpenMenu();
    OptionsHandler& again = OpenOptions();
    EXPECT_FLOAT_EQ(again.musicSlider->value(), -10);
    EXPECT_FLOAT_EQ(again.soundFxSlider->value(), OptionsHandler::MIN_VOLUME);
}

// One entry per width x height: 1920x1080 at 60 and 144 Hz is one entry; the choice goes to the window and is stored.
TEST_F(Options, TheResolutionAndFullScreenAreAppliedToTheWindowAndStored) {
    StartMenu();
    OptionsHandler& options = OpenOptions();
    EXPECT_EQ(options.resolutionDropdown->options,
              (std::vector<std::string>{"1280 × 720", "1600 × 900", "1920 × 1080"}));
    EXPECT_EQ(options.resolutionDropdown->value(), 2);
    Pick(*options.resolutionDropdown, 0);
    EXPECT_EQ(display.current.width, 1280);
    EXPECT_EQ(display.current.height, 720);
    EXPECT_EQ(Prefs::GetInt(OptionsHandler::SELECTED_RESOLUTION_WIDTH), 1280);
    EXPECT_EQ(Prefs::GetInt(OptionsHandler::SELECTED_RESOLUTION_HEIGHT), 720);
    EXPECT_FALSE(display.full);
    Ui().Tap(options.fullscreenToggle->gameObject());
    EXPECT_TRUE(display.full);
    EXPECT_EQ(Prefs::GetInt(OptionsHandler::SELECTED_FULLSCREEN), 1);
    Ui().Tap(options.fullscreenToggle->gameObject());
    EXPECT_FALSE(display.full);
    EXPECT_EQ(Prefs::GetInt(OptionsHandler::SELECTED_FULLSCREEN), 1 - 1);
}

TEST_F(Options, AnotherLanguageRebuildsTheMenuInItAndTheSameOneDoesNothing) {
    StartMenu();
    localizationManager->ChangeLanguage(LocalizationManager::LANGUAGE_ENGLISH);
    OpenMenu();
    OptionsHandler& options = OpenOptions();
    MainScene* before = &Menu();
    Pick(*options.languageDropdown, 0);  // English, shown already
    EXPECT_EQ(&Menu(), before);
    EXPECT_TRUE(options.IsOpen());
    Pick(*options.languageDropdown, 1);
    Ui().Frames(2);
    EXPECT_NE(&Menu(), before);
    EXPECT_EQ(localizationManager->GetCurrentLanguage(), LocalizationManager::LANGUAGE_GERMAN);
    EXPECT_EQ(Menu().bookTitle->text, "Hauptmenü");
    EXPECT_FALSE(Menu().settingsDialog->optionsDialog->IsOpen());
    localizationManager->ChangeLanguage(LocalizationManager::LANGUAGE_ENGLISH);
}

TEST_F(Options, TheCreditsOpenOnlyWebLinks) {
    std::vector<std::string> opened;
    Application::SetUrlLauncher([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    StartMenu();
    OptionsHandler& options = OpenOptions();
    Ui().Click(*options.creditsButton);
    ASSERT_TRUE(options.creditsContainer->activeInHierarchy());
    EXPECT_EQ(options.dialogTitle->text, LocalizationManager::instance->GetLocalizedValue("option_credits"));
    GameObject* first = options.creditsContainer->Find("CreditsList");
    ASSERT_NE(first, nullptr);
    CreditItemHandler* linked = nullptr;
    CreditItemHandler* plain = nullptr;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (auto* h = o.GetComponent<CreditItemHandler>()) {
            if (h->button && !linked) linked = h;
            if (!h->button && !plain) plain = h;
        }
        for (const auto& c : o.Children()) collect(*c);
    };
    collect(*first);
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->button, nullptr);  // an entry without a link is text only
    Ui().Click(*linked->button);
    EXPECT_EQ(opened, (std::vector<std::string>{linked->creditItem.link}));

    // Content can name anything; only http and https are ever opened.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "xdg-open"}) {
        CreditItemHandler refused;
        refused.creditItem.link = link;
        EXPECT_FALSE(refused.OpenLink()) << link;
    }
    EXPECT_EQ(opened.size(), 1u);
    Ui().Escape();  // back from the credits to the options
    EXPECT_FALSE(options.creditsContainer->activeSelf());
    EXPECT_TRUE(options.contentContainer->activeSelf());
    Application::SetUrlLauncher({});
}

TEST_F(Options, ThePrivacyButtonAsksThePersonalAdsQuestion) {
    StartMenu();
    OptionsHandler& options = OpenOptions();
    Ui().Click(*options.privacyButton);
    Ui().Frames(50);
    EXPECT_TRUE(Menu().personalAdsDialog->shell->IsOpen());
}

TEST_F(Options, ClosingTheOptionsShowsTheSettingsAgain) {
    StartMenu();
    OptionsHandler& options = OpenOptions();
    Ui().Escape();
    Ui().Frames(50);
    EXPECT_FALSE(options.IsOpen());
    EXPECT_TRUE(Menu().settingsDialog->shell->IsOpen());
    Ui().Escape();
    EXPECT_FALSE(Menu().settingsActive);
}

// Quitting saves the whole profile before the game ends: a change not yet saved is in the next start's profile.
TEST_F(Options, QuitSavesTheProfileFirst) {
    StartMenu();
    playerManager->playerStats->money = 4321;  // changed, not saved
    Ui().Escape();
    Ui().Frames(50);
    EXPECT_FALSE(engine->QuitRequested());
    Ui().Click(*Menu().settingsDialog->quitButton);
    EXPECT_TRUE(engine->QuitRequested());
    engine.reset();
    Restart();
    ASSERT_GT(LoadAll(), 0);
    ASSERT_NE(playerManager->playerStats, nullptr);
    EXPECT_EQ(playerManager->playerStats->money, 4321);
}

// Where the language is not offered (a match hides it), the speed and the display move up to the column's top
// instead of leaving the language's rows empty; offered again, they go back under it.
TEST_F(Options, WithoutTheLanguageTheRowsBelowItMoveToTheTop) {
    StartMenu();
    OptionsHandler& options = OpenOptions();
    GameObject& left = *options.languageContainer->parent();
    GameObject& speedLabel = *options.belowLanguage->Find("AnimationsText");
    const float columnTop = left.transform.WorldBounds().y;
    const RectF dropdown = options.languageDropdown->gameObject().transform.WorldBounds();
    EXPECT_GT(speedLabel.transform.WorldBounds().y, dropdown.y + dropdown.h - 1);

    // Hidden the way the match hides it, straight on the container: the next opening closes the gap.
    options.CloseDialog();
    Ui().Frames(50);
    options.languageContainer->SetActive(false);
    options.Open();
    Ui().Frames(50);
    EXPECT_NEAR(speedLabel.transform.WorldBounds().y, columnTop, 1);
    EXPECT_TRUE(options.speedTabs->gameObject().activeInHierarchy());
    EXPECT_TRUE(options.resolutionDropdown->gameObject().activeInHierarchy());

    options.OfferLanguage(true);
    EXPECT_GT(speedLabel.transform.WorldBounds().y, dropdown.y + dropdown.h - 1);
    options.OfferLanguage(false);
    EXPECT_NEAR(speedLabel.transform.WorldBounds().y, columnTop, 1);
}

// The account buttons stand on the rows of the right column: sign-in level with help, friends with quit.
TEST_F(Options, TheAccountButtonsLineUpWithTheRightColumn) {
    StartMenu();
    Ui().Escape();
    Ui().Frames(50);
    MainSettingsDialogHandler& settings = *Menu().settingsDialog;
    ASSERT_TRUE(settings.shell->IsOpen());
    const auto top = [](const Button* button) { return button->gameObject().transform.WorldBounds().y; };
    EXPECT_NEAR(top(settings.loginButton), top(settings.helpButton), 0.5f);
    EXPECT_NEAR(top(settings.friendsButton), top(settings.quitButton), 0.5f);
}

TEST(OptionsResolutions, OneEntryPerDistinctSizeAndNoneForUnknownModes) {
    const std::vector<Display::Resolution> modes = {
        {1920, 1080, 60}, {1920, 1080, 144}, {0, 0, 0}, {1280, 720, 60}, {1920, 1080, 30}};
    const std::vector<Display::Resolution> distinct = OptionsHandler::DistinctResolutions(modes);
    ASSERT_EQ(distinct.size(), 2u);
    EXPECT_EQ(distinct[0].width, 1920);
    EXPECT_EQ(distinct[1].width, 1280);
}

}  // namespace
}  // namespace arvolt
