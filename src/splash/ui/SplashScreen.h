#pragma once
// The start screen of "SplashLoadingScene": it drives the module loader and shows its progress on a bar with the
// turning loading sign, asks the personal-ads question on the first start (loading waits for the answer), and once
// every module is ready continues the stored game in the main menu or starts a new one: signed out, preferences
// wiped, a new profile with its daily quests, the intro story, then the fight tutorial (or, when the story is
// cancelled, the main menu). Leaving always fades the screen out while the next scene loads behind it. A module
// that cannot load shows its error and a Quit button instead of a bar that never ends.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "story/ui/StoryOverlayHandler.h"
#include "ui/UiNavigator.h"

namespace arvolt {

class AsyncOperation;
class Button;
class CanvasGroup;
class GameObject;
class LoadErrorDialog;
class PersonalAdsDialog;
class Scene;
class SceneManager;
class Slider;
class Text;
class SingletonsWrapper;

class SplashScreen : public Component {
public:
    static constexpr const char* NAME = "SplashLoadingScene";
    static constexpr const char* SceneName = "MainScene";
    static constexpr const char* FightScene = "FightScene";
    static constexpr float FADE_TIME = 2;
    static constexpr float FADE_PAUSE = 0.2f;
    static constexpr const char* LOADING_KEY = "splash_loading";

    Slider* progress = nullptr;
    PersonalAdsDialog* personalDataDialog = nullptr;
    StoryOverlayHandler* storyOverlayHandler = nullptr;
    CanvasGroup* fadeAwayContainer = nullptr;
    GameObject* loadingSpinner = nullptr;
    Button* quitButton = nullptr;
    Text* loadingText = nullptr;
    LoadErrorDialog* errorDialog = nullptr;  // shown when a module failed to load

    bool startScreenCalled = false;
    int currentProgress = 0;
    bool personalDataDialogOpened = false;
    std::shared_ptr<AsyncOperation> asyncLoadedMainMenu;
    std::shared_ptr<AsyncOperation> asyncLoadedFight;

    static void Register(SceneManager& scenes);
    static void Build(Scene& scene);
    // The new game's intro: the old farmer wakes the farmhand and hands over the first cards.
    static std::vector<StoryOverlayHandler::Line> IntroStory();

    void OpenPersonalDataDialog();
    void DecideForNewGame();
    void StartNewGame();
    void StartMainSceen();
    void OpenFightTutorial();
    void CancelFightTutorial();
    void LoadMainMenuAsync();
    void LoadFightAsync();
    Task<bool> FadeAway();
    void CloseApplication();

protected:
    void Start() override;
    void Update() override;

private:
    Task<> Leave(std::shared_ptr<AsyncOperation> next);

    SingletonsWrapper* loader = nullptr;
    bool loadingTextShown = false;
};

}  // namespace arvolt
