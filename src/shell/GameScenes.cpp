#include "shell/GameScenes.h"

#include "engine/core/SceneManager.h"

namespace arvolt {

void RegisterGameScenes(SceneManager& scenes) {
    (void)scenes;
}

}  // namespace arvolt
