// Starting a scene straight from the command line: the modules load through the loader first, the scene's content
// wakes only afterwards with the match flags applied, and the game program's screenshot run shows the loaded scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/app/Engine.h"
#include "base/Log.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/GameProgram.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/ui/Button.h"
#include "app/DevStartScene.h"
#include "app/DevelopmentStart.h"
#include "app/DisplayCheck.h"
#include "shell/SingletonsWrapper.h"
#include "support/ContentCopy.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

constexpr float STEP = 1.0f / 60;

// What a piece of scene content sees of the modules when it wakes up.
struct Seen {
    int awakenings = 0;
    bool modulesLoaded = false;
    std::optional<Stage::Difficulty> difficulty;
};

class ModuleProbe : public Component {
public:
    explicit ModuleProbe(Seen& seen) : seen(seen) {}

protected:
    void Awake() override {
        ++seen.awakenings;
        seen.modulesLoaded = SingletonsWrapper::instance != nullptr && SingletonsWrapper::instance->loaded;
        if (StageDifficultyManager::instance != nullptr) seen.difficulty = StageDifficultyManager::instance->difficulty;
    }

private:
    Seen& seen;
};

class AppStartScene : public ModuleFixture {
protected:
    AppStartScene() {
        engine.scenes.Register("Probe", [this](Scene& scene) {
            scene.CreateObject("Canvas").AddComponent<ModuleProbe>(seen);
            scene.CreateObject("Overlay");
        });
        // As the game sets it up: the loader wired before it wakes, in the scene that survives scene changes.
        GameObject& loaderObject = engine.scenes.PersistentScene().CreateObject("Singletons");
        loaderObject.SetActive(false);
        live = &loaderObject.AddComponent<SingletonsWrapper>();
        modules.Wire(*live);
        loaderObject.SetActive(true);
    }

    DevelopmentStart& Start(DevelopmentStart::Options options, const std::string& scene = "Probe") {
        options.scene = scene;
        return engine.scenes.PersistentScene().CreateObject("DevelopmentStart").AddComponent<DevelopmentStart>(
            *live, options);
    }

    // Frames until the start is ready or gave up; the content must stay asleep while the loader works.
    int RunUntilReady(DevelopmentStart& start) {
        int frames = 0;
        while (!start.Ready() && start.Problem().empty() && frames < 2000) {
            engine.Step(STEP);
            ++frames;
            if (!live->loaded) {
                EXPECT_EQ(seen.awakenings, 0) << "frame " << frames;
            }
        }
        return frames;
    }

    Seen seen;
    Engine engine;
    SingletonsWrapper* live = nullptr;
};

TEST_F(AppStartScene, TheContentWakesOnceTheModulesAreLoadedWithTheFlagsApplied) {
    LogCapture log;
    DevelopmentStart::Options options;
    options.difficulty = Stage::Difficulty::HARD;
    DevelopmentStart& start = Start(options);
    const int frames = RunUntilReady(start);
    ASSERT_TRUE(start.Ready()) << start.Problem();
    EXPECT_GE(frames, 33);  // sixteen modules, two frames each at least, and the frame that sets loaded

    EXPECT_EQ(seen.awakenings, 1);
    EXPECT_TRUE(seen.modulesLoaded);
    EXPECT_EQ(seen.difficulty, Stage::Difficulty::HARD);
    Scene& scene = engine.scenes.ActiveScene();
    EXPECT_EQ(scene.name(), "Probe");
    EXPECT_NE(scene.Find("SceneContent/Canvas"), nullptr);
    EXPECT_NE(scene.Find("SceneContent/Overlay"), nullptr);
    EXPECT_TRUE(scene.Find("SceneContent")->activeInHierarchy());
    EXPECT_EQ(log.Count("Loading Singletons in Editor Mode"), 1);

    // A never answered personal-ads question let the ad module start without personal ads, for this run only.
    EXPECT_TRUE(adManager->GetIsReady());
    EXPECT_EQ(AdManager::StoredConsent().npa, 1);
    EXPECT_FALSE(Prefs::HasKey(AdManager::PREF_PERSONAL_ADS_ASKED));
}

TEST_F(AppStartScene, AStoredAnswerToThePersonalAdsQuestionIsKept) {
    AdManager::SavePersonalAdsAnswer(true);
    DevelopmentStart& start = Start({});
    RunUntilReady(start);
    ASSERT_TRUE(start.Ready());
    EXPECT_EQ(Prefs::GetInt(AdManager::PREF_PERSONAL_ADS_ASKED), 1);
    EXPECT_EQ(AdManager::StoredConsent().npa, 0);
}

TEST_F(AppStartScene, AnUnknownStageStopsTheStartBeforeTheContentWakes) {
    LogCapture log;
    DevelopmentStart::Options options;
    options.stage = "99_99";
    DevelopmentStart& start = Start(options);
    RunUntilReady(start);
    EXPECT_FALSE(start.Ready());
    EXPECT_EQ(start.Problem(), "unknown stage \"99_99\"");
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(seen.awakenings, 0);
    EXPECT_EQ(log.Count("Development start: unknown stage \"99_99\""), 1);
}

TEST_F(AppStartScene, TheStartPageSetsTheModulesUpForEachKindOfMatchAndOpensIt) {
    int fightBuilds = 0;
    DevStartScene::Register(engine.scenes);
    engine.scenes.Register(DevStartScene::FIGHT_SCENE, [&](Scene&) { ++fightBuilds; });
    DevelopmentStart& start = Start({}, DevStartScene::NAME);
    RunUntilReady(start);
    ASSERT_TRUE(start.Ready());

    // The buttons are wired: the tutorial one opens the match scene with the tutorial from its first step.
    GameObject* tutorialButton = engine.scenes.ActiveScene().Find("SceneContent/Canvas/Tutorial");
    ASSERT_NE(tutorialButton, nullptr);
    puzzleManager->activePuzzle = puzzleManager->GetAllPuzzles().front();
    tutorialManager->tutorialStep = 7;
    tutorialButton->GetComponent<Button>()->Press();
    engine.Step(STEP);
    EXPECT_EQ(engine.scenes.ActiveScene().name(), DevStartScene::FIGHT_SCENE);
    EXPECT_EQ(fightBuilds, 1);
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::TUTORIAL);
    EXPECT_EQ(tutorialManager->tutorialStep, 0);
    EXPECT_FALSE(puzzleManager->activePuzzle.has_value());
    EXPECT_EQ(stageCardManager->GetStage(), nullptr);

    // A story match after the tutorial plays the first stage at easy, with no puzzle.
    DevStartScene::StartStory();
    engine.Step(STEP);
    EXPECT_EQ(fightBuilds, 2);
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::EASY);
    ASSERT_NE(stageCardManager->GetStage(), nullptr);
    EXPECT_EQ(stageCardManager->GetStage()->stageId, stageCardManager->stageData.AllStages().front()->stageId);
    EXPECT_FALSE(puzzleManager->activePuzzle.has_value());

    // A stage chosen on the command line stays; the difficulty too.
    stageDifficultyManager->difficulty = Stage::Difficulty::HARD;
    const Stage* last = stageCardManager->stageData.AllStages().back();
    stageCardManager->SetStage(*last);
    DevStartScene::StartStory();
    engine.Step(STEP);
    EXPECT_EQ(stageCardManager->GetStage()->stageId, last->stageId);
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::HARD);

    // A puzzle match drops the stage and takes the first puzzle.
    DevStartScene::StartPuzzle();
    engine.Step(STEP);
    EXPECT_EQ(fightBuilds, 4);
    EXPECT_EQ(stageCardManager->GetStage(), nullptr);
    ASSERT_TRUE(puzzleManager->activePuzzle.has_value());
    EXPECT_EQ(puzzleManager->activePuzzle->id, puzzleManager->GetAllPuzzles().front().id);
}

TEST(AppStartProgram, AShortScreenshotRunAlreadyShowsTheLoadedScene) {
    test::TempFolder home;
    std::filesystem::path folder = arvolt::test::ArtefactsDir() / "shell";
    std::filesystem::create_directories(folder);
    std::filesystem::path shot = folder / "app_start_gallery_1280x720.png";
    std::filesystem::remove(shot);
    test::ProgramRun run = test::Arvolt(home, {"--scene", "Gallery", "--frames", "1", "--screenshot", shot.string(),
                                               "--width", "1280", "--height", "720", "--difficulty", "HARD"},
                                        {"ARVOLT_LOG_LEVEL=debug"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("Loading Singletons in Editor Mode"), std::string::npos) << run.errors;
    test::Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width(), 1280);
    EXPECT_EQ(picture.height(), 720);
    EXPECT_GT(picture.DistinctColours(), 20);  // the gallery's panels and text, not a held-back empty canvas

    // Leaving the run stores the menu page for the next start; the ads question stays unanswered.
    const std::string prefs = test::ReadWholeFile(home.path / "config" / "arvolt" / "prefs.json");
    EXPECT_NE(prefs.find("\"PREF_CURRENT_MENU\": \"MAIN\""), std::string::npos) << prefs;
    EXPECT_EQ(prefs.find("PREF_PERSONAL_ADS_ASKED"), std::string::npos) << prefs;
}

#ifdef NDEBUG
TEST(AppStartProgram, AReleaseBuildWritesNoDebugLinesUnlessAskedTo) {
    test::TempFolder home;
    const std::string shot = (home.path / "gallery.png").string();
    const std::vector<std::string> arguments{"--scene", "Gallery", "--frames", "1", "--screenshot", shot};
    const test::ProgramRun quiet = test::Arvolt(home, arguments);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.errors;
    EXPECT_EQ(quiet.errors.find("Loading Singletons in Editor Mode"), std::string::npos) << quiet.errors;
    EXPECT_EQ(quiet.errors.find("debug: "), std::string::npos) << quiet.errors;
    const test::ProgramRun asked = test::Arvolt(home, arguments, {"ARVOLT_LOG_LEVEL=debug"});
    ASSERT_EQ(asked.exitCode, 0) << asked.errors;
    EXPECT_NE(asked.errors.find("debug: Loading Singletons in Editor Mode"), std::string::npos) << asked.errors;
}
#endif

TEST(AppStartProgram, AnUnknownStageEndsTheRunWithoutAScreenshot) {
    test::TempFolder home;
    std::filesystem::path shot = home.path / "never.png";
    test::ProgramRun run =
        test::Arvolt(home, {"--scene", "Gallery", "--stage", "99_99", "--frames", "1", "--screenshot", shot.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("arvolt: unknown stage \"99_99\""), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

// Without flags the game opens the start screen itself, not a development start: on a fresh profile it loads up to
// the personal-ads question and waits there, with nothing answered and no profile made.
TEST(AppStartProgram, AFreshProfileStartsOnTheStartScreenWithTheQuestion) {
    test::TempFolder home;
    const std::filesystem::path folder = arvolt::test::ArtefactsDir() / "shell";
    std::filesystem::create_directories(folder);
    const std::filesystem::path shot = folder / "app_start_fresh_profile.png";
    std::filesystem::remove(shot);
    const test::ProgramRun run = test::Arvolt(home, {"--frames", "90", "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("Loading Singletons in Editor Mode"), std::string::npos) << run.errors;
    test::Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width(), 1920);
    EXPECT_GT(picture.DistinctColours(), 100);  // the start screen's picture, not an empty canvas
    const std::string prefs = test::ReadWholeFile(home.path / "config" / "arvolt" / "prefs.json");
    EXPECT_EQ(prefs.find("PREF_PERSONAL_ADS_ASKED"), std::string::npos) << prefs;
    EXPECT_FALSE(std::filesystem::exists(home.path / "data" / "arvolt" / "unimportantFileYouCanDeleteIt.not"));
}

// A home whose personal-ads question was answered in an earlier run.
void AnswerTheQuestion(const test::TempFolder& home) {
    std::filesystem::create_directories(home.path / "config" / "arvolt");
    std::ofstream prefs(home.path / "config" / "arvolt" / "prefs.json");
    prefs << R"({"PREF_PERSONAL_ADS_ASKED": 1})";
}

// With the question answered and no profile, the start screen makes the new game: signed out, a profile saved.
TEST(AppStartProgram, AStartWithoutAProfileBeginsANewGame) {
    test::TempFolder home;
    AnswerTheQuestion(home);
    const test::ProgramRun run = test::Arvolt(home, {"--frames", "200", "--screenshot", (home.path / "s.png").string()},
                                              {"ARVOLT_LOG_LEVEL=debug"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("Logout: no session to end"), std::string::npos) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(home.path / "data" / "arvolt" / "unimportantFileYouCanDeleteIt.not"));
}

TEST(AppStartProgram, WithoutADisplayBrokenContentEndsTheStartScreenAtOnce) {
    test::ContentCopy copy;
    copy.Edit("cards.json", R"("attackPower": 2,)", R"("attackPower": 12,)");
    test::TempFolder home;
    AnswerTheQuestion(home);  // else loading waits for the answer before it reaches the cards
    const test::ProgramRun run = test::Arvolt(home, {}, {"ARVOLT_CONTENT_DIR=" + copy.path.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("arvolt: the game cannot start: cards.json"), std::string::npos) << run.errors;
}

TEST(AppStartProgram, WithoutADisplayTheGameSaysSoInOneLineAndEnds) {
    test::TempFolder home;
    // No desktop in the clean environment and no driver asked for: SDL falls back to its offscreen driver.
    const test::ProgramRun run = test::Arvolt(home, {}, {"SDL_VIDEODRIVER="});
    EXPECT_EQ(run.exitCode, DisplayCheck::EXIT_NO_DISPLAY);
    const std::string line = DisplayCheck::NoDisplayMessage("offscreen", "") + "\n";
    ASSERT_GE(run.errors.size(), line.size());
    EXPECT_EQ(run.errors.substr(run.errors.size() - line.size()), line) << run.errors;
    EXPECT_NE(line.find("SDL_VIDEODRIVER=offscreen"), std::string::npos);
    // It stops before the start: no data folder, no profile.
    EXPECT_FALSE(std::filesystem::exists(home.path / "data" / "arvolt"));
}

TEST(AppStartProgram, HelpListsTheDevelopmentFlags) {
    test::TempFolder home;
    test::ProgramRun run = test::Arvolt(home, {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, DevelopmentStart::Help());
}

}  // namespace
}  // namespace arvolt
