/*
 * Reads the command line, waits for the game modules to load and opens one scene with the
 * requested settings already in place. Parse fills the options; afterwards the object works frame
 * by frame: Awake marks the ads question, Start begins a scene load that is held back, and Update
 * wraps the pending scene in an inactive root, applies the options once the loader is done and
 * waits for the content to be released. It ends ready, with a load error dialog, or with a problem
 * text and a request to quit. The ads mark and the scene listener are temporary and are taken back
 * at the latest in OnDestroy.
 */
#include "app/DevelopmentStart.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "base/Log.h"
#include "fight/ui/FightManager.h"
#include "fight/FightSettings.h"
#include "player/PlayerManager.h"
#include "puzzles/PuzzleManager.h"
#include "app/DevStartScene.h"
#include "shell/LoadErrorDialog.h"
#include "shell/Prefs.h"
#include "shell/SingletonsEditorLoader.h"
#include "shell/SingletonsWrapper.h"
#include "shell/TutorialManager.h"
#include "shop/AdManager.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"

namespace arvolt {

namespace {

// The whole text must be a number of at least `minimum`: "12px" stops early and fails, and so do
// an empty text, a leading "+" or space, and a number too large for T. On failure `value` may
// already be changed, so callers must check the result before using it.
template <typename T>
bool ParseNumber(std::string_view text, T& value, T minimum) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= minimum;
}

}  // namespace

std::optional<Stage::Difficulty> DevelopmentStart::ParseDifficulty(std::string_view name) {
    std::string upper(name);
    // Upper case makes the names case-insensitive. The lambda takes an unsigned char because
    // toupper is undefined for negative values.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper == "EASY") return Stage::Difficulty::EASY;
    if (upper == "MEDIUM") return Stage::Difficulty::MEDIUM;
    if (upper == "HARD") return Stage::Difficulty::HARD;
    if (upper == "TUTORIAL") return Stage::Difficulty::TUTORIAL;
    return std::nullopt;
}

// Returns the error text, or nothing on success. Options are filled while reading, so after an
// error they are half set and should not be used. When an option is repeated, the last value wins.
std::optional<std::string> DevelopmentStart::Parse(std::span<const std::string_view> arguments, Options& options) {
    constexpr std::string_view WITH_VALUE[] = {"--scene",  "--frames", "--screenshot", "--width",  "--height",
                                               "--seed",   "--difficulty", "--stage",  "--puzzle"};
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--dev-start") {
            options.devStart = true;
            continue;
        }
        if (option == "--puzzle-generator") {
            options.puzzleGenerator = true;
            continue;
        }
        // Tested before the value is fetched, so a misspelt option at the end is reported as
        // unknown and not as missing its value. An option added to the chain below has to be
        // listed in WITH_VALUE too.
        if (std::find(std::begin(WITH_VALUE), std::end(WITH_VALUE), option) == std::end(WITH_VALUE)) {
            return "unknown option " + std::string(option);
        }
        if (i + 1 >= arguments.size()) return "missing value after " + std::string(option);
        // The increment consumes the value, so the loop does not read it as an option of its own.
        const std::string_view value = arguments[++i];
        int number = 0;
        if (option == "--scene") {
            options.scene = value;
        } else if (option == "--screenshot") {
            options.screenshot = value;
        } else if (option == "--frames" || option == "--width" || option == "--height") {
            if (!ParseNumber(value, number, 1)) return std::string(option) + " needs a positive whole number";
            (option == "--frames" ? options.frames : option == "--width" ? options.width : options.height) = number;
        } else if (option == "--seed") {
            unsigned long long seed = 0;
            // The unsigned type already refuses a minus sign, so the minimum of 0 excludes nothing
            // further.
            if (!ParseNumber(value, seed, 0ULL)) return "--seed needs a whole number";
            options.seed = seed;
        } else if (option == "--difficulty") {
            options.difficulty = ParseDifficulty(value);
            if (!options.difficulty) return "--difficulty needs EASY, MEDIUM, HARD or TUTORIAL";
        } else if (value.empty()) {
            return std::string(option) + " needs an id";
        } else {
            (option == "--stage" ? options.stage : options.puzzle) = value;
        }
    }
    // Help skips the checks on combinations, but an error in a single option has already returned
    // above.
    if (options.help) return std::nullopt;
    if (options.devStart && !options.scene.empty()) return "--dev-start opens its own page, without --scene";
    if (options.devStart && options.puzzleGenerator) return "--puzzle-generator runs without --dev-start";
    // The two options need each other: --frames 60 alone fails here, and --screenshot alone fails
    // on the next check.
    if (options.frames && options.screenshot.empty()) return "--frames needs --screenshot FILE.png";
    if (!options.screenshot.empty() && !options.frames) return "--screenshot needs --frames N";
    if (!options.stage.empty() && !options.puzzle.empty()) return "a match has either --stage or --puzzle, not both";
    if (options.puzzleGenerator) {
        if (!options.stage.empty() || !options.puzzle.empty()) {
            return "--puzzle-generator plays its own puzzles, without --stage or --puzzle";
        }
        if (options.difficulty == Stage::Difficulty::TUTORIAL) return "--puzzle-generator cannot play the tutorial";
        // The default is filled in before the comparison, so leaving out --scene works and naming
        // the fight scene is allowed, while --scene Gallery is refused.
        if (options.scene.empty()) options.scene = DevStartScene::FIGHT_SCENE;
        if (options.scene != DevStartScene::FIGHT_SCENE) {
            return std::string("--puzzle-generator runs in --scene ") + DevStartScene::FIGHT_SCENE;
        }
    }
    return std::nullopt;
}

std::string DevelopmentStart::Usage() {
    return "usage: arvolt [--scene NAME | --dev-start] [--frames N --screenshot FILE.png] [--width W --height H] [--seed S]\n"
           "              [--difficulty EASY|MEDIUM|HARD|TUTORIAL] [--stage ID | --puzzle ID | --puzzle-generator]\n"
           "              [--help]\n";
}

// The frame limit and the batch size come from the constants the program itself uses, so the text
// follows when they change.
std::string DevelopmentStart::Help() {
    return Usage() +
           "\n"
           "Starts the game with its start screen: loading, the personal-ads question on the first start, then\n"
           "the stored game in the main menu or a new game with the intro story and the fight tutorial. A scene\n"
           "named with --scene, and the development start page, start the way a development start does: the\n"
           "modules load first, then the scene's content shows.\n"
           "\n"
           "  --scene NAME          start this scene, e.g. Gallery, FightScene or MainScene\n"
           "  --dev-start           the development start page: a story match, a puzzle or the tutorial at\n"
           "                        one press\n"
           "  --frames N            run N frames on the fixed 1/60 s step, then write the last frame and exit;\n"
           "                        on the start screen they count from the first frame (it shows the loading\n"
           "                        itself); elsewhere from the moment the modules are loaded and the scene shows\n"
           "                        (loading itself takes about 80 frames, most of them the sound clips, one\n"
           "                        per frame; they are not counted, and a run whose modules are not ready\n"
           "                        after " + std::to_string(MAX_LOADING_FRAMES) + " frames ends with an error)\n"
           "                        broken content shows its error instead of the scene, and every run then\n"
           "                        ends with exit code 1 and the error on stderr\n"
           "  --screenshot FILE.png where --frames writes the last frame\n"
           "  --width W --height H  window size (default: 1920x1080 for --frames runs, else the stored resolution)\n"
           "  --seed S              seed of the game's random numbers\n"
           "  --difficulty NAME     story difficulty for this run: EASY, MEDIUM, HARD or TUTORIAL (the fight\n"
           "                        tutorial from its first step); not stored\n"
           "  --stage ID            story stage of the next match, e.g. 1_1\n"
           "  --puzzle ID           puzzle of the next match\n"
           "  --puzzle-generator    the puzzle generator's run in FightScene (the scene it picks): the computer\n"
           "                        plays both sides at animation speed NONE (not stored), each random candidate\n"
           "                        until the player side wins or its attempts are used up; the results of " +
           std::to_string(PuzzleManager::BATCH_SIZE) + "\n"
           "                        candidates go to PuzzleResults/pgr_allCards_<time>.json in the working\n"
           "                        folder, hardest first, and then the game quits\n"
           "  --help, -h            this text\n"
           "\n"
           "If the personal-ads question was never answered, a development start counts it as refused for this run\n"
           "only; the start screen still asks.\n";
}

// Needs loaded modules and returns the error text, or nothing on success. The steps run in order
// and are not rolled back: with a valid difficulty and an unknown stage, the difficulty stays
// changed although the call fails.
std::optional<std::string> DevelopmentStart::ApplyToModules(const Options& options) {
    // A scene started directly skips the start screen, which makes the first profile; without one the match
    // would have no player hand.
    if (PlayerManager* player = PlayerManager::instance; player != nullptr && !player->playerStats) {
        player->SaveNewPlayerStats();
        Debug::Log("Development start: new player profile created");
    }
    if (options.difficulty) {
        if (StageDifficultyManager::instance == nullptr) return "the story difficulty module is not loaded";
        StageDifficultyManager::instance->difficulty = *options.difficulty;
        if (*options.difficulty == Stage::Difficulty::TUTORIAL && TutorialManager::instance != nullptr) {
            // Resets progress so that the tutorial starts at its first step, whatever step was
            // reached before.
            TutorialManager::instance->tutorialStep = 0;
        }
    }
    if (!options.stage.empty()) {
        StageCardManager* stages = StageCardManager::instance;
        if (stages == nullptr) return "the stage module is not loaded";
        const Stage* stage = stages->stageData.FindStage(options.stage);
        if (stage == nullptr) return "unknown stage \"" + options.stage + "\"";
        stages->SetStage(*stage);
    }
    if (!options.puzzle.empty()) {
        PuzzleManager* puzzles = PuzzleManager::instance;
        if (puzzles == nullptr) return "the puzzle module is not loaded";
        std::vector<Puzzle> all = puzzles->GetAllPuzzles();
        auto found = std::find_if(all.begin(), all.end(), [&](const Puzzle& p) { return p.id == options.puzzle; });
        if (found == all.end()) return "unknown puzzle \"" + options.puzzle + "\"";
        // Stores the puzzle itself and not a pointer to it, since the list searched here ends with
        // this block.
        puzzles->activePuzzle = *found;
    }
    if (options.puzzleGenerator) {
        PuzzleManager* puzzles = PuzzleManager::instance;
        if (puzzles == nullptr) return "the puzzle module is not loaded";
        // Both modules are checked before the generator starts, so a missing one does not leave it
        // running half prepared.
        if (FightSettings::instance == nullptr) return "the fight settings module is not loaded";
        // The module loaded without the setting, so the generator starts here with its first candidate.
        puzzles->puzzleGenerator = true;
        puzzles->StartGenerator();
        // The run takes hours at any other speed; the player's own choice stays stored.
        const std::string storedSpeed = Prefs::GetString(FightSettings::PREF_ANIMATION_TIME);
        FightSettings::instance->SetAnimationTime(FightSettings::AnimationSpeed::NONE);
        Prefs::SetString(FightSettings::PREF_ANIMATION_TIME, storedSpeed);
        // A puzzle match is never the tutorial, whatever the stored difficulty says.
        if (StageDifficultyManager* difficulty = StageDifficultyManager::instance;
            difficulty != nullptr && difficulty->difficulty == Stage::Difficulty::TUTORIAL) {
            difficulty->difficulty = Stage::Difficulty::EASY;
        }
    }
    return std::nullopt;
}

// Runs for each scene the listener reports. Scenes without a fight manager are left as they are,
// and without the generator option nothing is touched.
void DevelopmentStart::ApplyToMatch(const Options& options, Scene& scene) {
    if (!options.puzzleGenerator) return;
    for (const auto& root : scene.Roots()) {
        if (FightManager* fight = root->GetComponentInChildren<FightManager>()) {
            fight->debugPuzzleGenerator = true;
            fight->debugFakePlayer = true;
            fight->debugNoCoinAnimation = true;
        }
    }
}

// Moves the scene's content under an inactive root and adds an active loader object beside it that
// later enables this root. Call it while the scene is still pending. The returned component
// belongs to the scene and goes away with it.
SingletonsEditorLoader& DevelopmentStart::HoldContent(Scene& scene, SingletonsWrapper& loader) {
    // The roots are collected before the holder is created; otherwise the holder would be in the
    // list and be made its own parent.
    std::vector<GameObject*> roots;
    for (const auto& root : scene.Roots()) roots.push_back(root.get());
    GameObject& content = scene.CreateObject(CONTENT_ROOT);
    content.transform.Stretch();
    // Inactive before the scene wakes up, so nothing of the content runs before the modules are ready.
    content.SetActive(false);
    for (GameObject* root : roots) root->SetParent(&content);
    // Created after the move and left outside the held content, because an inactive parent would
    // keep it from running and the content would never be released.
    auto& editorLoader = scene.CreateObject(EDITOR_LOADER_OBJECT).AddComponent<SingletonsEditorLoader>();
    editorLoader.singletons = &loader;
    editorLoader.elementToEnable = &content;
    return editorLoader;
}

void DevelopmentStart::Awake() {
    // With the modules already loaded there is nothing left that would ask, so no mark is set.
    if (!loader.loaded) AnswerAdsQuestionForThisRun();
}

void DevelopmentStart::Start() {
    // The manager is kept because OnDestroy needs it; a null there shows that Start has not run
    // and no listener exists.
    scenes = &Engine::Current()->scenes;
    // Every match scene gets the switches, the first one and each one a match loads after itself.
    sceneLoadedListener = scenes->sceneLoaded.AddListener([this](Scene& scene) { ApplyToMatch(options, scene); });
    sceneLoad = scenes->LoadSceneAsync(options.scene);
    // Holds the scene back until Update has wrapped its content. If it were activated at once, the
    // content could wake before the modules are ready.
    sceneLoad->allowSceneActivation = false;
}

void DevelopmentStart::OnDestroy() {
    ForgetAdsAnswer();
    // The listener captures `this`, so leaving it registered would let a later scene load call
    // into a destroyed object.
    if (scenes != nullptr) scenes->sceneLoaded.RemoveListener(sceneLoadedListener);
}

// Each frame takes at most a few steps of one sequence: wrap the pending scene, apply the options,
// then wait for the release. `sceneLoad`, `applied` and `ready` record how far it has come.
void DevelopmentStart::Update() {
    // These are the three end states: the scene shows, the options failed, or the modules failed
    // to load.
    if (ready || !problem.empty() || errorDialog != nullptr) return;
    // Comes before the scene steps, so broken content leads to the dialog even while the scene is
    // still pending.
    if (loader.Failed()) {
        ForgetAdsAnswer();
        loadError = loader.GetLoadError();
        errorDialog = &LoadErrorDialog::Create(Engine::Current()->scenes.PersistentScene(), loadError);
        return;
    }
    if (sceneLoad) {
        // The scene is not there to wrap yet; the next frame tries again.
        if (scenes->PendingScene() == nullptr) return;
        SingletonsEditorLoader& held = HoldContent(*scenes->PendingScene(), loader);
        editorLoader = &held;
        // `editorLoader` is a raw pointer into the scene. The token tells later frames whether its
        // object still exists.
        editorLoaderLife = held.gameObject().LifeToken();
        sceneLoad->allowSceneActivation = true;
        // Dropping the handle marks this step as done, so the content is wrapped only once.
        sceneLoad.reset();
        return;
    }
    // The loader runs before this object in the frame, and the editor loader releases the content in the next
    // frame's scene update: the flags are in place before any content wakes up.
    if (!applied && loader.loaded) {
        // Set before the options are applied, so a failure does not lead to a second attempt in a
        // later frame.
        applied = true;
        // The mark was needed only while the modules loaded. Removing it now keeps it out of the
        // rest of the run.
        ForgetAdsAnswer();
        if (std::optional<std::string> failure = ApplyToModules(options)) {
            problem = *failure;
            Debug::LogError("Development start: " + problem);
            Engine::Current()->RequestQuit();
            return;
        }
    }
    // The life token is tested first, because reading `loaded` through the pointer is valid only
    // while the object lives.
    if (applied && !editorLoaderLife.expired() && editorLoader->loaded) {
        ready = true;
        editorLoader = nullptr;
    }
}

void DevelopmentStart::AnswerAdsQuestionForThisRun() {
    // An answer the player really gave is left alone, and because `answeredAdsQuestion` stays
    // false, ForgetAdsAnswer will not delete it either.
    if (Prefs::GetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 0) == 1) return;
    // Without a stored answer the ad module starts with non-personalised ads, so only the question is marked.
    answeredAdsQuestion = true;
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
}

// Called after loading, on a load failure and on destruction. Only a mark set by this object is
// removed, and clearing the flag makes further calls do nothing.
void DevelopmentStart::ForgetAdsAnswer() {
    if (!answeredAdsQuestion) return;
    answeredAdsQuestion = false;
    Prefs::DeleteKey(AdManager::PREF_PERSONAL_ADS_ASKED);
}

}  // namespace arvolt
