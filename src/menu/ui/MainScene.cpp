/*
 * Builds the main menu scene as an open book and steers which section lies open in it. Build
 * creates the header, a pair of pages per section and, above them, the dialogs, and connects the
 * buttons to HandleMenuButton. From there a section opens either as two pages through OpenSection
 * or as a dialog, such as the story map or the settings. currentMenu and the stored preference
 * remember the section, so that Start and the closing of the settings can return to it. Changes of
 * money arrive through a listener and run as a counting task in the header.
 */
#include "menu/ui/MainScene.h"

#include <algorithm>

#include "base/EnumNames.h"
#include "base/Random.h"
#include "collection/ui/BagHelpIllustrations.h"
#include "dictionary/ui/DictionaryItemHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "collection/ui/BagPageHandler.h"
#include "fight/ui/help/HelpDialogHandler.h"
#include "fight/ui/help/HelpIllustrations.h"
#include "menu/ui/MainButton.h"
#include "menu/ui/CoveredBookHandler.h"
#include "menu/ui/MainMenuAnimationHandler.h"
#include "menu/ui/TutorialMenuHandler.h"
#include "online/ui/OnlineAccess.h"
#include "online/ui/OnlineNoAccountDialog.h"
#include "online/ui/OnlineScreens.h"
#include "player/PlayerManager.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/ui/PuzzleSummaryHandler.h"
#include "puzzles/ui/SelectedPuzzleHandler.h"
#include "quests/ui/QuestSummaryHandler.h"
#include "quests/ui/SelectedQuestHandler.h"
#include "settings/ui/MainSettingsDialogHandler.h"
#include "settings/ui/OptionsHandler.h"
#include "shell/Prefs.h"
#include "shell/SoundManager.h"
#include "shell/TutorialManager.h"
#include "shop/ui/PersonalAdsDialog.h"
#include "shop/ui/ShopContainerLeft.h"
#include "story/StageCardManager.h"
#include "story/ui/StageDetailDialog.h"
#include "story/ui/StageMapHandler.h"
#include "ui/Counter.h"
#include "ui/DialogShell.h"
#include "ui/TextKey.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// The book on the canvas: the cover's picture at its own size, the header line inside its gold frame, and the two
// pages either side of the spine.
constexpr Vec2 BOOK_SIZE{1840, 1040};
constexpr float HEADER_HEIGHT = 124;
constexpr layout::Insets HEADER_INSETS{56, 22, 56, 0};
// The top inset of 146 is the header's inset of 22 plus its height of 124, so the pages begin
// right below the header. A change to either has to be carried over here.
constexpr layout::Insets PAGES_INSETS{44, 146, 44, 34};
constexpr float SPINE_WIDTH = 64;
constexpr float PAGE_SLICE = 60;  // the page pictures' corners, in picture pixels
constexpr layout::Insets PAGE_PADDING{78, 70, 78, 70};
constexpr float MONEY_WIDTH = 300;
constexpr float SECTION_ICON_SIZE = 240;  // a section's picture on its left page

using Section = MainScene::MainButton;

// A section's left and right page: the left one names the section under its picture, the right one says that the
// section's pages are still being written, unless the section fills it with its own screen.
std::pair<GameObject*, GameObject*> BuildComingPages(GameObject& leftPage, GameObject& rightPage,
                                                     const std::string& name, const std::string& icon,
                                                     const char* titleKey, bool coming = true) {
    const Theme& theme = Theme::Standard();
    GameObject& left = layout::Child(leftPage, name + "Left", layout::Full().Inset(PAGE_PADDING));
    const auto rows = layout::Rows(layout::Full(), {layout::Fill, theme.titleHeight, layout::Fill}, theme.gap);
    // Anchored at the bottom centre of its row, so the picture stands directly above the title
    // however tall the row becomes.
    widgets::Picture(left, "Icon", rows[0].At({0.5f, 1}, {SECTION_ICON_SIZE, SECTION_ICON_SIZE}), icon);
    widgets::Label(left, "Title", rows[1], theme.title, titleKey);
    GameObject& right = layout::Child(rightPage, name + "Right", layout::Full().Inset(PAGE_PADDING));
    TextStyle body = theme.body;
    body.alignment = Text::Alignment::CENTER;
    if (coming) widgets::Label(right, "Coming", layout::Full().Inset(theme.margin), body, "main_scene_coming");
    // Both pages start hidden; OpenSection activates them and HideSections hides them again.
    left.SetActive(false);
    right.SetActive(false);
    return {&left, &right};
}

// Fetches every label's text again from its recorded keys. A development start builds the scene before the text
// module is ready, so the labels would still show their keys. A label recorded with only an empty key got its text
// otherwise (a caption such as ">") and keeps it.
void Relocalize(GameObject& object) {
    auto* record = object.GetComponent<TextKey>();
    const bool keyed = record && std::any_of(record->keys.begin(), record->keys.end(),
                                             [](const std::string& key) { return !key.empty(); });
    if (keyed) {
        if (auto* text = object.GetComponent<arvolt::Text>()) {
            // Cleared first, because the texts of several keys are appended one after another with
            // nothing between them.
            text->text.clear();
            for (const std::string& key : record->keys)
                if (!key.empty()) text->text += widgets::Localized(key);
        }
    }
    // Goes on below objects without a label too, since containers hold labels further down.
    for (const auto& child : object.Children()) Relocalize(*child);
}

}  // namespace

void MainScene::Register(SceneManager& scenes) {
    scenes.Register(NAME, &MainScene::Build);
}

void MainScene::Build(Scene& scene) {
    const Theme& theme = Theme::Standard();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform.Stretch();
    // The handlers set up below capture m by reference. They belong to objects built under this
    // canvas, which also carries m.
    auto& m = canvas.AddComponent<MainScene>();
    widgets::Picture(canvas, "Background", layout::Full(), "menu_background").preserveAspect = false;

    GameObject& book = layout::Child(canvas, "Book", layout::Full().Centred(BOOK_SIZE));
    book.AddComponent<Image>("book_cover").raycastTarget = false;

    // The header: back button, title, coin counter.
    const layout::Area header = layout::Full().Inset(HEADER_INSETS).Top(HEADER_HEIGHT);
    const auto headerParts = layout::Columns(header, {MONEY_WIDTH, layout::Fill, MONEY_WIDTH}, theme.gap);
    m.backButton = &widgets::IconButton(
        book, "BackButton", headerParts[0].At({0, 0.5f}, {theme.buttonWidth * 0.5f, theme.buttonHeight * 0.9f}),
        theme.primaryButton, "icon_back");
    m.backButton->onClick.AddListener([&m] { m.GotoMainMenu(); });
    GameObject& title = layout::Child(book, "Title", headerParts[1]);
    // The title has a group of its own, so the page-turn animation can fade it while the back
    // button and the coin counter stay as they are.
    CanvasGroup& titleCanvas = title.AddComponent<CanvasGroup>();
    TextStyle titleStyle = theme.title;
    titleStyle.color = theme.colors.light;
    m.bookTitle = &widgets::Label(title, "BookTitle", layout::Full(), titleStyle, "main_scene_main_menu");
    TextStyle money = theme.balance;
    money.color = theme.colors.light;
    Counter& counter = Counter::Build(
        book, "Money", headerParts[2].At({1, 0.5f}, {MONEY_WIDTH * 0.8f, theme.lineHeight}), money, "coin");
    m.moneyText = counter.valueText;
    m.moneyImage = &counter.icon->gameObject();
    // Noted before the coin has ever bounced. SetMoney and CountMoney put it back here after
    // stopping a bounce in mid-jump.
    m.moneyImageHome = m.moneyImage->transform.anchoredPosition();
    m.moneyAudioSource = &counter.gameObject().AddComponent<AudioSource>();
    for (const char* clip : {"sounds/coin_1", "sounds/coin_2", "sounds/coin_3"}) {
        m.coinAudioClips.push_back(AudioClip::FromContent(clip));
    }

    // The pages and, over them, the sections' contents.
    const auto pageAreas =
        layout::Columns(layout::Full().Inset(PAGES_INSETS), {layout::Fill, SPINE_WIDTH, layout::Fill}, 0);
    GameObject& leftPageObject = layout::Child(book, "LeftPage", pageAreas[0]);
    Image& leftPage = widgets::Sliced(leftPageObject, {"book_left", PAGE_SLICE});
    leftPage.raycastTarget = false;
    GameObject& rightPageObject = layout::Child(book, "RightPage", pageAreas[2]);
    Image& rightPage = widgets::Sliced(rightPageObject, {"book_right", PAGE_SLICE});
    rightPage.raycastTarget = false;
    // The contents lie in a container beside the page pictures, not inside them, so its
    // CanvasGroup can fade what is written while the paper stays.
    GameObject& content = layout::Child(book, "ContentContainer", layout::Full());
    CanvasGroup& contentCanvas = content.AddComponent<CanvasGroup>();
    // The page areas can be used again here because the container covers the whole book, just as
    // the pages' parent does.
    GameObject& leftContent = layout::Child(content, "Left", pageAreas[0]);
    GameObject& rightContent = layout::Child(content, "Right", pageAreas[2]);

    // The main page: four sections on each side.
    m.mainMenuLeft = &layout::Child(leftContent, "MainMenuLeft", layout::Full().Inset(PAGE_PADDING));
    m.mainMenuRight = &layout::Child(rightContent, "MainMenuRight", layout::Full().Inset(PAGE_PADDING));
    struct Entry {
        const char* name;
        const char* icon;
        const char* key;
        Section section;
    };
    const Entry leftEntries[] = {{"StoryButton", "menu_story", "main_scene_btn_story", Section::STORY},
                                 {"OnlineButton", "menu_online", "main_scene_btn_online", Section::ONLINE},
                                 {"PuzzleButton", "menu_puzzles", "main_scene_btn_puzzle", Section::PUZZLE},
                                 {"DictionaryButton", "menu_dictionary", "main_scene_btn_book", Section::DICTIONARY}};
    const Entry rightEntries[] = {{"BagButton", "menu_bag", "main_scene_btn_bag", Section::BAG},
                                  {"ShopButton", "menu_shop", "main_scene_btn_shop", Section::SHOP},
                                  {"QuestsButton", "menu_quests", "main_scene_bag_btn_quests", Section::QUESTS},
                                  {"SettingsButton", "icon_settings", "main_scene_btn_settings", Section::SETTINGS}};
    // The left page comes first, so sectionButtons holds the left four in table order and then the
    // right four.
    for (bool right : {false, true}) {
        GameObject& page = right ? *m.mainMenuRight : *m.mainMenuLeft;
        const auto cells = layout::Grid(layout::Full(), 2, 2, {theme.gap * 2, theme.gap * 2});
        const Entry* entries = right ? rightEntries : leftEntries;
        // Entry i goes into cell i. The four entries of each table match the 2 by 2 grid, so a
        // further section needs a larger grid and a new bound here.
        for (int i = 0; i < 4; ++i) {
            const Entry& e = entries[i];
            arvolt::MainButton& button =
                arvolt::MainButton::Build(page, e.name, cells[static_cast<size_t>(i)], e.icon, e.key);
            // The quests button is the only one given flags: it counts the rewards of every quest
            // kind and shows them on its right badge.
            if (e.section == Section::QUESTS) {
                button.quest = true;
                button.eventRight = true;
            }
            // The handler gets its own copy, because e refers to a table local to Build that no
            // longer exists when the button is pressed.
            const Section section = e.section;
            button.button->onClick.AddListener([&m, section] { m.HandleMenuButton(section); });
            m.sectionButtons.push_back(button.button);
        }
    }

    // The sections still being written.
    DictionaryItemHandler& dictionary = DictionaryItemHandler::Build(leftContent, rightContent, PAGE_PADDING);
    // The dictionary brings its own pages. Keeping pointers to them lets OpenSection and
    // HideSections treat them like those of the other sections.
    m.dictionaryLeft = dictionary.left;
    m.dictionaryRight = dictionary.right;
    // The last argument leaves out the notice on the right page, which the quest list fills
    // further down. The puzzle pages are made the same way.
    std::tie(m.questLeft, m.questRight) =
        BuildComingPages(leftContent, rightContent, "Quest", "menu_quests", "main_scene_bag_btn_quests", false);
    // Empty hidden pages for now; OnlineScreens::Build receives them once the dialog layer exists.
    m.onlineLeft = &layout::Child(leftContent, "OnlineLeft", layout::Full().Inset(PAGE_PADDING));
    m.onlineRight = &layout::Child(rightContent, "OnlineRight", layout::Full().Inset(PAGE_PADDING));
    m.onlineLeft->SetActive(false);
    m.onlineRight->SetActive(false);
    std::tie(m.puzzleLeft, m.puzzleRight) =
        BuildComingPages(leftContent, rightContent, "Puzzle", "menu_puzzles", "main_scene_btn_puzzle", false);
    // The main page is open at first and has nothing to go back to. OpenSection shows the button
    // and GotoMainMenu hides it again.
    m.backButton->gameObject().SetActive(false);

    auto& animation = canvas.AddComponent<MainMenuAnimationHandler>();
    animation.leftPage = &leftPage;
    animation.rightPage = &rightPage;
    animation.titleCanvas = &titleCanvas;
    animation.contentContainerCanvas = &contentCanvas;
    m.animationHandler = &animation;

    // The book has an audio source apart from the coin counter's, so turning a page does not cut
    // off a coin sound.
    GameObject& sounds = canvas.CreateChild("BookSound");
    m.bookAudioSource = &sounds.AddComponent<AudioSource>();
    for (const char* clip : {"sounds/page_turn_1", "sounds/page_turn_2", "sounds/page_turn_3"}) {
        m.pageAudioClips.push_back(AudioClip::FromContent(clip));
    }
    for (const char* clip : {"sounds/book_open_1", "sounds/book_open_2"}) {
        m.bookAudioClips.push_back(AudioClip::FromContent(clip));
    }

    // The dialogs over the book.
    GameObject& dialogs = layout::Child(canvas, "Dialogs", layout::Full());
    m.shop = &ShopContainerLeft::Build(leftContent, rightContent, dialogs, PAGE_PADDING);
    m.bag = &BagPageHandler::Build(leftContent, rightContent, dialogs, PAGE_PADDING);
    m.bagLeft = m.bag->left;
    m.bagRight = m.bag->right;
    m.shopLeft = m.shop->left;
    m.shopRight = m.shop->right;
    m.stageMap = &StageMapHandler::Build(dialogs);
    m.storyDialog = m.stageMap->shell;
    // Leaving the map goes through ToggleStory instead of closing the shell directly, because the
    // page fade has to be undone and the main page restored as well.
    m.storyDialog->onBack = [&m] { m.ToggleStory(false); };
    auto& covered = canvas.AddComponent<CoveredBookHandler>();
    covered.cover = m.storyDialog;
    // The cover picture, the back button and the coin counter are not listed and stay active
    // behind the map.
    covered.hidden = {&leftPageObject, &rightPageObject, &content, &title};
    m.online = &OnlineScreens::Build(*m.onlineLeft, *m.onlineRight, dialogs);
    m.noAccountDialog = m.online->noAccountDialog->shell;
    // After signing in the player goes straight on to the online section; GotoOnline checks the
    // session once more before opening it.
    m.online->noAccountDialog->onSignedIn = [&m] { m.GotoOnline(); };
    m.settingsDialog = &MainSettingsDialogHandler::Build(dialogs);
    // Handles openings and closings that begin in the dialog itself. settingsActive is brought
    // into line, and after a close the section in currentMenu is opened again.
    m.settingsDialog->onToggle.AddListener([&m](bool open) {
        if (open == m.settingsActive) return;  // opened or closed by ToggleSettings itself
        m.settingsActive = open;
        if (!open) m.HandleMenuButton(m.currentMenu);
    });
    m.helpDialog = &HelpDialogHandler::Build(dialogs);
    // The fight and bag illustrations share one area. They can overlap there because the dialog
    // activates one at a time.
    m.helpDialog->fightHelpAnimations = HelpIllustrations::BuildFightPages(*m.helpDialog->illustrationArea);
    m.helpDialog->bagHelpAnimations = BagHelpIllustrations::BuildBagPages(*m.helpDialog->illustrationArea);
    m.settingsDialog->showHelpDialog = [&m](bool) { m.helpDialog->Show(); };
    m.settingsDialog->openAccount = [&m] { m.online->OpenAccount(); };
    m.settingsDialog->openFriends = [&m] { m.online->OpenFriends(); };
    m.personalAdsDialog = &PersonalAdsDialog::Build(dialogs);
    m.settingsDialog->optionsDialog->openPrivacyDialog = [&m] { m.personalAdsDialog->Open(); };
    m.tutorialHandler = &TutorialMenuHandler::Build(dialogs);

    // The features' pages on their sections' right pages, their dialogs over the book.
    m.questList = &SelectedQuestHandler::Build(*m.questRight, dialogs);
    QuestSummaryHandler::Build(*m.questLeft);
    m.puzzleList = &SelectedPuzzleHandler::Build(*m.puzzleRight);
    // A puzzle is shown as any fight is, in the story's detail dialog, which the puzzle page cannot reach itself.
    m.puzzleDetail = &StageDetailDialog::Build(dialogs);
    // Turns a puzzle into the general form the detail dialog takes: name, picture, rarity of the
    // enemy's hand, reward, and a note saying who has the first turn.
    m.puzzleList->openDetail = [&m](const Puzzle& puzzle, int moneyToGet) {
        StageDetailDialog::Detail detail;
        detail.name = PuzzleManager::GetNameByID(puzzle.id);
        detail.picture = puzzle.itemSprite;
        const auto enemy = puzzle.GetCards(true);
        detail.enemyRarity = StageDetailDialog::HandRarity({enemy.begin(), enemy.end()});
        detail.money = moneyToGet;
        detail.noteKey = puzzle.playerTurn ? "puzzle_player_starts" : "puzzle_enemy_starts";
        // The callback keeps a copy of the puzzle, since the reference passed in need not last
        // until the dialog calls back. activePuzzle is set in that callback, not while the details
        // are being filled in.
        m.puzzleDetail->Open(detail, [puzzle] {
            if (PuzzleManager::instance) PuzzleManager::instance->activePuzzle = puzzle;
        });
    };
    PuzzleSummaryHandler::Build(*m.puzzleLeft);
    // The dictionary's pages were built before the dialog layer existed, so its dialogs are added
    // now.
    dictionary.AttachDialogs(dialogs);
}

std::string_view MainScene::SectionName(MainButton section) {
    // The section's numeric value is the index, so MAIN_BUTTON_NAMES must keep the order of the
    // enumeration.
    return MAIN_BUTTON_NAMES[static_cast<size_t>(section)];
}

MainScene::MainButton MainScene::StoredSection() {
    const std::string stored = Prefs::GetString(PREF_CURRENT_MENU, "MAIN");
    // A stored name that matches no section leads to the main page. So does SETTINGS, which is a
    // dialog over a section and has no pages to return to.
    const MainButton section = EnumNames::Parse<MainButton>(MAIN_BUTTON_NAMES, stored).value_or(MainButton::MAIN);
    return section == MainButton::SETTINGS ? MainButton::MAIN : section;
}

void MainScene::Start() {
    Relocalize(gameObject());
    Prefs::SetInt(PREF_PERSONAL_ADS_ASKED, 1);
    // Set here as well as in OpenSection, because opening the story map does not change
    // currentMenu.
    currentMenu = StoredSection();
    if (PlayerManager::instance && PlayerManager::instance->playerStats) {
        SetMoney(PlayerManager::instance->playerStats->money);
    }
    HandleMenuButton(currentMenu);
    if (SoundManager* sound = SoundManager::instance) {
        sound->ChangeMusic(Prefs::GetFloat(SoundManager::MUSIC_OPTION, SoundManager::DEFAULT_MUSIC_VOLUME));
        sound->ChangeSoundFx(Prefs::GetFloat(SoundManager::SOUND_FX_OPTION, SoundManager::DEFAULT_SOUND_FX_VOLUME));
    }
    // A stage or puzzle left from an earlier choice is dropped, so none is still selected when the
    // menu starts.
    if (StageCardManager::instance) StageCardManager::instance->SetStage(std::nullopt);
    if (PuzzleManager::instance) PuzzleManager::instance->activePuzzle.reset();
}

void MainScene::OnEnable() {
    if (PlayerManager::instance) {
        // The listener holds this, so its id is kept for OnDisable to remove it.
        moneyListener = PlayerManager::instance->onMoneyChange.AddListener([this](int money) { SetMoney(money); });
    }
}

void MainScene::OnDisable() {
    // -1 means that no listener was added, as when there was no PlayerManager on enabling.
    if (moneyListener >= 0 && PlayerManager::instance)
        PlayerManager::instance->onMoneyChange.RemoveListener(moneyListener);
    moneyListener = -1;
}

bool MainScene::OnCancel() {
    if (TutorialManager::instance && !TutorialManager::instance->IsTutorialComplete()) {
        return false;  // the back key does nothing while the tutorial runs
    }
    // The same key opens and closes the settings, depending on the state last recorded.
    ToggleSettings(!settingsActive);
    return true;
}

void MainScene::HandleMenuButton(MainButton section) {
    switch (section) {
        case MainButton::MAIN:
            GotoMainMenu();
            break;
        case MainButton::STORY:
            ToggleStory(true);
            break;
        case MainButton::ONLINE:
            GotoOnline();
            break;
        case MainButton::BAG:
            GotoBag();
            break;
        case MainButton::SHOP:
            GotoShop();
            break;
        case MainButton::QUESTS:
            GotoQuests();
            break;
        case MainButton::SETTINGS:
            // Set before the toggle, so the onToggle listener from Build finds nothing changed and
            // returns. currentMenu keeps the section underneath, which is where closing leads back
            // to.
            settingsActive = true;
            settingsDialog->Toggle();
            break;
        case MainButton::DICTIONARY:
            GotoDictonary();
            break;
        case MainButton::PUZZLE:
            GotoPuzzle();
            break;
    }
}

void MainScene::ToggleSettings(bool open) {
    settingsActive = open;
    // The section is opened again before the dialog is toggled shut, so the book already shows it
    // when the dialog goes.
    if (!open) HandleMenuButton(currentMenu);
    // Toggle only flips the state, so it is called just when the dialog is not yet as wanted;
    // otherwise a request to open could close it.
    if (settingsDialog->active != open) settingsDialog->Toggle();
}

void MainScene::PlayRandom(AudioSource& source, const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty()) return;
    if (source.isPlaying()) source.Stop();
    // The size is passed as the upper bound, so the index relies on Range leaving that value out:
    // with 3 clips the result has to be 0, 1 or 2.
    source.clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    source.Play();
}

void MainScene::HideMainMenu() {
    mainMenuLeft->SetActive(false);
    mainMenuRight->SetActive(false);
    // The page-turn sound belongs here, so each section that opens through OpenSection is heard
    // without playing it itself.
    PlayRandom(*bookAudioSource, pageAudioClips);
}

void MainScene::HideSections() {
    // The pages of a new section have to join this list, or they would stay visible together with
    // the main page.
    for (GameObject* page : {bagLeft, bagRight, shopLeft, shopRight, questLeft, questRight, dictionaryLeft,
                             dictionaryRight, onlineLeft, onlineRight, puzzleLeft, puzzleRight}) {
        page->SetActive(false);
    }
}

// Hides the main page but no other section, so it relies on none being open. That holds when the
// way between two sections leads through GotoMainMenu, which hides them all. Opening the section
// already shown, as closing the settings does, leaves its pages in place and repeats the page
// sound.
void MainScene::OpenSection(MainButton section, GameObject* left, GameObject* right, const char* titleKey) {
    HideMainMenu();
    currentMenu = section;
    // Stored by name, so that StoredSection can find the section again when the scene next starts.
    Prefs::SetString(PREF_CURRENT_MENU, std::string(SectionName(section)));
    left->SetActive(true);
    right->SetActive(true);
    backButton->gameObject().SetActive(true);
    widgets::SetKey(*bookTitle, titleKey);
}

void MainScene::GotoOnline() {
    // The order matters: account is followed only after SignedIn() has answered yes.
    const bool signedIn = OnlineAccess::SignedIn() && OnlineAccess::account->IsSessionAvailable();
    if (!signedIn) {
        // Without a session the pages, currentMenu and the stored section stay as they were, and
        // just the notice appears.
        noAccountDialog->Open();
        return;
    }
    OpenSection(MainButton::ONLINE, onlineLeft, onlineRight, "main_scene_btn_online");
}

void MainScene::GotoBag() {
    TutorialManager* tutorial = TutorialManager::instance;
    // While the tutorial runs, opening the bag counts as one of its steps.
    if (tutorialHandler && tutorial && !tutorial->IsTutorialComplete()) tutorialHandler->IncreaseTutorialStep();
    if (tutorial && !tutorial->WasBagHelpShown()) {
        // The help type has to be set before Show, which reads it to choose between the bag and
        // the fight pages. Marking the help as shown afterwards keeps it from opening by itself on
        // later visits.
        tutorial->helpType = TutorialManager::HelpType::BAG;
        helpDialog->Show();
        tutorial->CompleteBagHelpShown();
    }
    if (PuzzleManager::instance) PuzzleManager::instance->activePuzzle.reset();
    OpenSection(MainButton::BAG, bagLeft, bagRight, "main_scene_btn_bag");
}

void MainScene::GotoShop() {
    OpenSection(MainButton::SHOP, shopLeft, shopRight, "main_scene_btn_shop");
    // The shop has its own music; GotoMainMenu brings the main theme back.
    if (SoundManager::instance) SoundManager::instance->PlayMusic(SoundManager::SHOP);
}

void MainScene::GotoQuests() {
    OpenSection(MainButton::QUESTS, questLeft, questRight, "main_scene_bag_btn_quests");
}

void MainScene::GotoDictonary() {
    OpenSection(MainButton::DICTIONARY, dictionaryLeft, dictionaryRight, "main_scene_btn_book");
}

void MainScene::GotoPuzzle() {
    OpenSection(MainButton::PUZZLE, puzzleLeft, puzzleRight, "main_scene_btn_puzzle");
}

// The common way back to the main page. It resets pages, title, stored section and music together,
// so a caller need not know what was open before.
void MainScene::GotoMainMenu() {
    TutorialManager* tutorial = TutorialManager::instance;
    if (tutorialHandler && tutorial && !tutorial->IsTutorialComplete()) tutorialHandler->IncreaseTutorialStep();
    HideSections();
    backButton->gameObject().SetActive(false);
    mainMenuLeft->SetActive(true);
    mainMenuRight->SetActive(true);
    currentMenu = MainButton::MAIN;
    widgets::SetKey(*bookTitle, "main_scene_main_menu");
    Prefs::SetString(PREF_CURRENT_MENU, "MAIN");
    if (SoundManager::instance) SoundManager::instance->PlayMusic(SoundManager::MAIN_THEME);
    PlayRandom(*bookAudioSource, bookAudioClips);
}

void MainScene::ToggleStory(bool open) {
    if (open) {
        // The map is a dialog over the book and bypasses OpenSection, so the preference is written
        // here. With it, Start opens the map again.
        Prefs::SetString(PREF_CURRENT_MENU, "STORY");
        if (SoundManager::instance) SoundManager::instance->PlayMusic(SoundManager::STAGE);
        stageMap->Open();
        animationHandler->StartPageScrollAnimation();
    } else {
        stageMap->Close();
        // If the map closes in mid-fade, content and title could be left transparent. The opacity
        // is therefore restored before the main page is shown.
        animationHandler->Reset();
        GotoMainMenu();
    }
}

void MainScene::ShowMoney() {
    moneyText->text = std::to_string(currentMoney);
}

void MainScene::SetMoney(int money) {
    // With nothing counted yet, or a balance of zero, the amount appears at once. Counting starts
    // from a positive amount.
    if (currentMoney <= 0) {
        currentMoney = money;
        ShowMoney();
        return;
    }
    // A new amount while counting: the count starts again from what the counter shows.
    StopAllTasks();
    // Stopping the task skips the closing lines of CountMoney, so the bounce has to be ended and
    // the coin put back here. Otherwise the endless tween would go on beside the new one.
    if (bounce) moneyImage->KillTweens();
    bounce = nullptr;
    moneyImage->transform.SetAnchoredPosition(moneyImageHome);
    Run(CountMoney(money));
}

Task<> MainScene::CountMoney(int money) {
    if (!coinAudioClips.empty()) {
        // One clip is drawn per count, not per jump, so the coin sounds the same until the count
        // ends.
        moneyAudioSource->clip =
            coinAudioClips[static_cast<size_t>(Random::Range(0, static_cast<int>(coinAudioClips.size())))];
    }
    const int difference = money - currentMoney;
    // Counts in whole tens. From 100 to 135 there are 3 steps, showing 110, 120 and 130, and the
    // last assignment sets 135. From 100 down to 65, -35 / -10 also gives 3 steps: 90, 80, 70,
    // then 65. A difference below ten either way has no steps.
    int steps = difference / 10;
    int step = 10;
    if (difference <= -10) {
        steps = difference / -10;
        step = -10;
    }
    // The coin jumps up along its own vertical (y points down on the canvas), once per coin sound.
    auto playCoin = [this] {
        ++coinSounds;
        moneyAudioSource->Play();
    };
    // The first sound is played by hand, because the tween calls playCoin only after a finished
    // jump.
    playCoin();
    // The tween repeats without end, so whoever ends the count must kill it. The pointer tells
    // SetMoney that one is running.
    bounce =
        &Tween::PunchPosition(*moneyImage, {0, -COIN_BOUNCE}, COIN_BOUNCE_TIME).SetLoops(-1).OnStepComplete(playCoin);
    while (steps > 0) {
        // The member itself moves with the display, so a count cut short by a new amount leaves
        // the shown value as the next starting point.
        currentMoney += step;
        ShowMoney();
        --steps;
        co_await WaitForSeconds(COUNT_STEP_TIME);
    }
    moneyImage->KillTweens();
    bounce = nullptr;
    moneyImage->transform.SetAnchoredPosition(moneyImageHome);
    // Adds the remainder below ten that the steps left out, so the display ends on the exact
    // amount.
    currentMoney = money;
    ShowMoney();
}

}  // namespace arvolt
