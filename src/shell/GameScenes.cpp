/*
 * Hands the scene manager to the gallery, card gallery and fight scenes, which each register
 * themselves with it.
 */
#include "shell/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "fight/FightScene.h"
#include "shell/gallery/CardGalleryScene.h"
#include "shell/gallery/GalleryScene.h"

namespace arvolt {

void RegisterGameScenes(SceneManager& scenes) {
    GalleryScene::Register(scenes);
    CardGalleryScene::Register(scenes);
    FightScene::Register(scenes);
}

}  // namespace arvolt
