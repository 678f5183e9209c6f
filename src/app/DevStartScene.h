#pragma once
// A small start page for development until the real start screen exists: three buttons that set the modules up
// for a story match, a puzzle or the fight tutorial and open the match scene. It also stands in for the main menu
// ("MainScene") while there is none, so the match result's continue button leads back here.
#include "engine/core/SceneManager.h"

namespace arvolt {

class DevStartScene {
public:
    static constexpr const char* NAME = "DevStartScene";
    static constexpr const char* FIGHT_SCENE = "FightScene";
    static constexpr const char* MAIN_SCENE = "MainScene";

    static void Register(SceneManager& scenes);
    static void Build(Scene& scene);

    // What the buttons do, with loaded modules. A story match takes the stage already chosen or the first one of
    // the map, a puzzle match the chosen puzzle or the first one; the tutorial starts from its first step.
    static void StartStory();
    static void StartPuzzle();
    static void StartTutorial();
};

}  // namespace arvolt
