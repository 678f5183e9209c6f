#include "shell/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "fight/FightScene.h"
#include "shell/gallery/GalleryScene.h"

namespace arvolt {

void RegisterGameScenes(SceneManager& scenes) {
    GalleryScene::Register(scenes);
    FightScene::Register(scenes);
}

}  // namespace arvolt
