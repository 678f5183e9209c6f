/*
 * Chooses what the enemy side of a match shows and writes it into the scene's widgets.
 * CurrentOpponent begins with the default name key, picture and backdrop and replaces them from
 * the shared puzzle, difficulty and stage managers. Start asks for that result once, so those
 * managers must hold their match data before this component starts.
 */
#include "fight/ui/OpponentPanelHandler.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzles/PuzzleManager.h"
#include "shell/LocalizationManager.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"

namespace arvolt {

OpponentPanelHandler::Opponent OpponentPanelHandler::CurrentOpponent() {
    Opponent opponent;
    // An active puzzle wins over a stage, and the early return leaves the backdrop at its default.
    if (PuzzleManager::instance && PuzzleManager::instance->activePuzzle) {
        const Puzzle& puzzle = *PuzzleManager::instance->activePuzzle;
        if (!puzzle.nameJson.empty()) opponent.nameKey = puzzle.nameJson;
        if (!puzzle.itemSprite.empty()) opponent.picture = puzzle.itemSprite;
        return opponent;
    }
    const bool tutorial = StageDifficultyManager::instance &&
                          StageDifficultyManager::instance->difficulty == Stage::Difficulty::TUTORIAL;
    const StageCardManager* stages = StageCardManager::instance;
    if (tutorial || !stages || stages->online || !stages->GetStage()) return opponent;
    const Stage& stage = *stages->GetStage();
    opponent.nameKey = stage.stageNameJson;
    if (!stage.stageSprite.empty()) opponent.picture = stage.stageSprite;
    // A group's backdrop is named after its card background: "card_bg_farm" plays before "fight_background_farm".
    constexpr std::string_view GROUP_PREFIX = "card_bg_";
    // The loop runs on after a match, so the last group that fits sets the backdrop; without one
    // the default stays.
    for (const StageData::Group& group : stages->stageData.groups)
        if (group.number == stage.stageGroup && group.background.starts_with(GROUP_PREFIX))
            opponent.background = STAGE_BACKGROUND_PREFIX + group.background.substr(GROUP_PREFIX.size());
    return opponent;
}

void OpponentPanelHandler::Start() {
    const Opponent opponent = CurrentOpponent();
    if (background) background->sprite = opponent.background;
    if (enemyPicture) enemyPicture->sprite = opponent.picture;
    const bool online = StageCardManager::instance && StageCardManager::instance->online;
    if (enemyName) {
        // Hiding does not depend on the text: without a LocalizationManager the label keeps its
        // old text but is still switched by the online flag.
        enemyName->gameObject().SetActive(!online);
        if (LocalizationManager::instance) enemyName->text = LocalizationManager::instance->GetLocalizedValue(opponent.nameKey);
    }
    if (playerName) playerName->SetActive(!online);
}

}  // namespace arvolt
