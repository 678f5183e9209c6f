#pragma once
// The module set with the game's own content and an engine for the match scene: the fixture every match scene test
// starts from. The personal-ads question counts as answered, so no consent dialog covers the board. Input goes
// through the UI driver; the fixture adds which of the player's hand slots a drag may start from.
#include <memory>
#include <vector>

#include "base/Random.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Time.h"
#include "engine/platform/Paths.h"
#include "fight/ui/CardClickHandler.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/FightSettings.h"
#include "shop/AdManager.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"

namespace arvolt::test {

class MatchSceneFixture : public ModuleFixture {
protected:
    MatchSceneFixture() {
        Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
        Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
        Time::Reset();
    }
    ~MatchSceneFixture() override {
        engine.reset();
        Paths::ResetOverrides();
    }

    // The driver of the current engine (each match makes a new one); drawing each frame if render.
    UiDriver Ui(bool render = false) { return UiDriver(*engine, render); }

    // The first story stage at the given difficulty and the normal animation speed, seeded, on a new engine drawn
    // by renderer (if any), run for the given frames; returns the match controller.
    FightManager* StartStoryMatch(Stage::Difficulty difficulty, uint64_t seed, Renderer* renderer, int frames) {
        if (LoadAll() <= 0) return nullptr;
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        stageCardManager->SetStage(stageCardManager->stageData.groups.front().stages.front());
        stageDifficultyManager->ChangeDifficulty(difficulty);
        fightSettings->SetAnimationTime(FightSettings::AnimationSpeed::NORMAL);
        Random::InitState(seed);
        engine = std::make_unique<Engine>();
        if (renderer) engine->SetRenderer(renderer);
        FightScene::Register(engine->scenes);
        engine->scenes.LoadScene(FightScene::NAME);
        Ui().Frames(frames);
        GameObject* content = engine->scenes.ActiveScene().Find("Canvas/Content");
        return content ? content->GetComponent<FightManager>() : nullptr;
    }

    static std::vector<int> DragableSlotsOf(const FightManager& fight) {
        std::vector<int> slots;
        for (int slot = 0; slot < DeckInitManager::SLOT_COUNT; ++slot)
            if (fight.playerDeckManager->deckCardClickHandlers[static_cast<size_t>(slot)]->dragable)
                slots.push_back(slot);
        return slots;
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace arvolt::test
