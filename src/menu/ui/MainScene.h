#pragma once
// The main menu "MainScene", laid out as a book: a title line, a left and a right page per section, the coin
// counter and a back button. It switches between the sections, remembers the open one across scene changes (a
// stored SETTINGS opens the main page, a stored STORY the story page), counts the coin counter up or down in steps
// of ten with the coin bouncing, plays the page and book sounds and each section's music, and opens the settings
// with the back key once the tutorial is done. The story is the stage map, lying over the book; the quest and
// puzzle sections show their features' lists, the online section the online page; sections whose pages are still
// being written show a plain page saying so.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Geometry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "engine/task/Task.h"

namespace arvolt {

class AudioSource;
class BagPageHandler;
class Button;
class DialogShell;
class GameObject;
class HelpDialogHandler;
class Image;
class MainMenuAnimationHandler;
class MainSettingsDialogHandler;
class OnlineScreens;
class PersonalAdsDialog;
class ShopContainerLeft;
class Scene;
class SelectedPuzzleHandler;
class SelectedQuestHandler;
class SceneManager;
class StageDetailDialog;
class StageMapHandler;
class Text;
class Tween;
class TutorialMenuHandler;

class MainScene : public Component, public ICancelHandler {
public:
    static constexpr const char* NAME = "MainScene";
    static constexpr const char* PREF_CURRENT_MENU = "PREF_CURRENT_MENU";
    static constexpr const char* PREF_PERSONAL_ADS_ASKED = "PREF_PERSONAL_ADS_ASKED";
    static constexpr float COIN_BOUNCE = 10;  // canvas units up
    static constexpr float COIN_BOUNCE_TIME = 0.5f;
    static constexpr float COUNT_STEP_TIME = 0.01f;

    // The sections, stored by name.
    enum class MainButton {
        MAIN = 0,
        STORY = 1,
        ONLINE = 2,
        BAG = 3,
        SHOP = 4,
        QUESTS = 5,
        SETTINGS = 6,
        DICTIONARY = 7,
        PUZZLE = 8
    };
    static constexpr std::array<std::string_view, 9> MAIN_BUTTON_NAMES = {
        "MAIN", "STORY", "ONLINE", "BAG", "SHOP", "QUESTS", "SETTINGS", "DICTIONARY", "PUZZLE"};

    Text* bookTitle = nullptr;
    Text* moneyText = nullptr;
    GameObject* moneyImage = nullptr;  // the coin that bounces while counting
    TutorialMenuHandler* tutorialHandler = nullptr;
    DialogShell* storyDialog = nullptr;  // the story page (the stage map) over the book
    StageMapHandler* stageMap = nullptr;
    DialogShell* noAccountDialog = nullptr;  // the online screens' no-account dialog
    OnlineScreens* online = nullptr;         // the online page and the account dialogs
    HelpDialogHandler* helpDialog = nullptr;
    MainSettingsDialogHandler* settingsDialog = nullptr;
    PersonalAdsDialog* personalAdsDialog = nullptr;
    MainMenuAnimationHandler* animationHandler = nullptr;
    Button* backButton = nullptr;
    GameObject* mainMenuLeft = nullptr;
    GameObject* mainMenuRight = nullptr;
    GameObject* bagLeft = nullptr;
    GameObject* bagRight = nullptr;
    BagPageHandler* bag = nullptr;  // the bag's pages and dialogs
    GameObject* shopLeft = nullptr;
    GameObject* shopRight = nullptr;
    ShopContainerLeft* shop = nullptr;  // the shop's pages and dialogs
    GameObject* dictionaryLeft = nullptr;
    GameObject* dictionaryRight = nullptr;
    GameObject* questLeft = nullptr;
    GameObject* questRight = nullptr;
    GameObject* onlineLeft = nullptr;
    GameObject* onlineRight = nullptr;
    GameObject* puzzleLeft = nullptr;
    GameObject* puzzleRight = nullptr;
    SelectedQuestHandler* questList = nullptr;    // the quest page on questRight
    SelectedPuzzleHandler* puzzleList = nullptr;  // the puzzle page on puzzleRight
    StageDetailDialog* puzzleDetail = nullptr;    // the fight detail the puzzle page opens
    std::vector<arvolt::Button*> sectionButtons;  // the main page's buttons, in the order of the page
    AudioSource* moneyAudioSource = nullptr;
    std::vector<std::shared_ptr<AudioClip>> coinAudioClips;
    AudioSource* bookAudioSource = nullptr;
    std::vector<std::shared_ptr<AudioClip>> pageAudioClips;
    std::vector<std::shared_ptr<AudioClip>> bookAudioClips;

    MainButton currentMenu = MainButton::MAIN;
    int currentMoney = 0;
    bool settingsActive = false;
    int coinSounds = 0;  // coin sounds played by the counter (each bounce)

    static void Register(SceneManager& scenes);
    static void Build(Scene& scene);

    void HandleMenuButton(MainButton section);
    void GotoMainMenu();
    void GotoOnline();
    void GotoBag();
    void GotoShop();
    void GotoQuests();
    void GotoDictonary();
    void GotoPuzzle();
    void ToggleStory(bool open);
    void ToggleSettings(bool open);
    void HideMainMenu();
    void SetMoney(int money);
    void InitMainMenu() {}

    static std::string_view SectionName(MainButton section);
    // The stored section to open: MAIN when none or unknown is stored, and for SETTINGS.
    static MainButton StoredSection();

    // The back key: the settings open or close once the tutorial is done.
    bool OnCancel() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenSection(MainButton section, GameObject* left, GameObject* right, const char* titleKey);
    void HideSections();
    void ShowMoney();
    void PlayRandom(AudioSource& source, const std::vector<std::shared_ptr<AudioClip>>& clips);
    Task<> CountMoney(int money);

    int moneyListener = -1;
    Vec2 moneyImageHome{};
    Tween* bounce = nullptr;
};

}  // namespace arvolt
