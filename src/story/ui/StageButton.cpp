/*
 * Draws a stage from its own copy of the stage data, the shared difficulty and the player's stats.
 * InitStageButton reads all three and sets padlock, marker and tints; Start calls it once, and
 * Update again when the difficulty differs from the one last drawn. Update watches the difficulty
 * only, so new stats show at the next InitStageButton call. A click goes out through
 * stageDetailDialog, which the owner fills in.
 */
#include "story/ui/StageButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/PlayerManager.h"
#include "quests/QuestManager.h"
#include "story/StageDifficultyManager.h"
#include "ui/FocusRing.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// On a button of size 100 the monster is 56 wide, the padlock 50 and the marker 36.
constexpr float MONSTER_SHARE = 0.56f;  // of the button, inside the frame's ring
constexpr float LOCK_SHARE = 0.5f;
constexpr float MARKER_SHARE = 0.36f;

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool ModulesReady() {
    return PlayerManager::instance && PlayerManager::instance->GetIsReady() && StageDifficultyManager::instance &&
           StageDifficultyManager::instance->GetIsReady();
}

}  // namespace

StageButton& StageButton::Build(GameObject& parent, const Stage& stage, Vec2 centre, float size) {
    // The centre is turned into a top-left corner: centre (200, 100) with size 80 puts the corner
    // at (160, 60).
    GameObject& o = layout::Child(parent, "Stage_" + stage.stageId,
                                  layout::Full().At({0, 0}, {size, size}, centre - Vec2{size / 2, size / 2}));
    auto& b = o.AddComponent<StageButton>();
    b.stage = stage;
    b.backgroundImage = &o.AddComponent<Image>("stage_button_bg");
    b.button = &o.AddComponent<Button>();
    FocusRing::Attach(o, Theme::Standard());
    b.monsterImage = &widgets::Picture(
        o, "Monster", layout::Full().Centred({size * MONSTER_SHARE, size * MONSTER_SHARE}), stage.stageSprite);
    b.frameImage = &widgets::Picture(o, "Frame", layout::Full(), "stage_frame");
    b.lockedImage =
        &widgets::Picture(o, "Locked", layout::Full().Centred({size * LOCK_SHARE, size * LOCK_SHARE}), "stage_locked");
    b.questImage = &widgets::Picture(o, "Marker", layout::Full().At({1, 0}, {size * MARKER_SHARE, size * MARKER_SHARE}),
                                     b.questSprite);
    b.button->onClick.AddListener([&b] { b.OpenStageDialog(); });
    return b;
}

Color StageButton::Tint(Stage::Difficulty difficulty) {
    switch (difficulty) {
        case Stage::Difficulty::EASY:
            return EASY_TINT;
        case Stage::Difficulty::MEDIUM:
            return MEDIUM_TINT;
        case Stage::Difficulty::HARD:
        case Stage::Difficulty::TUTORIAL:
            break;
    }
    return HARD_TINT;
}

StageButton::Marker StageButton::MarkerFor(const Stage& stage, Stage::Difficulty difficulty, const PlayerStats& stats) {
    const std::optional<std::string> id = stage.GetStageID(difficulty);
    // stagesPlayed holds ids per difficulty, so a win at EASY does not count for HARD. A stage
    // without an id at this difficulty counts as not won.
    if (!id || !Contains(stats.stagesPlayed, *id)) return Marker::QUEST;
    if (QuestManager* quests = QuestManager::instance) {
        for (const std::string& questId : stats.dailyQuests) {
            const Quest* quest = quests->GetQuestById(questId);
            // The quest names the stage by its base stageId, not by the id per difficulty used
            // above, so the difficulty is compared separately, by name. Daily ids with no known
            // quest are passed over.
            if (!quest || quest->stageId != stage.stageId ||
                Quest::DifficultyName(quest->questDifficulty) != Stage::DifficultyName(difficulty)) {
                continue;
            }
            // Only the first daily quest on this stage counts.
            const bool open =
                !Contains(stats.dailyQuestsDone, questId) && !Contains(stats.dailyQuestsDoneAndTaken, questId);
            return open ? Marker::DAILY : Marker::CHECK;
        }
    }
    return Marker::CHECK;
}

bool StageButton::IsStageUnlocked(const std::vector<std::string>& stagesPlayed) const {
    return stage && stage->IsStageUnlocked(difficulty, stagesPlayed);
}

bool StageButton::IsLocked() const {
    // The padlock's active flag is the only record of the lock state, so the answer is as fresh as
    // the last InitStageButton.
    return lockedImage && lockedImage->gameObject().activeSelf();
}

void StageButton::InitStageButton() {
    if (!stage) return;
    difficulty =
        StageDifficultyManager::instance ? StageDifficultyManager::instance->difficulty : Stage::Difficulty::EASY;
    ++draws;
    const PlayerStats* stats = PlayerManager::instance ? PlayerManager::instance->playerStats.get() : nullptr;
    // Stands in for the stats when there is no profile; being a named const list, it lets the
    // conditional below pass a reference instead of a copy.
    static const std::vector<std::string> NONE;
    // Needs the difficulty set above, and has to come before the monster's tint, which asks
    // IsLocked and so reads this flag.
    lockedImage->gameObject().SetActive(!IsStageUnlocked(stats ? stats->stagesPlayed : NONE));
    const Marker marker = stats ? MarkerFor(*stage, difficulty, *stats) : Marker::QUEST;
    questImage->sprite = marker == Marker::QUEST ? questSprite : marker == Marker::DAILY ? dailySprite : checkSprite;
    frameImage->color = Tint(difficulty);
    // A closed stage lies in shadow, so the open ones stand out along the path.
    monsterImage->color = IsLocked() ? Theme::Standard().colors.muted : Color::White();
}

void StageButton::OpenStageDialog() {
    if (stage && stageDetailDialog) stageDetailDialog(*stage, IsLocked());
}

void StageButton::Start() {
    InitStageButton();
}

void StageButton::Update() {
    // InitStageButton stores the difficulty it drew, so one change leads to one redraw and not one
    // per frame.
    if (ModulesReady() && difficulty != StageDifficultyManager::instance->difficulty) InitStageButton();
}

}  // namespace arvolt
