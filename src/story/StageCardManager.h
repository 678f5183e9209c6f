#pragma once
// The stage card module: the story map's stages read at start-up, the stage chosen for the next match, and the
// enemy hand every offline match without a puzzle takes (online opponent, development cards, the stage at the
// story difficulty, or the fight tutorial's fixed hand).
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/Singleton.h"
#include "rules/story/Stage.h"
#include "rules/story/StageData.h"

namespace arvolt {

class StageCardManager : public Singleton<StageCardManager> {
public:
    static constexpr const char* STAGE_DATA_FILE = "stages.json";
    // The fight tutorial's enemy hand.
    static constexpr std::array<const char*, Stage::HAND_SIZE> TUTORIAL_ENEMY_CARDS = {
        "0_Wall", "0_Wall", "1_2A", "2_1", "3_1", "3_1", "3_1", "3_1"};

    std::optional<Stage> stage;  // the stage of the next or running story match
    bool online = false;
    std::vector<std::string> onlineEnemyCards;
    bool debug = false;
    std::array<std::string, Stage::ENEMY_CARD_COUNT> debugCards{};
    float stageScroll = 0;  // the story map's horizontal scroll position, for this run

    // The story map; read in OnLoad.
    StageData stageData;
    // Where OnLoad reads the stages; empty: the content folder's stages.json. Stages that cannot be read fail the
    // module, so the start stops here with the file, stage and field.
    std::filesystem::path stageDataPath;

    void SetStage(std::optional<Stage> newStage) { stage = std::move(newStage); }
    const Stage* GetStage() const { return stage ? &*stage : nullptr; }
    std::vector<std::string> GetEnemyCards() const;
    // The stage's money at the current difficulty, without history or rarity bonus: the basis of the first-win
    // video bonus. 0 without a stage.
    int GetStageReward() const;

protected:
    void OnLoad() override;
    bool IsAsyncLoading() override { return false; }
};

}  // namespace arvolt
