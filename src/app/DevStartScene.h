#pragma once
// A small start page for development until the real start screen exists: three buttons that set the modules up
// for a story match, a puzzle or the fight tutorial and open the match scene. `arvolt --dev-start` opens it; the
// game itself starts with the start screen.
#include "engine/core/SceneManager.h"

namespace arvolt {

class DevStartScene {
public:
    static constexpr const char* NAME = "DevStartScene";
    static constexpr const char* FIGHT_SCENE = "FightScene";

    static void Register(SceneManager& scenes);
    static void Build(Scene& scene);

    // What the buttons do, with loaded modules. A story match takes the stage already chosen or the first one of
    // the map, a puzzle match the chosen puzzle or the first one; the tutorial starts from its first step.
    static void StartStory();
    static void StartPuzzle();
    static void StartTutorial();
};

}  // namespace arvolt
