// The main menu book driven as a player drives it: sections open and close by their buttons and the back button,
// the open section is stored and restored, the coin counter counts in steps of ten, and Escape opens the settings
// only once the tutorial is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MainMenuFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/help/HelpDialogHandler.h"
#include "menu/ui/MainButton.h"
#include "menu/ui/MainMenuAnimationHandler.h"
#include "menu/ui/MainScene.h"
#include "menu/ui/TutorialMenuHandler.h"
#include "settings/ui/MainSettingsDialogHandler.h"
#include "settings/ui/OptionsHandler.h"
#include "shell/LocalizationManager.h"
#include "shell/SoundManager.h"
#include "shell/TutorialManager.h"
#include "story/ui/StageButton.h"
#include "story/ui/StageDetailDialog.h"
#include "story/ui/StageMapHandler.h"
#include "story/ui/StoryOverlayHandler.h"
#include "ui/Badge.h"
#include "ui/DialogShell.h"
#include "ui/Widgets.h"

namespace arvolt {
namespace {

using test::MainMenuFixture;
using Section = MainScene::MainButton;

std::string Text(std::string_view key) {
    return LocalizationManager::instance->GetLocalizedValue(key);
}

class MainMenu : public MainMenuFixture {
public:
    // Waits until the scene has typed its line out, then checks it is the line given, by its speaker.
    ::testing::AssertionResult ReadLine(StoryOverlayHandler& scene, const StoryOverlayHandler::Line& line) {
        if (!Ui().StepUntil([&] { return scene.nextStepButton->gameObject().activeInHierarchy(); }, 1200))
            return ::testing::AssertionFailure() << line.textJson << " was never typed out";
        if (scene.text->text != widgets::Localized(line.textJson))
            return ::testing::AssertionFailure() << line.textJson << " shows \"" << scene.text->text << '"';
        if (scene.speakerName->text != widgets::Localized(line.speakerNameJson))
            return ::testing::AssertionFailure() << line.textJson << " is spoken by " << scene.speakerName->text;
        Image& speaker = line.speakerLeftTalking ? *scene.speakerLeftImage : *scene.speakerRightImage;
        if (!speaker.gameObject().activeSelf() || speaker.sprite != line.speakerSprite)
            return ::testing::AssertionFailure() << line.textJson << ": the speaker does not stand on their side";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(MainMenu, OpensOnTheMainPageWithTheMoneyAndTheMainTheme) {
    StartMenu(120);
    MainScene& menu = Menu();
    EXPECT_EQ(menu.currentMenu, Section::MAIN);
    EXPECT_TRUE(menu.mainMenuLeft->activeInHierarchy());
    EXPECT_TRUE(menu.mainMenuRight->activeInHierarchy());
    EXPECT_FALSE(menu.backButton->gameObject().activeInHierarchy());
    EXPECT_EQ(menu.bookTitle->text, Text("main_scene_main_menu"));
    EXPECT_EQ(menu.moneyText->text, "120");  // the first amount shows at once
    EXPECT_EQ(soundManager->currentIndex, SoundManager::MAIN_THEME);
    EXPECT_EQ(Stored(), "MAIN");
    EXPECT_EQ(Prefs::GetInt(MainScene::PREF_PERSONAL_ADS_ASKED, 0), 1);
    EXPECT_EQ(menu.sectionButtons.size(), 8u);
}

// Each section's button opens its two pages, its title, the back button and stores it; back shows the main page.
TEST_F(MainMenu, EachSectionOpensItsPagesAndTheBackButtonReturns) {
    StartMenu();
    tutorialManager->CompleteBagHelpShown();
    struct Case {
        const char* button;
        Section section;
        const char* name;
        const char* titleKey;
        GameObject* MainScene::*left;
        GameObject* MainScene::*right;
    };
    const Case cases[] = {
        {"Right/MainMenuRight/BagButton", Section::BAG, "BAG", "main_scene_btn_bag", &MainScene::bagLeft,
         &MainScene::bagRight},
        {"Right/MainMenuRight/ShopButton", Section::SHOP, "SHOP", "main_scene_btn_shop", &MainScene::shopLeft,
         &MainScene::shopRight},
        {"Right/MainMenuRight/QuestsButton", Section::QUESTS, "QUESTS", "main_scene_bag_btn_quests",
         &MainScene::questLeft, &MainScene::questRight},
        {"Left/MainMenuLeft/DictionaryButton", Section::DICTIONARY, "DICTIONARY", "main_scene_btn_book",
         &MainScene::dictionaryLeft, &MainScene::dictionaryRight},
        {"Left/MainMenuLeft/PuzzleButton", Section::PUZZLE, "PUZZLE", "main_scene_btn_puzzle", &MainScene::puzzleLeft,
         &MainScene::puzzleRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainScene& menu = Menu();
        Ui().Click(SectionButton(c.button));
        EXPECT_EQ(menu.currentMenu, c.section);
        EXPECT_EQ(Stored(), c.name);
        EXPECT_TRUE((menu.*c.left)->activeInHierarchy());
        EXPECT_TRUE((menu.*c.right)->activeInHierarchy());
        EXPECT_FALSE(menu.mainMenuLeft->activeInHierarchy());
        EXPECT_EQ(menu.bookTitle->text, Text(c.titleKey));
        // The page shows the feature's own screen, or says it is still being written rather than staying blank.
        const bool hosted = c.section == Section::QUESTS || c.section == Section::PUZZLE;
        GameObject* coming = (menu.*c.right)->Find("Coming");
        if (c.section == Section::SHOP) {
            EXPECT_EQ(coming, nullptr);
            EXPECT_NE((menu.*c.right)->Find("ShopList"), nullptr);  // tests/shop/ui holds the shop's own tests
        } else if (c.section == Section::DICTIONARY) {
            EXPECT_EQ(coming, nullptr);
            EXPECT_NE((menu.*c.right)->Find("Cards"), nullptr);  // tests/dictionary/ui holds the dictionary's tests
        } else if (c.section == Section::BAG) {
            EXPECT_EQ(coming, nullptr);
            EXPECT_NE((menu.*c.right)->Find("Chest"), nullptr);  // tests/collection/ui holds the bag's own tests
        } else if (hosted) {
            EXPECT_EQ(coming, nullptr);
            GameObject* list = (menu.*c.right)->Find("List");
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(list->activeInHierarchy());
        } else {
            ASSERT_NE(coming, nullptr);
            EXPECT_EQ(coming->GetComponent<arvolt::Text>()->text, Text("main_scene_coming"));
        }
        ASSERT_TRUE(menu.backButton->gameObject().activeInHierarchy());
        Ui().Click(*menu.backButton);
        EXPECT_EQ(menu.currentMenu, Section::MAIN);
        EXPECT_EQ(Stored(), "MAIN");
        EXPECT_FALSE((menu.*c.left)->activeInHierarchy());
        EXPECT_TRUE(menu.mainMenuLeft->activeInHierarchy());
        EXPECT_FALSE(menu.backButton->gameObject().activeInHierarchy());
        EXPECT_EQ(menu.bookTitle->text, Text("main_scene_main_menu"));
    }
}

TEST_F(MainMenu, TheShopPlaysItsMusicAndTheMainPageTheMainTheme) {
    StartMenu();
    Ui().Click(SectionButton("Right/MainMenuRight/ShopButton"));
    EXPECT_EQ(soundManager->currentIndex, SoundManager::SHOP);
    Ui().Click(*Menu().backButton);
    EXPECT_EQ(soundManager->currentIndex, SoundManager::MAIN_THEME);
    // A section without music of its own keeps the track that plays.
    Ui().Click(SectionButton("Right/MainMenuRight/QuestsButton"));
    EXPECT_EQ(soundManager->currentIndex, SoundManager::MAIN_THEME);
}

TEST_F(MainMenu, TheStoryOpensOverTheBookAndIsStored) {
    StartMenu();
    MainScene& menu = Menu();
    Ui().Click(SectionButton("Left/MainMenuLeft/StoryButton"));
    Ui().Frames(50);
    EXPECT_TRUE(menu.storyDialog->IsOpen());
    EXPECT_EQ(Stored(), "STORY");
    EXPECT_EQ(menu.currentMenu, Section::MAIN);  // the story lies over the current page
    EXPECT_EQ(soundManager->currentIndex, SoundManager::STAGE);
    Ui().Escape();
    EXPECT_FALSE(menu.storyDialog->IsOpen());
    EXPECT_EQ(Stored(), "MAIN");
    EXPECT_EQ(soundManager->currentIndex, SoundManager::MAIN_THEME);
}

// Escape takes the topmost thing away: a stage's detail first, the map stays; the map's own close button then
// leaves the story for the main page. The puzzle page's detail is the menu's own, so the story's stays closed.
TEST_F(MainMenu, EscapeClosesAStageDetailFirstAndTheStoryClosesByItsButton) {
    StartMenu();
    MainScene& menu = Menu();
    Ui().Click(SectionButton("Left/MainMenuLeft/StoryButton"));
    Ui().Frames(50);
    StageButton* stage = menu.stageMap->FindStage("1_1");
    ASSERT_NE(stage, nullptr);
    Ui().Click(*stage->button);
    Ui().Frames(50);
    StageDetailDialog& detail = *menu.stageMap->stageDetailDialog;
    ASSERT_TRUE(detail.IsOpen());
    EXPECT_NE(&detail, menu.puzzleDetail);
    EXPECT_FALSE(menu.puzzleDetail->IsOpen());
    Ui().Escape();
    Ui().Frames(30);
    EXPECT_FALSE(detail.IsOpen());
    EXPECT_TRUE(menu.storyDialog->IsOpen());
    EXPECT_EQ(Stored(), "STORY");
    ASSERT_NE(menu.storyDialog->closeButton, nullptr);
    Ui().Click(*menu.storyDialog->closeButton);
    Ui().Frames(30);
    EXPECT_FALSE(menu.storyDialog->IsOpen());
    EXPECT_EQ(Stored(), "MAIN");
    EXPECT_EQ(menu.currentMenu, Section::MAIN);
    EXPECT_TRUE(menu.mainMenuLeft->activeInHierarchy());
    EXPECT_EQ(soundManager->currentIndex, SoundManager::MAIN_THEME);
}

TEST_F(MainMenu, OnlineWithoutAnAccountShowsOnlyTheNoAccountDialog) {
    StartMenu();
    MainScene& menu = Menu();
    Ui().Click(SectionButton("Left/MainMenuLeft/OnlineButton"));
    Ui().Frames(50);
    EXPECT_TRUE(menu.noAccountDialog->IsOpen());
    EXPECT_EQ(menu.currentMenu, Section::MAIN);
    EXPECT_EQ(Stored(), "MAIN");
    EXPECT_FALSE(menu.onlineLeft->activeInHierarchy());
    EXPECT_TRUE(menu.mainMenuLeft->activeInHierarchy());
}

TEST_F(MainMenu, TheBagHelpShowsOnlyOnTheFirstVisit) {
    StartMenu();
    MainScene& menu = Menu();
    ASSERT_FALSE(tutorialManager->WasBagHelpShown());
    Ui().Click(SectionButton("Right/MainMenuRight/BagButton"));
    Ui().Frames(50);
    EXPECT_TRUE(menu.helpDialog->shell->IsOpen());
    EXPECT_TRUE(menu.helpDialog->bag);
    EXPECT_TRUE(tutorialManager->WasBagHelpShown());
    Ui().Escape();
    EXPECT_FALSE(menu.helpDialog->shell->IsOpen());
    Ui().Click(*menu.backButton);
    Ui().Click(SectionButton("Right/MainMenuRight/BagButton"));
    Ui().Frames(50);
    EXPECT_FALSE(menu.helpDialog->shell->IsOpen());
    EXPECT_TRUE(menu.bagLeft->activeInHierarchy());
}

// A return to the main menu opens the section stored last; SETTINGS opens the main page, STORY the story.
TEST_F(MainMenu, TheStoredSectionOpensOnReturn) {
    StartMenu();
    Ui().Click(SectionButton("Right/MainMenuRight/ShopButton"));
    OpenMenu();  // back from a match
    EXPECT_EQ(Menu().currentMenu, Section::SHOP);
    EXPECT_TRUE(Menu().shopLeft->activeInHierarchy());
    EXPECT_TRUE(Menu().backButton->gameObject().activeInHierarchy());

    Prefs::SetString(MainScene::PREF_CURRENT_MENU, "SETTINGS");
    OpenMenu();
    EXPECT_EQ(Menu().currentMenu, Section::MAIN);
    EXPECT_TRUE(Menu().mainMenuLeft->activeInHierarchy());
    EXPECT_FALSE(Menu().settingsDialog->active);

    Prefs::SetString(MainScene::PREF_CURRENT_MENU, "NONSENSE");
    OpenMenu();
    EXPECT_EQ(Menu().currentMenu, Section::MAIN);

    Ui().Click(SectionButton("Left/MainMenuLeft/StoryButton"));
    OpenMenu();  // back from a story match
    EXPECT_TRUE(Menu().storyDialog->IsOpen());
    EXPECT_EQ(soundManager->currentIndex, SoundManager::STAGE);
}

// The amounts the counter shows, frame by frame, until it stops changing.
std::vector<std::string> CountedTo(MainMenuFixture& fixture, test::UiDriver ui, MainScene& menu) {
    std::vector<std::string> shown;
    for (int frame = 0; frame < 30; ++frame) {
        ui.Frames(1);
        if (shown.empty() || shown.back() != menu.moneyText->text) shown.push_back(menu.moneyText->text);
    }
    (void)fixture;
    return shown;
}

TEST_F(MainMenu, TheCoinCounterCountsInStepsOfTen) {
    StartMenu(120);
    MainScene& menu = Menu();
    const Vec2 home = menu.moneyImage->transform.anchoredPosition();
    const int soundsBefore = menu.coinSounds;

    playerManager->IncreaseMoney(50);  // 120 -> 170: five steps up
    EXPECT_EQ(menu.moneyText->text, "130");
    std::vector<std::string> shown = CountedTo(*this, Ui(), menu);
    EXPECT_EQ(shown, (std::vector<std::string>{"140", "150", "160", "170"}));
    EXPECT_GT(menu.coinSounds, soundsBefore);
    EXPECT_EQ(menu.moneyImage->transform.anchoredPosition().y, home.y);

    playerManager->DecreaseMoney(5);  // 170 -> 165: no step, straight to the amount
    EXPECT_EQ(menu.moneyText->text, "165");
    shown = CountedTo(*this, Ui(), menu);
    EXPECT_EQ(shown, (std::vector<std::string>{"165"}));

    playerManager->playerStats->money = 170;
    menu.currentMoney = 170;
    playerManager->DecreaseMoney(20);  // 170 -> 150: two steps down
    EXPECT_EQ(menu.moneyText->text, "160");
    shown = CountedTo(*this, Ui(), menu);
    EXPECT_EQ(shown, (std::vector<std::string>{"150"}));
    EXPECT_EQ(menu.currentMoney, 150);
}

TEST_F(MainMenu, TheCoinBouncesWhileCounting) {
    StartMenu(100);
    MainScene& menu = Menu();
    const float home = menu.moneyImage->transform.anchoredPosition().y;
    playerManager->IncreaseMoney(600);  // sixty steps, one per frame
    float highest = home;
    for (int frame = 0; frame < 20; ++frame) {
        Ui().Frames(1);
        highest = std::min(highest, menu.moneyImage->transform.anchoredPosition().y);
    }
    EXPECT_LT(highest, home - 1);  // up is towards the top of the canvas
    Ui().Frames(60);
    EXPECT_EQ(menu.moneyText->text, "700");
    EXPECT_FLOAT_EQ(menu.moneyImage->transform.anchoredPosition().y, home);
}

TEST_F(MainMenu, EscapeOpensAndClosesTheSettingsOnceTheTutorialIsDone) {
    StartMenu();
    MainScene& menu = Menu();
    Ui().Click(SectionButton("Right/MainMenuRight/ShopButton"));
    Ui().Escape();
    Ui().Frames(50);
    EXPECT_TRUE(menu.settingsActive);
    EXPECT_TRUE(menu.settingsDialog->shell->IsOpen());
    Ui().Escape();
    EXPECT_FALSE(menu.settingsActive);
    EXPECT_FALSE(menu.settingsDialog->shell->IsOpen());
    EXPECT_TRUE(menu.shopLeft->activeInHierarchy());  // the section shows again
    EXPECT_EQ(menu.currentMenu, Section::SHOP);
}

TEST_F(MainMenu, TheSettingsButtonOpensTheSettingsAndItsCloseButtonReturns) {
    StartMenu();
    MainScene& menu = Menu();
    Ui().Click(SectionButton("Right/MainMenuRight/SettingsButton"));
    Ui().Frames(50);
    EXPECT_TRUE(menu.settingsActive);
    EXPECT_TRUE(menu.settingsDialog->shell->IsOpen());
    EXPECT_EQ(Stored(), "MAIN");  // SETTINGS is never stored
    Ui().Click(*menu.settingsDialog->closeButton);
    EXPECT_FALSE(menu.settingsActive);
    EXPECT_FALSE(menu.settingsDialog->shell->IsOpen());
    Ui().Escape();  // and Escape opens it again
    EXPECT_TRUE(menu.settingsActive);
}

TEST_F(MainMenu, EscapeDoesNothingWhileTheTutorialRuns) {
    StartMenu(120, false);
    MainScene& menu = Menu();
    Ui().Escape();
    Ui().Frames(50);
    EXPECT_FALSE(menu.settingsActive);
    EXPECT_FALSE(menu.settingsDialog->shell->IsOpen());
}

// Broken off during the first match: the step is 0 at the next start, the main page raises it and the farmer
// offers the lesson again as a story scene, line by line. Cancel marks the tutorial as played, lets the book take
// presses again, and the offer is never told again.
TEST_F(MainMenu, TheTutorialOfferIsNeverShownAgainAfterCancel) {
    StartMenu(120, false);
    MainScene& menu = Menu();
    StoryOverlayHandler& offer = *menu.tutorialHandler->fightTutorialCancel;
    ASSERT_TRUE(offer.IsOpen());
    EXPECT_FALSE(tutorialManager->IsTutorialComplete());
    ASSERT_TRUE(ReadLine(offer, TutorialMenuHandler::OfferStory()[0]));
    EXPECT_TRUE(offer.lastStepButton->gameObject().activeInHierarchy());
    Ui().Click(*offer.lastStepButton);
    ASSERT_TRUE(Ui().StepUntil([&] { return !offer.gameObject().activeSelf(); }, 300));
    EXPECT_TRUE(tutorialManager->IsTutorialComplete());
    const int step = tutorialManager->tutorialStep;
    Ui().Click(SectionButton("Right/MainMenuRight/QuestsButton"));
    EXPECT_EQ(menu.currentMenu, MainScene::MainButton::QUESTS);  // the book takes presses again
    Ui().Click(*menu.backButton);
    EXPECT_EQ(tutorialManager->tutorialStep, step);  // the main page no longer touches the step
    OpenMenu();
    EXPECT_FALSE(Menu().tutorialHandler->fightTutorialCancel->IsOpen());
}

// Escape at the offer is its cancel.
TEST_F(MainMenu, EscapeAtTheTutorialOfferCancelsIt) {
    StartMenu(120, false);
    StoryOverlayHandler& offer = *Menu().tutorialHandler->fightTutorialCancel;
    ASSERT_TRUE(ReadLine(offer, TutorialMenuHandler::OfferStory()[0]));
    Ui().Escape();
    ASSERT_TRUE(Ui().StepUntil([&] { return !offer.gameObject().activeSelf(); }, 300));
    EXPECT_TRUE(tutorialManager->IsTutorialComplete());
    EXPECT_FALSE(Menu().settingsActive);
}

// Read to its last line, the offer starts the fight tutorial.
TEST_F(MainMenu, ContinuingTheOfferStartsTheFightTutorial) {
    StartMenu(120, false);
    MainScene& menu = Menu();
    StoryOverlayHandler& offer = *menu.tutorialHandler->fightTutorialCancel;
    ASSERT_TRUE(offer.IsOpen());
    for (const StoryOverlayHandler::Line& line : TutorialMenuHandler::OfferStory()) {
        ASSERT_TRUE(ReadLine(offer, line));
        EXPECT_EQ(engine->scenes.ActiveScene().name(), MainScene::NAME);
        Ui().Click(*offer.nextStepButton);
    }
    ASSERT_TRUE(Ui().StepUntil([&] { return engine->scenes.ActiveScene().name() == "FightScene"; }, 300));
    EXPECT_FALSE(tutorialManager->IsTutorialComplete());
}

// Back from the first match (step 31) the main page raises the step to 32: the tutorial played, and the closing
// words told by the farmer and the farmhand, with no way to skip them; their last continue raises the step.
TEST_F(MainMenu, BackFromTheFirstMatchTheClosingWordsAreTold) {
    ASSERT_GT(LoadAll(), 0);
    if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
    tutorialManager->SetTutorialIncomplete();
    tutorialManager->CompleteFightTutorial();
    OpenMenu();
    MainScene& menu = Menu();
    EXPECT_TRUE(tutorialManager->IsTutorialComplete());
    EXPECT_FALSE(menu.tutorialHandler->fightTutorialCancel->IsOpen());
    StoryOverlayHandler& closing = *menu.tutorialHandler->storyOverlayHandlerFightDone;
    ASSERT_TRUE(closing.IsOpen());
    EXPECT_EQ(tutorialManager->tutorialStep, -1);
    const auto lines = TutorialMenuHandler::ClosingStory();
    for (const StoryOverlayHandler::Line& line : lines) {
        ASSERT_TRUE(ReadLine(closing, line));
        EXPECT_FALSE(closing.lastStepButton->gameObject().activeInHierarchy());
        EXPECT_EQ(tutorialManager->tutorialStep, -1);
        Ui().Escape();  // nothing to skip: the scene holds the key
        EXPECT_TRUE(closing.IsOpen());
        EXPECT_FALSE(menu.settingsActive);
        Ui().Click(*closing.nextStepButton);
    }
    ASSERT_TRUE(Ui().StepUntil([&] { return !closing.gameObject().activeSelf(); }, 300));
    EXPECT_EQ(tutorialManager->tutorialStep, 0);
    EXPECT_FALSE(menu.tutorialHandler->fightTutorialCancel->IsOpen());
    Ui().Click(SectionButton("Right/MainMenuRight/ShopButton"));
    EXPECT_EQ(menu.currentMenu, MainScene::MainButton::SHOP);
}

// Every section button is reached by Tab, Enter opens the focused one; the settings are reached the same way.
TEST_F(MainMenu, TheKeysReachEverySectionAndTheSettings) {
    StartMenu();
    tutorialManager->CompleteBagHelpShown();
    MainScene& menu = Menu();
    std::set<GameObject*> reached;
    for (int i = 0; i < 12; ++i) {
        Ui().Key(InputEvent::Key::TAB);
        reached.insert(engine->events.focused());
    }
    for (arvolt::Button* button : menu.sectionButtons) {
        EXPECT_TRUE(reached.count(&button->gameObject())) << button->gameObject().name;
    }
    engine->events.SetFocus(&SectionButton("Right/MainMenuRight/ShopButton").gameObject());
    Ui().Key(InputEvent::Key::SUBMIT);
    EXPECT_EQ(menu.currentMenu, Section::SHOP);
    engine->events.SetFocus(&menu.backButton->gameObject());
    Ui().Key(InputEvent::Key::SUBMIT);
    EXPECT_EQ(menu.currentMenu, Section::MAIN);

    Ui().Escape();
    Ui().Frames(50);
    std::set<GameObject*> inSettings;
    for (int i = 0; i < 6; ++i) {
        Ui().Key(InputEvent::Key::TAB);
        inSettings.insert(engine->events.focused());
    }
    MainSettingsDialogHandler& settings = *menu.settingsDialog;
    for (arvolt::Button* button :
         {settings.helpButton, settings.optionButton, settings.quitButton, settings.closeButton}) {
        EXPECT_TRUE(inSettings.count(&button->gameObject())) << button->gameObject().name;
    }
    EXPECT_FALSE(inSettings.count(&menu.sectionButtons[0]->gameObject()));  // the dim keeps the book out of reach
    engine->events.SetFocus(&settings.optionButton->gameObject());
    Ui().Key(InputEvent::Key::SUBMIT);
    Ui().Frames(50);
    EXPECT_TRUE(settings.optionsDialog->IsOpen());
}

TEST_F(MainMenu, ASectionButtonGrowsUnderThePointer) {
    StartMenu();
    GameObject& shop = SectionButton("Right/MainMenuRight/ShopButton").gameObject();
    const RectF bounds = shop.transform.WorldBounds();
    Ui().MoveTo(bounds.Center());
    Ui().Seconds(0.5f);
    EXPECT_FLOAT_EQ(shop.transform.localScale().x, 1.05f);
    Ui().MoveTo({bounds.x - 200, bounds.y - 100});
    Ui().Seconds(0.5f);
    EXPECT_FLOAT_EQ(shop.transform.localScale().x, 1);
}

// The quests button counts the rewards done but not yet collected, of every kind; none hides the badge.
TEST_F(MainMenu, TheQuestsBadgeCountsTheRewardsWaiting) {
    ASSERT_GT(LoadAll(), 0);
    if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
    tutorialManager->SetTutorialComplete();
    PlayerStats& stats = *playerManager->playerStats;
    stats.dailyQuestsDone = {"d1", "d2"};
    stats.dailyQuestsDoneAndTaken = {"d1"};
    stats.adventureQuestsDone = {"a1", "a2"};
    stats.adventureQuestsDoneAndTaken = {};
    stats.staticQuestsDone = {"s1"};
    stats.staticQuestsDoneAndTaken = {"s1"};
    OpenMenu();
    auto& quests = *SectionButton("Right/MainMenuRight/QuestsButton").gameObject().GetComponent<arvolt::MainButton>();
    EXPECT_TRUE(quests.newEventRight->gameObject().activeSelf());
    EXPECT_EQ(quests.newEventRight->countText->text, "3");
    EXPECT_FALSE(quests.newEventLeft->gameObject().activeSelf());
    // A collected reward raises the quest module's change, and the badge follows.
    stats.dailyQuestsDoneAndTaken = {"d1", "d2"};
    stats.adventureQuestsDoneAndTaken = {"a1", "a2"};
    questManager->onChanged.Invoke();
    EXPECT_FALSE(quests.newEventRight->gameObject().activeSelf());
    // A button that counts no quests has no badge.
    auto& shop = *SectionButton("Right/MainMenuRight/ShopButton").gameObject().GetComponent<arvolt::MainButton>();
    EXPECT_FALSE(shop.newEventRight->gameObject().activeSelf());
    EXPECT_FALSE(shop.newEventLeft->gameObject().activeSelf());
    quests.SetNewEventLeft(-2);
    EXPECT_FALSE(quests.newEventLeft->gameObject().activeSelf());
}

// A section turns a page, the main page opens the book: each with its own sounds.
TEST_F(MainMenu, SectionsTurnAPageAndTheMainPageOpensTheBook) {
    StartMenu();
    MainScene& menu = Menu();
    auto isOneOf = [](const std::shared_ptr<AudioClip>& clip, const std::vector<std::shared_ptr<AudioClip>>& clips) {
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    };
    EXPECT_TRUE(isOneOf(menu.bookAudioSource->clip, menu.bookAudioClips));
    Ui().Click(SectionButton("Left/MainMenuLeft/PuzzleButton"));
    EXPECT_TRUE(isOneOf(menu.bookAudioSource->clip, menu.pageAudioClips));
    Ui().Click(*menu.backButton);
    EXPECT_TRUE(isOneOf(menu.bookAudioSource->clip, menu.bookAudioClips));
}

// The story opens over the book: the page's content and the title fade away, then the right page fades in again.
TEST_F(MainMenu, TheStoryFadesTheBookAndClosingItBringsItBack) {
    StartMenu();
    MainScene& menu = Menu();
    MainMenuAnimationHandler& animation = *menu.animationHandler;
    Ui().Click(SectionButton("Left/MainMenuLeft/StoryButton"));
    Ui().Seconds(0.5f);
    EXPECT_GT(animation.contentContainerCanvas->alpha, 0);
    Ui().Seconds(0.6f);
    EXPECT_FLOAT_EQ(animation.contentContainerCanvas->alpha, 0);
    EXPECT_FLOAT_EQ(animation.titleCanvas->alpha, 0);
    EXPECT_LT(animation.rightPage->color.a, 0.5f);
    Ui().Seconds(1.1f);
    EXPECT_FLOAT_EQ(animation.rightPage->color.a, 1);
    Ui().Escape();
    EXPECT_FLOAT_EQ(animation.contentContainerCanvas->alpha, 1);
    EXPECT_FLOAT_EQ(animation.titleCanvas->alpha, 1);
}

// The grown story page hides the book's pages and contents, which then are not drawn behind it; the coin counter
// stays live, and the book is back, working, as soon as the page closes.
TEST_F(MainMenu, TheGrownStoryPageLeavesTheBookUndrawnUntilItCloses) {
    StartMenu();
    MainScene& menu = Menu();
    GameObject& book = *engine->scenes.ActiveScene().Find("Canvas/Book");
    auto shown = [&book](const char* name) { return book.Find(name)->activeInHierarchy(); };
    Ui().Click(SectionButton("Left/MainMenuLeft/StoryButton"));
    Ui().Frames(2);
    EXPECT_TRUE(shown("LeftPage")) << "the page still grows over the book";
    Ui().Seconds(1);
    for (const char* name : {"LeftPage", "RightPage", "ContentContainer", "Title"}) EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("Money"));
    Ui().Escape();
    for (const char* name : {"LeftPage", "RightPage", "ContentContainer", "Title"}) EXPECT_TRUE(shown(name)) << name;
    Ui().Click(SectionButton("Left/MainMenuLeft/PuzzleButton"));
    EXPECT_EQ(menu.currentMenu, MainScene::MainButton::PUZZLE);
}

// The bag help of a first bag visit pages by its arrow buttons: the arrows it was built with stay on them when the
// menu fetches its texts again at the start.
TEST_F(MainMenu, TheBagHelpKeepsItsPageArrowsThroughTheStart) {
    StartMenu();
    MainScene& menu = Menu();
    Ui().Click(SectionButton("Right/MainMenuRight/BagButton"));
    Ui().Seconds(1);
    ASSERT_TRUE(menu.helpDialog->forwardButton->gameObject().activeInHierarchy());
    EXPECT_EQ(widgets::CaptionOf(*menu.helpDialog->forwardButton).text, ">");
    EXPECT_EQ(widgets::CaptionOf(*menu.helpDialog->backButton).text, "<");
}

}  // namespace
}  // namespace arvolt
