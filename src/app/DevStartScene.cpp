/*
 * Builds a page with three buttons and prepares the shared game modules for the match each button
 * opens. The handlers work on the modules' singleton instances: they clear what belongs to the
 * other kinds of match, choose a default where nothing is chosen yet, and then load the fight
 * scene. A module that is not there is skipped, so the scene still opens without it.
 */
#include "app/DevStartScene.h"

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzles/PuzzleManager.h"
#include "shell/TutorialManager.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"
#include "engine/ui/Place.h"

namespace arvolt {

namespace {

const Color BACKGROUND = Color::FromRgb(0x161B2C);
const Color LIGHT = Color::FromRgb(0xF2EBDD);
const Color MUTED = Color::FromRgb(0xA8ADBF);
constexpr float BUTTON_WIDTH = 420;
constexpr float BUTTON_HEIGHT = 110;
constexpr float BUTTON_GAP = 60;

// Returns the text component so the caller can adjust it further, as the heading and the captions
// do with bold.
Text& Label(GameObject& parent, const std::string& name, RectF r, const std::string& text, float size, Color color) {
    Text& label = Place(parent, name, r).AddComponent<Text>(text, size, color);
    label.alignment = Text::Alignment::CENTER;
    return label;
}

// The action is a plain function pointer, so a handler must be a static or free function and
// cannot carry captured state.
void MakeButton(GameObject& parent, const std::string& name, float x, const std::string& caption,
                const std::string& hint, void (*action)()) {
    const float y = 470;
    GameObject& o = Place(parent, name, {x, y, BUTTON_WIDTH, BUTTON_HEIGHT});
    Image& image = o.AddComponent<Image>("button_blue");
    image.type = Image::Type::SLICED;
    image.sliceBorder = 40;
    o.AddComponent<Button>().onClick.AddListener(action);
    Label(o, "Label", {0, 0, BUTTON_WIDTH, BUTTON_HEIGHT}, caption, 44, Color::White()).bold = true;
    // The hint is a child of the canvas, not of the button, and so uses canvas coordinates: 470 +
    // 110 + 20 puts it at y 600, just below the button.
    Label(parent, name + "Hint", {x, y + BUTTON_HEIGHT + 20, BUTTON_WIDTH, 40}, hint, 28, MUTED);
}

void OpenFight() {
    if (Engine* engine = Engine::Current()) engine->scenes.LoadScene(DevStartScene::FIGHT_SCENE);
}

}  // namespace

void DevStartScene::Register(SceneManager& scenes) {
    scenes.Register(NAME, &DevStartScene::Build);
}

void DevStartScene::Build(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform.Stretch();
    GameObject& background = canvas.CreateChild("Background");
    background.transform.Stretch();
    background.AddComponent<Image>("", BACKGROUND);
    Label(canvas, "Heading", {0, 220, CANVAS_WIDTH, 90}, "Arvolt – development start", 64, LIGHT).bold = true;
    // Centres the row of three buttons and two gaps. On a canvas 1920 wide this is (1920 - 1260 -
    // 120) / 2 = 270, which places the buttons at 270, 750 and 1230.
    const float left = (CANVAS_WIDTH - 3 * BUTTON_WIDTH - 2 * BUTTON_GAP) / 2;
    MakeButton(canvas, "Story", left, "Story", "a stage at the story difficulty", &StartStory);
    MakeButton(canvas, "Puzzle", left + BUTTON_WIDTH + BUTTON_GAP, "Puzzle", "a puzzle match", &StartPuzzle);
    MakeButton(canvas, "Tutorial", left + 2 * (BUTTON_WIDTH + BUTTON_GAP), "Tutorial", "the fight tutorial",
               &StartTutorial);
}

void DevStartScene::StartStory() {
    // A puzzle left over from an earlier choice would otherwise stay active in the story match.
    if (PuzzleManager::instance) PuzzleManager::instance->activePuzzle.reset();
    // Only the tutorial difficulty is replaced, by EASY; any other choice stays as the player set
    // it.
    if (StageDifficultyManager* difficulty = StageDifficultyManager::instance;
        difficulty && difficulty->difficulty == Stage::Difficulty::TUTORIAL) {
        difficulty->difficulty = Stage::Difficulty::EASY;
    }
    // A stage already chosen is kept. With no stages loaded, none is set and the scene opens all
    // the same.
    if (StageCardManager* stages = StageCardManager::instance; stages && !stages->GetStage()) {
        std::vector<const Stage*> all = stages->stageData.AllStages();
        if (!all.empty()) stages->SetStage(*all.front());
    }
    OpenFight();
}

void DevStartScene::StartPuzzle() {
    // The stage goes first, so that the match is left with a puzzle only.
    if (StageCardManager::instance) StageCardManager::instance->SetStage(std::nullopt);
    if (PuzzleManager* puzzles = PuzzleManager::instance; puzzles && !puzzles->activePuzzle) {
        std::vector<Puzzle> all = puzzles->GetAllPuzzles();
        if (!all.empty()) puzzles->activePuzzle = all.front();
    }
    OpenFight();
}

void DevStartScene::StartTutorial() {
    // The tutorial runs with neither a puzzle nor a stage, so both are cleared before its progress
    // is reset.
    if (PuzzleManager::instance) PuzzleManager::instance->activePuzzle.reset();
    if (StageCardManager::instance) StageCardManager::instance->SetStage(std::nullopt);
    if (TutorialManager::instance) TutorialManager::instance->SetTutorialIncomplete();
    OpenFight();
}

}  // namespace arvolt
