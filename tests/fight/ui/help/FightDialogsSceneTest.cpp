/*
 * Opens the match's dialogs by Escape, clicks, keys or direct calls and checks which pages show,
 * what is stored and which events fire. Listeners on the toggle, surrender and match end events
 * count and order what the dialogs report. Most tests let a second pass after opening, so that the
 * dialog has grown before it is used. The last test attaches a second set of dialogs to a real
 * FightManager to check pausing and defeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "fight/ui/FightManager.h"
#include "fight/FightSettings.h"
#include "fight/ui/help/FightDialogsScene.h"
#include "engine/ui/Slider.h"
#include "ui/DialogShell.h"
#include "ui/TabBar.h"
#include "ui/Theme.h"

namespace arvolt {
namespace {

// The match shows the game's own settings dialog, with surrender in place of quitting and no language choice.
TEST_F(FightDialogs, EscapeOpensTheGamesSettingsGrowingWithSurrenderAndEscapeClosesThemAtOnce) {
    // Records the events in order, so a missing or doubled one fails the final comparison as well
    // as a wrong one.
    std::vector<bool> toggles;
    Match().onToggle.AddListener([&](bool open) { toggles.push_back(open); });
    Escape();
    EXPECT_TRUE(Match().IsOpen());
    EXPECT_TRUE(Object(MainSettingsDialogHandler::NAME).activeInHierarchy());
    Seconds(0.375f);
    // Taken while the panel is still growing. The tolerance of 0.02 ends at 0.98875, so a panel
    // that jumps to full size at once fails here.
    EXPECT_NEAR(Settings().shell->panel->transform.localScale().x, 0.96875f, 0.02f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Settings().shell->panel->transform.localScale().x, 1);
    EXPECT_EQ(Settings().dialogTitle->text, "Settings");
    EXPECT_EQ(Settings().quitButton->gameObject().Find("Label")->GetComponent<Text>()->text, "Surrender");
    EXPECT_TRUE(Settings().loginButton->gameObject().activeInHierarchy());
    // No time is let pass between this and the checks below, so a closing animation would make
    // them fail.
    Escape();
    EXPECT_FALSE(Match().IsOpen());
    EXPECT_FALSE(Object(MainSettingsDialogHandler::NAME).activeInHierarchy());
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

TEST_F(FightDialogs, TheOptionsInAMatchOfferNoLanguageAndNoPrivacyPage) {
    Escape();
    Seconds(1);
    Click(*Settings().optionButton);
    Seconds(1);
    ASSERT_TRUE(Options().IsOpen());
    EXPECT_FALSE(Options().languageContainer->activeInHierarchy());
    EXPECT_FALSE(Options().privacyButton->gameObject().activeInHierarchy());
    // A hidden parent would also make the two checks above pass; these two controls being visible
    // shows that only the language and privacy parts are left out.
    EXPECT_TRUE(Options().speedTabs->gameObject().activeInHierarchy());
    EXPECT_TRUE(Options().musicSlider->gameObject().activeInHierarchy());
}

TEST_F(FightDialogs, SurrenderAsksFirstThenClosesTheDialogAndTellsTheMatch) {
    int surrendered = 0;
    Match().onSurrender.AddListener([&] {
        ++surrendered;
        // Checked inside the listener because the order matters: the dialog must be closed before
        // the match hears of the surrender. A check after the click could not tell the two orders
        // apart.
        EXPECT_FALSE(Match().IsOpen());
    });
    Escape();
    Seconds(1);
    // The question takes the main page's place; "play on" and Escape both step back to it.
    for (bool byEscape : {false, true}) {
        Click(*Settings().quitButton);
        // Still zero with the question open: the button itself only asks.
        EXPECT_EQ(surrendered, 0);
        ASSERT_TRUE(Match().confirmPage->activeInHierarchy());
        EXPECT_FALSE(Settings().mainPage->activeInHierarchy());
        if (byEscape) {
            Escape();
        } else {
            Click(*Match().keepPlayingButton);
        }
        EXPECT_EQ(surrendered, 0);
        EXPECT_TRUE(Match().IsOpen());
        EXPECT_TRUE(Settings().mainPage->activeInHierarchy());
        EXPECT_FALSE(Match().confirmPage->activeInHierarchy());
    }
    Click(*Settings().quitButton);
    Click(*Match().confirmSurrenderButton);
    // Exactly one after three questions, so the two that were declined left nothing behind.
    EXPECT_EQ(surrendered, 1);
    EXPECT_FALSE(Object(MainSettingsDialogHandler::NAME).activeInHierarchy());
    // Opened again, it shows its main page.
    Escape();
    // The dialog was closed from the question page, so this fails if that page is still the one
    // showing on reopening.
    EXPECT_TRUE(Settings().mainPage->activeInHierarchy());
    EXPECT_FALSE(Match().confirmPage->activeInHierarchy());
}

TEST_F(FightDialogs, TheChosenAnimationSpeedIsStoredAndTheSettingsShowAgainAfterTheOptions) {
    Escape();
    Seconds(1);
    Click(*Settings().optionButton);
    Seconds(1);
    ASSERT_TRUE(Options().IsOpen());
    // Indexed by tab, which is also the numeric value of the speed: tab 3 must store "FAST" and
    // set the current speed to 3.
    const char* names[] = {"NONE", "SLOW", "NORMAL", "FAST"};
    // No tab follows itself in this order, so from the second click on a value left over from the
    // click before fails.
    for (int tab : {3, 0, 1, 2}) {
        Click(*Options().speedTabs->tabs[static_cast<size_t>(tab)]);
        EXPECT_EQ(Prefs::GetString(FightSettings::PREF_ANIMATION_TIME), names[tab]);
        EXPECT_EQ(static_cast<int>(fightSettings->currentAnimationSpeed), tab);
        // Looks at all four tabs, so the one chosen before must have lost its selected sprite too.
        for (int other = 0; other < 4; ++other) {
            EXPECT_EQ(Options().speedTabs->tabImages[static_cast<size_t>(other)]->sprite,
                      other == tab ? Theme::Standard().tab.selected.sprite : Theme::Standard().tab.normal.sprite);
        }
    }
    Escape();  // back from the options to the settings, the match still paused
    Seconds(1);
    EXPECT_FALSE(Options().IsOpen());
    EXPECT_TRUE(Match().IsOpen());
    EXPECT_TRUE(Settings().mainPage->activeInHierarchy());
}

// By keys alone: Tab walks the open dialog's buttons and nothing hidden (the help dialog), the arrows move up and down
// the column, Enter presses the focused one, and once the player uses keys a reopened dialog focuses its first
// button when it has grown.
TEST_F(FightDialogs, TheKeysReachEveryButtonOfTheOpenDialogAndEnterPressesIt) {
    Escape();
    Seconds(1);
    EXPECT_EQ(engine.events.focused(), nullptr);  // the pointer player sees no ring
    std::set<GameObject*> reached;
    // Eight steps are twice the four buttons expected. The set drops repeats, so the comparison
    // fails both on a button that is never reached and on any stop outside the four.
    for (int i = 0; i < 8; ++i) {
        ui.Key(InputEvent::Key::TAB);
        ASSERT_NE(engine.events.focused(), nullptr);
        reached.insert(engine.events.focused());
    }
    EXPECT_EQ(reached, (std::set<GameObject*>{&Settings().helpButton->gameObject(),
                                              &Settings().optionButton->gameObject(),
                                              &Settings().quitButton->gameObject(),
                                              &Settings().closeButton->gameObject()}));
    // Focus is set directly, so the arrow step does not depend on where the Tab walk ended.
    engine.events.SetFocus(&Settings().optionButton->gameObject());
    ui.Key(InputEvent::Key::DOWN);
    EXPECT_EQ(engine.events.focused(), &Settings().quitButton->gameObject());
    ui.Key(InputEvent::Key::SUBMIT);
    EXPECT_TRUE(Match().confirmPage->activeInHierarchy());
    EXPECT_EQ(engine.events.focused(), &Match().keepPlayingButton->gameObject()) << "the safe answer first";
    ui.Key(InputEvent::Key::SUBMIT);
    EXPECT_FALSE(Match().confirmPage->activeInHierarchy());
    // Declining hands the focus back to the button that asked, instead of leaving it on a page
    // that is now hidden.
    EXPECT_EQ(engine.events.focused(), &Settings().quitButton->gameObject());
    // Closed and opened again by keys, it focuses its first button once grown.
    Escape();
    EXPECT_FALSE(Match().IsOpen());
    Escape();
    Seconds(1);
    EXPECT_EQ(engine.events.focused(), &Settings().helpButton->gameObject());
}

TEST_F(FightDialogs, TheBattleHelpPagesTurnWithTheirTextsCounterAndIllustrations) {
    // Starts from the other set, so the check for FIGHT below proves that the button switched it.
    tutorialManager->helpType = TutorialManager::HelpType::BAG;
    Escape();
    Seconds(1);
    Click(*Settings().helpButton);
    Click(*Settings().helpFightButton);
    Seconds(1);  // grown
    EXPECT_EQ(tutorialManager->helpType, TutorialManager::HelpType::FIGHT);
    HelpDialogHandler& help = Help();
    EXPECT_TRUE(Object(HelpDialogHandler::NAME).activeInHierarchy());
    EXPECT_FALSE(help.bag);
    const char* titles[] = {"Capturing", "Battles", "Physical attacks", "Magical attacks", "Extra attacks", "Combos"};
    for (int page = 0; page < HelpDialogHandler::FIGHT_PAGES; ++page) {
        EXPECT_EQ(help.step, page);
        EXPECT_EQ(help.helpTitle->text, titles[page]);
        EXPECT_EQ(help.helpText->text, localizationManager->GetLocalizedValue(HelpDialogHandler::FIGHT_KEYS[page][0]));
        // The counter is one ahead of the step: step 2 reads "- 3/6 -".
        EXPECT_EQ(help.siteCounter->text, "- " + std::to_string(page + 1) + "/6 -");
        EXPECT_EQ(help.backButton->gameObject().activeSelf(), page > 0);
        EXPECT_EQ(help.forwardButton->gameObject().activeSelf(), page < 5);
        for (int other = 0; other < HelpDialogHandler::FIGHT_PAGES; ++other) {
            EXPECT_EQ(help.fightHelpAnimations[static_cast<size_t>(other)]->activeSelf(), other == page);
        }
        // No click on the last page, where the forward button is hidden; the loop ends with step 5
        // showing.
        if (page < 5) Click(*help.forwardButton);
    }
    // Called directly, since the hidden button cannot be clicked here. The step must stay at 5 and
    // not run past the last page.
    help.Forward();  // past the last page nothing changes
    EXPECT_EQ(help.step, 5);
    Click(*help.backButton);
    EXPECT_EQ(help.step, 4);
    Click(*help.closeButton);
    EXPECT_FALSE(Object(HelpDialogHandler::NAME).activeInHierarchy());
}

TEST_F(FightDialogs, TheBagSetHasThreePages) {
    // Set before Show, which picks the set of pages by it.
    tutorialManager->helpType = TutorialManager::HelpType::BAG;
    Help().Show();
    EXPECT_TRUE(Help().bag);
    EXPECT_EQ(Help().siteCounter->text, "- 1/3 -");
    EXPECT_FALSE(Help().backButton->gameObject().activeSelf());
    EXPECT_TRUE(Help().forwardButton->gameObject().activeSelf());
    // These illustrations belong to the battle set, so none may show beside the bag's text.
    for (GameObject* page : Help().fightHelpAnimations) EXPECT_FALSE(page->activeSelf());
}

TEST_F(FightDialogs, AttachedToTheMatchEscapeOpensTheSettingsAndSurrenderEndsTheMatchAsADefeat) {
    GameObject& canvas = *engine.scenes.ActiveScene().Find("Canvas");
    // The controller only as the dialogs see it: its hooks, on an object that never starts a match.
    GameObject& match = canvas.CreateChild("Match");
    // Switched off before the manager is added, so the component is never on an active object.
    match.SetActive(false);
    auto& fight = match.AddComponent<FightManager>();
    fight.dialogLayer = &canvas.CreateChild("Dialogs");
    fight.dialogLayer->transform.Stretch();
    std::vector<FightManager::MatchEnd> ends;
    fight.onMatchEnd.AddListener([&](const FightManager::MatchEnd& end) { ends.push_back(end); });
    // The fixture's scene still has its own settings and help. From here on the attached ones are
    // meant, so they are reached through this reference and not through Match().
    MatchSettingsHandler& settings = MatchSettingsHandler::Attach(fight);
    // No pages were handed over here, so the six illustrations must come from Attach itself.
    ASSERT_EQ(settings.helpDialog->fightHelpAnimations.size(), 6u);

    fight.OnCancel();  // Escape on the match
    EXPECT_TRUE(settings.IsOpen());
    EXPECT_TRUE(fight.paused);
    fight.OnCancel();
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_FALSE(fight.paused);

    fight.showHelpDialog();  // the first match after the tutorial
    EXPECT_TRUE(settings.helpDialog->gameObject().activeInHierarchy());
    // Six pages mean the battle set; the bag set would read "- 1/3 -".
    EXPECT_EQ(settings.helpDialog->siteCounter->text, "- 1/6 -");
    settings.helpDialog->Close();

    fight.OnCancel();
    Seconds(1);
    Click(*settings.settings->quitButton);
    EXPECT_TRUE(ends.empty());  // asked first
    Click(*settings.confirmSurrenderButton);
    // Stops the test on a wrong count, as the lines below read the first entry.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].surrender);
    EXPECT_EQ(ends[0].result, FightManager::Result::DEFEAT);
    EXPECT_TRUE(fight.matchOver);
    EXPECT_FALSE(settings.IsOpen());
    // Surrendering also lifts the pause that opening the settings had set, even though the match
    // is over.
    EXPECT_FALSE(fight.paused);
}

}  // namespace
}  // namespace arvolt
