/*
 * Builds the start screen, polls the module loader until it has finished or failed, and then hands
 * over to the main menu or the match. Start sets up the bar and starts the loading; Update follows
 * the loader frame by frame and calls DecideForNewGame once. Both ways on prepare their scene
 * first and then run Leave, which fades this screen out before it lets the prepared scene show.
 * The flags startScreenCalled and personalDataDialogOpened keep the decision and the question from
 * being repeated by later frames.
 */
#include "splash/ui/SplashScreen.h"

#include "base/Log.h"
#include "engine/app/Engine.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "online/NakamaManager.h"
#include "player/PlayerManager.h"
#include "shell/LoadErrorDialog.h"
#include "shell/LocalizationManager.h"
#include "shell/Prefs.h"
#include "shell/SingletonsWrapper.h"
#include "shell/TutorialManager.h"
#include "shop/AdManager.h"
#include "shop/ui/PersonalAdsDialog.h"
#include "ui/LoadingAnimation.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// The logo's picture is three times as wide as high; the bar with its line under it sits below the dialogs, so the
// personal-ads question leaves the progress in sight.
constexpr Vec2 LOGO_SIZE{900, 300};
constexpr float LOGO_TOP = 0.12f;        // of the screen's height
// On a screen 1080 high the row starts at 0.87 * 1080, about 940, which leaves about 140 for the
// bar of 32 and the text under it.
constexpr float LOADING_ROW_TOP = 0.87f;  // of the screen's height, over the dark forest
constexpr Vec2 BAR_SIZE{960, 32};
constexpr float BAR_SLICE = 16;

}  // namespace

void SplashScreen::Register(SceneManager& scenes) { scenes.Register(NAME, &SplashScreen::Build); }

std::vector<StoryOverlayHandler::Line> SplashScreen::IntroStory() {
    constexpr const char* FARMER = "speaker_elder";
    constexpr const char* FARMHAND = "speaker_hero";
    return {
        {"story_intro_0", true, FARMER, "story_speaker_farmer"},
        {"story_intro_1", true, FARMER, "story_speaker_farmer"},
        {"story_intro_2", false, FARMHAND, "story_speaker_farmhand"},
        {"story_intro_3", true, FARMER, "story_speaker_farmer"},
        {"story_intro_4", true, FARMER, "story_speaker_farmer"},
    };
}

// What has to vanish on leaving hangs under the fade object, whose CanvasGroup FadeAway drives.
// The story and the personal-ads dialog hang on the canvas itself, so the fade does not touch
// them.
void SplashScreen::Build(Scene& scene) {
    const Theme& theme = Theme::Standard();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform.Stretch();
    auto& s = canvas.AddComponent<SplashScreen>();

    GameObject& fade = layout::Child(canvas, "FadeAwayContainer", layout::Full());
    s.fadeAwayContainer = &fade.AddComponent<CanvasGroup>();
    layout::Child(fade, "Background", layout::Full()).AddComponent<Image>("splash_background").raycastTarget = false;
    widgets::Picture(fade, "Logo", layout::Full().Part({0, LOGO_TOP}, {1, 1}).At({0.5f, 0}, LOGO_SIZE), "logo");

    const layout::Area loadingRow = layout::Full().Part({0, LOADING_ROW_TOP}, {1, 1});
    const layout::Area barArea = loadingRow.At({0.5f, 0}, BAR_SIZE);
    GameObject& bar = layout::Child(fade, "Progress", barArea);
    widgets::Sliced(bar, {"slider_track", BAR_SLICE}).raycastTarget = false;
    GameObject& fill = layout::Child(bar, "Fill", layout::Full());
    widgets::Sliced(fill, {"slider_fill", BAR_SLICE}).raycastTarget = false;
    s.progress = &bar.AddComponent<Slider>();
    s.progress->fillRect = &fill;
    // The value is a count of modules, so the bar moves in whole steps.
    s.progress->wholeNumbers = true;
    // A bar to look at, not a control: it takes no presses and no focus, and keeps its colours.
    s.progress->interactable = false;
    s.progress->disabledColor = Color::White();

    const Vec2 spinnerSize{theme.iconSize, theme.iconSize};
    // The offset is the sign's own width plus the gap: with an icon of 48 and a gap of 16 it
    // starts 64 left of the bar and ends 16 before it.
    const layout::Area spinnerArea =
        barArea.At({0, 0.5f}, spinnerSize, {-(theme.iconSize + theme.gap), 0});
    s.loadingSpinner = &widgets::Picture(fade, "LoadingSpinner", spinnerArea, "icon_settings").gameObject();
    s.loadingSpinner->AddComponent<LoadingAnimation>();
    TextStyle loadingStyle = theme.boxText;
    loadingStyle.alignment = Text::Alignment::CENTER;
    s.loadingText = &widgets::Label(fade, "LoadingText", barArea.At({0.5f, 0}, {BAR_SIZE.x, theme.lineHeight}, {0, BAR_SIZE.y + theme.smallGap}),
                   loadingStyle, LOADING_KEY);

    const Vec2 quitSize{theme.closeButtonSize, theme.closeButtonSize};
    s.quitButton = &widgets::IconButton(fade, "QuitButton", layout::Full().Inset(theme.margin).At({1, 0}, quitSize),
                                        theme.dangerButton, "icon_exit");
    s.quitButton->onClick.AddListener([&s] { s.CloseApplication(); });

    s.storyOverlayHandler = &StoryOverlayHandler::Build(canvas);
    s.storyOverlayHandler->SetLines(IntroStory());
    s.personalDataDialog = &PersonalAdsDialog::Build(canvas);
}

// The bar gets its range and the count reached so far before LoadAll runs. Without a loader the
// screen stays as built, because Update then returns at once.
void SplashScreen::Start() {
    loader = SingletonsWrapper::instance;
    if (loader == nullptr) {
        Debug::LogError("SplashScreen: no module loader");
        return;
    }
    progress->maxValue = static_cast<float>(loader->GetMaxModules());
    currentProgress = loader->loadedModules;
    progress->SetValueWithoutNotify(static_cast<float>(currentProgress));
    loader->LoadAll();
}

// The order of the steps matters. The bar moves first, so a failure still shows the last count;
// the failure comes next, and errorDialog then ends later calls early, so one dialog is made; the
// decision comes before the question, so the frame that sees loading finished no longer asks.
void SplashScreen::Update() {
    if (loader == nullptr || errorDialog != nullptr) return;
    // currentProgress holds the count last drawn, so the slider is written only when the count has
    // changed.
    if (loader->loadedModules != currentProgress) {
        currentProgress = loader->loadedModules;
        progress->SetValueWithoutNotify(static_cast<float>(currentProgress));
    }
    if (loader->Failed()) {
        loadingSpinner->SetActive(false);
        errorDialog = &LoadErrorDialog::Create(*gameObject().scene(), loader->GetLoadError());
        return;
    }
    // The screen is built before the texts are loaded: its one label is filled again once they are.
    if (!loadingTextShown && LocalizationManager::instance != nullptr && LocalizationManager::instance->GetIsReady()) {
        loadingTextShown = true;
        widgets::SetKey(*loadingText, LOADING_KEY);
    }
    if (loader->loaded && !startScreenCalled) DecideForNewGame();
    // Asked only while loading: a new game wipes the answer, and the main menu marks the question answered.
    if (!startScreenCalled && LocalizationManager::instance != nullptr && !personalDataDialogOpened &&
        Prefs::GetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 0) == 0) {
        OpenPersonalDataDialog();
    }
}

void SplashScreen::OpenPersonalDataDialog() {
    // Set here and not on the answer: the stored preference can stay 0 while the dialog is open,
    // and Update would open it again on the next frame.
    personalDataDialogOpened = true;
    personalDataDialog->Open();
}

void SplashScreen::DecideForNewGame() {
    // Set before the choice, so Update does not decide again even when StartNewGame returns early.
    startScreenCalled = true;
    if (PlayerManager::instance != nullptr && PlayerManager::instance->playerStats) {
        StartMainSceen();
    } else {
        StartNewGame();
    }
}

void SplashScreen::StartNewGame() {
    if (NakamaManager::instance != nullptr) NakamaManager::instance->Logout();
    // The wipe comes before the new profile is made, so it cannot remove preferences written while
    // the profile is created.
    Prefs::DeleteAll();
    PlayerManager* player = PlayerManager::instance;
    if (player == nullptr) return;
    player->SaveNewPlayerStats();
    // The stats themselves tell whether the save worked: if they are still empty, the story does
    // not open and this screen stays.
    if (!player->playerStats) {
        Debug::LogError("SplashScreen: no new profile could be made");
        return;
    }
    player->CheckForDailyQuests();
    // Both ways out of the story end in Leave, the first with the match and the second with the
    // main menu.
    storyOverlayHandler->OpenDialog([this] { OpenFightTutorial(); }, [this] { CancelFightTutorial(); });
}

void SplashScreen::OpenFightTutorial() {
    // Marked before the match is prepared, so whatever reads the state while that scene loads
    // finds the tutorial still to be done.
    if (TutorialManager::instance != nullptr) TutorialManager::instance->SetTutorialIncomplete();
    LoadFightAsync();
    Run(Leave(asyncLoadedFight));
}

void SplashScreen::CancelFightTutorial() {
    if (TutorialManager::instance != nullptr) TutorialManager::instance->SetTutorialComplete();
    StartMainSceen();
}

void SplashScreen::StartMainSceen() {
    // An empty operation is logged in LoadMainMenuAsync and then makes Leave return before the
    // fade.
    LoadMainMenuAsync();
    Run(Leave(asyncLoadedMainMenu));
}

void SplashScreen::LoadMainMenuAsync() {
    asyncLoadedMainMenu = UiNavigator::Current().Prepare(UiNavigator::Place::MAIN_MENU);
    if (!asyncLoadedMainMenu) Debug::LogError(std::string("SplashScreen: cannot open ") + SceneName);
}

void SplashScreen::LoadFightAsync() {
    asyncLoadedFight = UiNavigator::Current().Prepare(UiNavigator::Place::MATCH);
    if (!asyncLoadedFight) Debug::LogError(std::string("SplashScreen: cannot open ") + FightScene);
}

// The operation is taken by value, so the coroutine holds its own share of it across the waits,
// whatever happens to the member it came from.
Task<> SplashScreen::Leave(std::shared_ptr<AsyncOperation> next) {
    // Without a scene to go to (a run that registers no menu) the screen stays rather than fading to nothing.
    if (!next) co_return;
    co_await FadeAway();
    // The next scene may have been ready long before: it shows only now, after the fade and the pause.
    next->allowSceneActivation = true;
}

Task<bool> SplashScreen::FadeAway() {
    co_await Tween::Fade(*fadeAwayContainer, 0, FADE_TIME).SetEase(Ease::Type::IN_CIRC);
    co_await WaitForSeconds(FADE_PAUSE);
    co_return true;
}

void SplashScreen::CloseApplication() {
    if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

}  // namespace arvolt
