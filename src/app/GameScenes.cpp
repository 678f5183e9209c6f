/*
 * Passes one scene manager to the Register function of the gallery, card gallery, fight, main and
 * splash scenes, the list a new scene has to join.
 */
#include "app/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "fight/ui/FightScene.h"
#include "app/gallery/CardGalleryScene.h"
#include "app/gallery/GalleryScene.h"
#include "menu/ui/MainScene.h"
#include "splash/ui/SplashScreen.h"

namespace arvolt {

void RegisterGameScenes(SceneManager& scenes) {
    GalleryScene::Register(scenes);
    CardGalleryScene::Register(scenes);
    FightScene::Register(scenes);
    MainScene::Register(scenes);
    SplashScreen::Register(scenes);
}

}  // namespace arvolt
